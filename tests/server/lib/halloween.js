"use strict";
// The Halloween 2024 screen's stages, peeks and three-squirrel shop, on the
// event state of lib/events.js (one per account). 20 stages: the first
// `cleared` are done (all seals open, their stars earned), the next one is
// the furthest that can be viewed, the rest are locked. Each stage has two
// stones (numbers into the screen's 4 stones) and a pillar; a stage with a
// boss (cleared or the one under way) carries "sao" and shows the demon gate.
//   GetData: "ThanhTienDo" {Cong [{trangthai, sao?}], SoAiDaXong}, "AiDangChon", "allAi".
//   XemAi {AiChon}: the stage's data ("dataAi") and "Ai"; a locked one is refused.
//   XemYeuCau {DaChon}: a stone's charms [blue, red, yellow] or the pillar's
//     goods [{name, loaiitem, soluong}] for the current stage.
//   XemQua {QuaChon}: the reward's goods [{name, loaiitem, nametv, sao?}].
//   OpenMenu3ConSoc: the shop's currencies, counts and goods per tab.
//   XemInfoItem / XemXacNhan / MuaItem {nameitem, tabchon}: a good's text,
//     the question, the purchase (currency spent, price up by one).
// Seals and charms (the charm counts are the event state's `items`): only the
// stage under way has sealed seals; opening one costs what XemYeuCau shows
// (a stone: blue, red and yellow charms; the pillar: its yellow charms) and
// gives what XemQua shows; the third opened seal clears the stage.
//   XemMoPhongAn {DaChon}: "yeucau" and "quaai" of a sealed seal.
//   MoPhongAn {DaChon}: "updateitem", "nameQua", "namedachon", "quaAi",
//     "duocquaai" and, when cleared, "ThanhTienDo".
//   YemBua: one white charm for [blue, red, yellow] gains ("RandomCongBua",
//     turning with each enchanting) and "allitemUpdate".
// The boss of a stage with a gate (cleared or under way): three stars
// ("1" not earned, "2" earned, "3" claimed), `fights` left, one bought at a time.
//   XemAiBoss, NhanQuaAiBoss {quachon}, DanhBossHalloween, MuaLuotDanh,
//   KetQuaBoss {kq, time}: a win earns the next star, then "allQuaAi" and "sao".

const { text } = require("./util");

const STAGES = 20;
const STONES = 4;

const DEFAULTS = {
  cleared: 5,
  current: 5,
  stars: [3, 2, 3, 1, 2], // per cleared stage
  // the stage under way: stone 0 open, stone 1 and the pillar sealed
  sealed: [false, true, true],
  coins: { XuMaQuai: 30, XuBiNgo: 12 },
  enchanted: 0,
  fights: 1,
  // the stage under way's boss stars: the first earned and not claimed
  boss: ["2", "1", "1"],
  tabs: [
    { currency: "XuMaQuai", goods: [
      { loaiitem: "item", nameitem: "Vang", gia: 5, txt: "5.000 vàng" },
      { loaiitem: "itemrong", nameitem: "RongLua", gia: 20, txt: "Rồng Lửa 1 sao" },
    ] },
    { currency: "XuBiNgo", goods: [
      { loaiitem: "itemevent", nameitem: "BuaTrang", gia: 3, txt: "Bùa Trắng: yểm thành bùa màu" },
      { loaiitem: "item", nameitem: "ThucAnCo", gia: 2, txt: "Thức ăn cho rồng" },
      { loaiitem: "itemrong", nameitem: "RongDat", gia: 10, txt: "Rồng Đất 1 sao" },
    ] },
  ],
};

