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

const { text } = require("./util");

const STAGES = 20;
const STONES = 4;

const DEFAULTS = {
  cleared: 5,
  current: 5,
  stars: [3, 2, 3, 1, 2], // per cleared stage
  // the stage under way: stone 0 open, stone 1 and the pillar sealed
  sealed: [false, true, true],
  coins: { KeoMa: 30, XuBiNgo: 12 },
  tabs: [
    { currency: "KeoMa", goods: [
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

const NAMES = { KeoMa: "Kẹo ma", XuBiNgo: "Xu bí ngô" };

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
    if (i <= h.cleared) out.sao = i < h.cleared ? h.stars[i] || 0 : 0;
    return out;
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
        const seal = text(data.DaChon);
        if (seal === "0" || seal === "1") {
          const n = h.current + 1;
          return { status: "0", message: "", data: [String(n), String(seal === "0" ? 1 : 2), String(Math.floor(n / 2))] };
        }
        if (seal === "2") {
          return { status: "0", message: "", data: [
            { name: "BuaVang", loaiitem: "itemevent", soluong: String(h.current + 2) },
            { name: "Vang", loaiitem: "item", soluong: String(1000 * (h.current + 1)) },
          ] };
        }
        return { status: "2", message: "Phong ấn không hợp lệ" };
      }
      case "XemQua": {
        const n = h.current + 1;
        switch (text(data.QuaChon)) {
          case "QuaThuong":
            return { status: "0", message: "", data: [
              { name: "Vang", loaiitem: "item", nametv: `${n}.000 vàng` },
              { name: "BuaTrang", loaiitem: "itemevent", nametv: "Bùa Trắng" },
            ] };
          case "QuaHiem":
            return { status: "0", message: "", data: [{ name: "BuaDo", loaiitem: "itemevent", nametv: `${n} Bùa Đỏ` }] };
          case "QuaCucHiem":
            return { status: "0", message: "", data: [
              { name: "RongLua", loaiitem: "rong", nametv: "Rồng Lửa", sao: String(Math.min(n, 10)) },
              { name: "BuaVang", loaiitem: "itemevent", nametv: "Bùa Vàng" },
            ] };
          default:
            return { status: "2", message: "Phần quà không hợp lệ" };
        }
      }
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

Halloween.METHODS = ["XemAi", "XemYeuCau", "XemQua", "OpenMenu3ConSoc", "XemInfoItem", "XemXacNhan", "MuaItem"];
Halloween.CLASS = "EventHalloween2024";

module.exports = { Halloween };