const NAMES = { XuMaQuai: "Xu ma quái", XuBiNgo: "Xu bí ngô" };
const CHARMS = ["BuaTrang", "BuaXanh", "BuaVang", "BuaDo"];
const REWARD_OF = ["QuaThuong", "QuaHiem", "QuaCucHiem"];
const STAR_TEXTS = ["Đánh bại Boss Ma Đạo", "Đánh bại Boss trong 90 giây", "Đánh bại Boss trong 60 giây"];
const STAR_REWARDS = [
  { loaiitem: "itemevent", name: "BuaTrang", soluong: 2 },
  { loaiitem: "itemevent", name: "BuaDo", soluong: 3 },
  { loaiitem: "rong", name: "RongLua", soluong: 1, sao: 3 },
];

function seal(data) {
  const t = text(data.DaChon);
  return /^[0-2]$/.test(t) ? Number(t) : -1;
}

class Halloween {
  // The Halloween part of an event state, made on first use.
  static of(s) {
    if (!s.halloween) s.halloween = structuredClone({ ...DEFAULTS, ...(s.halloweenDemo || {}) });
    return s.halloween;
  }

  static seals(h, i) {
    const open = i < h.cleared;
    const sealed = open ? [false, false, false] : i === h.cleared ? h.sealed : [true, true, true];
    return [
      { name: String(i % STONES), phongan: sealed[0] },
      { name: String((i + 1) % STONES), phongan: sealed[1] },
      { name: "cot", phongan: sealed[2] },
    ];
  }

  static stage(h, i) {
    const [a, b, c] = Halloween.seals(h, i);
    const out = { 0: a, 1: b, 2: c };
    if (i <= h.cleared) out.sao = h.stars[i] || 0;
    return out;
  }

  // What opening seal k (0-2) of the current stage costs: a stone's charm
  // counts [blue, red, yellow], the pillar's goods.
  static need(h, k) {
    const n = h.current + 1;
    if (k < 2) return [String(n), String(k === 0 ? 1 : 2), String(Math.floor(n / 2))];
    return [
      { name: "BuaVang", loaiitem: "itemevent", soluong: String(h.current + 2) },
      { name: "Vang", loaiitem: "item", soluong: String(1000 * n) },
    ];
  }

  // The charms an opening takes: name -> count (the pillar's gold is the bag's).
  static cost(h, k) {
    const need = Halloween.need(h, k);
    if (k < 2) return { BuaXanh: Number(need[0]), BuaDo: Number(need[1]), BuaVang: Number(need[2]) };
    return { BuaVang: Number(need[0].soluong) };
  }

  // The goods of a reward picture, or null.
  static rewards(h, name) {
    const n = h.current + 1;
    switch (name) {
      case "QuaThuong":
        return [
          { name: "Vang", loaiitem: "item", nametv: `${n}.000 vàng` },
          { name: "BuaTrang", loaiitem: "itemevent", nametv: "Bùa Trắng" },
        ];
      case "QuaHiem":
        return [{ name: "BuaDo", loaiitem: "itemevent", nametv: `${n} Bùa Đỏ` }];
      case "QuaCucHiem":
        return [
          { name: "RongLua", loaiitem: "rong", nametv: "Rồng Lửa", sao: String(Math.min(n, 10)) },
          { name: "BuaVang", loaiitem: "itemevent", nametv: "Bùa Vàng" },
        ];
      default:
        return null;
    }
  }

  // The boss stars of stage i: a cleared stage's earned stars are claimed.
  static bossStars(h, i) {
    if (!h.bossOf) h.bossOf = {};
    if (!h.bossOf[i]) {
      h.bossOf[i] = i === h.cleared ? [...h.boss] : [0, 1, 2].map((k) => (k < (h.stars[i] || 0) ? "3" : "1"));
    }
    return h.bossOf[i];
  }

  static charms(s) {
    return Object.fromEntries(CHARMS.map((c) => [c, s.items[c] || 0]));
  }

  static data(h) {
    const Cong = [];
    for (let i = 0; i < STAGES; i++) {
      const entry = { trangthai: i <= h.cleared ? "aidamo" : "aichuamo" };
      if (i < h.cleared) entry.sao = h.stars[i] || 0;
      Cong.push(entry);
    }
    return { ThanhTienDo: { Cong, SoAiDaXong: h.cleared }, AiDangChon: h.current, allAi: Halloween.stage(h, h.current) };
  }

  static good(h, data) {
    const t = /^[0-9]$/.test(text(data.tabchon)) ? Number(data.tabchon) : -1;
    const tab = h.tabs[t];
    const good = tab && tab.goods.find((g) => g.nameitem === text(data.nameitem));
    return good ? { tab, good } : null;
  }

  // An answer for method, or null when it is not one of these.
  static request(s, method, data) {
    const h = Halloween.of(s);
    switch (method) {
      case "XemAi": {
        const t = text(data.AiChon);
        const i = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
        if (i < 0 || i >= STAGES) return { status: "2", message: "Ải không hợp lệ" };
        if (i > h.cleared) return { status: "2", message: "Ải này chưa mở" };
        h.current = i;
        return { status: "0", message: "", Ai: i, dataAi: Halloween.stage(h, i) };
      }
      case "XemYeuCau": {
        const k = seal(data);
        if (k < 0) return { status: "2", message: "Phong ấn không hợp lệ" };
        return { status: "0", message: "", data: Halloween.need(h, k) };
      }
      case "XemQua": {
        const rows = Halloween.rewards(h, text(data.QuaChon));
        if (!rows) return { status: "2", message: "Phần quà không hợp lệ" };
        return { status: "0", message: "", data: rows };
      }
      case "XemMoPhongAn":
      case "MoPhongAn": {
        const k = seal(data);
        if (k < 0) return { status: "2", message: "Phong ấn không hợp lệ" };
        const sealed = Halloween.seals(h, h.current)[k];
        if (!sealed.phongan || h.current !== h.cleared) return { status: "2", message: "Phong ấn này đã mở" };
        const rows = Halloween.rewards(h, REWARD_OF[k]);
        if (method === "XemMoPhongAn") return { status: "0", message: "", yeucau: Halloween.need(h, k), quaai: rows };
        const cost = Halloween.cost(h, k);
        const short = Object.entries(cost).find(([c, n]) => (s.items[c] || 0) < n);
        if (short) return { status: "2", message: "Bạn không đủ bùa để mở phong ấn" };
        for (const [c, n] of Object.entries(cost)) s.items[c] -= n;
        for (const r of rows) if (CHARMS.includes(r.name)) s.items[r.name] += 1;
        h.sealed = h.sealed.map((v, i) => (i === k ? false : v));
        const out = {
          status: "0", message: "", updateitem: Halloween.charms(s), nameQua: REWARD_OF[k],
          namedachon: k < 2 ? sealed.name : "cot", quaAi: rows.map(({ loaiitem, name }) => ({ loaiitem, name })),
          duocquaai: h.sealed.every((v) => !v),
        };
        if (out.duocquaai && h.cleared < STAGES) {
          h.cleared += 1;
          h.sealed = [true, true, true];
          out.ThanhTienDo = Halloween.data(h).ThanhTienDo;
        }
        return out;
      }
      case "YemBua": {
        if ((s.items.BuaTrang || 0) < 1) return { status: "2", message: "Bạn không đủ Bùa Trắng" };
        h.enchanted += 1;
        const gains = [0, 1, 2].map((k) => 1 + ((h.enchanted + k) % 3));
        s.items.BuaTrang -= 1;
        ["BuaXanh", "BuaDo", "BuaVang"].forEach((c, k) => { s.items[c] = (s.items[c] || 0) + gains[k]; });
        return { status: "0", message: "", RandomCongBua: gains.map(String), allitemUpdate: Halloween.charms(s) };
      }
      case "XemAiBoss":
      case "NhanQuaAiBoss":
      case "DanhBossHalloween":
      case "KetQuaBoss": {
        if (h.current > h.cleared) return { status: "2", message: "Ải này chưa có boss" };
        const stars = Halloween.bossStars(h, h.current);
        const left = () => `Lượt đánh còn lại: ${h.fights}`;
        if (method === "NhanQuaAiBoss") {
          const t = text(data.quachon);
          const k = /^[0-2]$/.test(t) ? Number(t) : -1;
          if (k < 0 || stars[k] !== "2") return { status: "2", message: "Chưa thể nhận quà này" };
          stars[k] = "3";
          const r = STAR_REWARDS[k];
          if (CHARMS.includes(r.name)) s.items[r.name] += r.soluong;
          return { status: "0", message: "" };
        }
        if (method === "DanhBossHalloween") {
          if (h.fights <= 0) return { status: "2", message: "Bạn đã hết lượt đánh boss. Mua thêm 1 lượt?" };
          h.fights -= 1;
          h.fighting = h.current;
          return { status: "0", message: "", isKichHoatGiamSucManh: false };
        }
        if (method === "KetQuaBoss") {
          if (h.fighting !== h.current) return { status: "2", message: "Không có trận đánh boss nào" };
          h.fighting = null;
          const next = stars.indexOf("1");
          if (text(data.kq) === "Thang" && next >= 0) stars[next] = "2";
          h.stars[h.current] = stars.filter((v) => v !== "1").length;
          return { status: "0", message: "", allQuaAi: [...stars], sao: h.stars[h.current] };
        }
        return {
          status: "0", message: "", txtluotdanh: left(), allDieuKienSao: STAR_TEXTS,
          allQua: STAR_REWARDS.map((r) => ({ loaiitem: r.loaiitem, name: r.name, soluong: String(r.soluong), sao: String(r.sao || "") })),
          allQuaAi: [...stars], BonusKhiChienDau: "Sức đánh của rồng tăng 10% khi đánh Boss Ma Đạo",
        };
      }
      case "MuaLuotDanh":
        if (h.fights >= 5) return { status: "2", message: "Bạn đã có đủ lượt đánh" };
        h.fights += 1;
        return { status: "0", message: "", txtluotdanh: `Lượt đánh còn lại: ${h.fights}` };
      case "OpenMenu3ConSoc":
        return {
          status: "0", message: "",
          ItemYeuCau: h.tabs.map((t) => t.currency),
          soItemYeuCau: h.tabs.map((t) => String(h.coins[t.currency] || 0)),
          allItemQuan3ConSoc: h.tabs.map((t) => t.goods.map((g) => ({ loaiitem: g.loaiitem, nameitem: g.nameitem, giaxuco: String(g.gia) }))),
        };
      case "XemInfoItem": {
        const found = Halloween.good(h, data);
        if (!found) return { status: "2", message: "Không có vật phẩm này" };
        return { status: "0", message: "", txt: found.good.txt };
      }
      case "XemXacNhan":
      case "MuaItem": {
        const found = Halloween.good(h, data);
        if (!found) return { status: "2", message: "Không có vật phẩm này" };
        const { tab, good } = found;
        const coin = NAMES[tab.currency] || tab.currency;
        if ((h.coins[tab.currency] || 0) < good.gia) return { status: "2", message: `Không đủ ${coin}` };
        if (method === "XemXacNhan") return { status: "0", message: "", txt: `Mua ${good.txt} với giá ${good.gia} ${coin}?` };
        h.coins[tab.currency] -= good.gia;
        good.gia += 1;
        if (good.nameitem in s.items) s.items[good.nameitem] += 1;
        return { status: "0", message: "", txt: `Đã mua ${good.txt}`, soitem: String(h.coins[tab.currency]), gianew: String(good.gia) };
      }
      default:
        return null;
    }
  }
}

Halloween.METHODS = ["XemAi", "XemYeuCau", "XemQua", "OpenMenu3ConSoc", "XemInfoItem", "XemXacNhan", "MuaItem",
  "XemMoPhongAn", "MoPhongAn", "YemBua", "XemAiBoss", "NhanQuaAiBoss", "DanhBossHalloween", "MuaLuotDanh", "KetQuaBoss"];
Halloween.CLASS = "EventHalloween2024";

module.exports = { Halloween };
