"use strict";
// The Lunar New Year 2024 event (class "EventTet2024") per account in memory:
// the envelopes on the apricot tree, the firecracker, the coin (DongXu)
// milestones, the rock-paper-scissors mini-game and the dragon exchange. The
// task list ("EventTrungThu2023"/"GetNhiemVu") stays with events.js.
//   GetData: {data: {AllLiXiNhan, luothailixi, QuaTichLuyGD1, DongXu, nhankilan}, allMocDiemGD1}
//   HaiLiXi {vitrichon, menuxacnhan}: a pick with picks left opens the
//     envelope; without any, "True" asks "menuxacnhan" (20 diamonds) and
//     "False" pays them. "ok" with allqua, luothailixi, AllLiXiNhan and the track.
//   DotPhaoGD1: one lucky red coin and 5 coins; "ok" with allqua and the track.
//   LamMoiCayMai: every envelope picked: the tree hangs them again.
//   NhanQuaTichLuyGd1 {mocqua}: a reached milestone ("duocnhan") is claimed once.
//   GetGiaoDienMiniGameTet / ChonKeoBuaBao {namechon}: the duel; the machine
//     picks in a fixed order (no chance in the demo), a win counts, eight wins
//     start the next series.
//   GetGiaoDienThinhRong / DoiQuaGiaoDienThinhRong {keyqua}: tokens for rewards.
//   GetGiaoDienTuoiCay / TuoiCay {solanquay "1" | "10"}: waterings paid with
//     holy-water bottles, or 10 diamonds each without enough; every tenth
//     watering brings an envelope. NhanQuaTichLuyGdTuoiCay {mocqua}: a
//     reached watering milestone pays 2 envelopes once.
//   MenuDoiManh / XemManhDoi {namemanh} / DoiQua {namemanh}: the tree panel's
//     shard exchange, paid with envelopes (BaoLiXi) and coins (DongXu); the
//     exchange answers the envelopes left. (These answers take over the
//     shared exchange of lib/events.js for this class.)
//   GetTopEvent {top, trang}: the fireworks ranking, page trang's ten rows
//     and the next one as the cursor, the player among the demo's rivals;
//     page 1 adds the diary (nhatki), the fireworks received (duoctangphao)
//     and the gift milestones' states (quaphaohoa).
//   GetSoPhao: the fireworks owned {phaohoanho, phaohoalon}.
//   DotPhaoHoa {namephao "Phao1Diem" | "Phao10Diem", soluong, taikhoanban}:
//     sends owned fireworks to a friend: 1 or 10 points each, a diary line.
//   NhanQuaTichLuyPhao {qua}: a reached gift milestone is claimed once.
// The duel and the exchange are asked with their host screen's class: any
// event class reaches the same per-account state.
// Envelope i holds 10 × (i + 1) coins, so a walk sees the same coins every time.

const { text, kept } = require("./util");

const CLASS = "EventTet2024";
const METHODS = ["GetData", "HaiLiXi", "DotPhaoGD1", "LamMoiCayMai", "NhanQuaTichLuyGd1",
  "GetGiaoDienMiniGameTet", "ChonKeoBuaBao", "GetGiaoDienThinhRong", "DoiQuaGiaoDienThinhRong",
  "GetGiaoDienTuoiCay", "TuoiCay", "NhanQuaTichLuyGdTuoiCay", "GetTopEvent", "MenuDoiManh", "XemManhDoi", "DoiQua",
  "GetSoPhao", "DotPhaoHoa", "NhanQuaTichLuyPhao"];
// The sub-screens' own requests carry their host's class (any event screen's).
const HOSTED_METHODS = ["ChonKeoBuaBao", "DoiQuaGiaoDienThinhRong", "TuoiCay", "NhanQuaTichLuyGdTuoiCay",
  "GetSoPhao", "DotPhaoHoa", "NhanQuaTichLuyPhao"];
// The fireworks rows: the state field of the owned count and the points of one.
const FIREWORKS = { Phao1Diem: { owned: "phaonho", points: 1 }, Phao10Diem: { owned: "phaolon", points: 10 } };
// Fireworks received for each gift milestone.
const GIFT_THRESHOLDS = [50, 100, 250];
const ENVELOPES = 6;
const THRESHOLDS = [10, 30, 60];
const PICK_DIAMONDS = 20;
const PICKS = ["Keo", "Bua", "Bao"];
// What each pick beats.
const BEATS = { Keo: "Bao", Bua: "Keo", Bao: "Bua" };
// The machine's picks in turn.
const MACHINE = ["Bao", "Bua", "Keo", "Keo"];
const WINS_FOR_PRIZE = 8;
const WATER_THRESHOLDS = [100, 200, 300, 500, 1000];
const WATER_DIAMONDS = 10;
const RIVALS = [
  { idobject: "p1", idfb: "hangnga", Name: "Hằng Nga", diemphaohoa: 320 },
  { idobject: "p2", idfb: "ban", Name: "Bạn Thử", diemphaohoa: 150 },
];
const TOP_PAGE = 10;
// The exchange rows in list order: key, tokens, limit.
const EXCHANGE = [
  { key: "RongVang", cost: 50, limit: 1 },
  { key: "ManhRongBac", cost: 10, limit: 5 },
  { key: "KimCuong", cost: 5, limit: 10 },
];
// The tree panel's exchange: goods, what they cost, and what they give.
const GOODS = [
  { itemgi: "itemevent", nameitem: "XuDoMayMan", namekey: "XuDo5", thongtin: "5 Xu đỏ may mắn", can: { BaoLiXi: 2 }, xudo: 5 },
  { itemgi: "rong", nameitem: "RongLua", namekey: "RongLuaTet", thongtin: "Rồng Lửa 1 sao", can: { BaoLiXi: 5, DongXu: 50 }, xudo: 0 },
];
// The state field of each requirement.
const OWNED = { BaoLiXi: "baolixi", DongXu: "dongxu" };

const DEFAULTS = {
  picked: [true, false, true, false, true, true],
  luothailixi: 1,
  dongxu: 5,
  claimed: [],
  nhankilan: false,
  diamonds: 100,
  xudo: 1,
  wins: 3,
  vong: 1,
  duels: 0,
  lenhbai: 60,
  exchanged: {},
  binh: 12,
  baolixi: 2,
  tuoi: 99,
  waterClaimed: [],
  diemphaohoa: 0,
  phaonho: 5,
  phaolon: 2,
  duoctangphao: 120, // fireworks received from friends
  giftClaimed: [],
  nhatki: ["Hằng Nga đã tặng bạn 100 pháo hoa", "Bạn Thử đã tặng bạn 20 pháo hoa"],
};

class Tet2024 {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account) {
    return kept(this.states, account, () => {
      const s = structuredClone({ ...DEFAULTS, ...(this.data().tet2024 || {}) });
      s.claimed = new Set(s.claimed);
      s.waterClaimed = new Set(s.waterClaimed);
      s.giftClaimed = new Set(s.giftClaimed);
      return s;
    });
  }

  milestones(s) {
    return THRESHOLDS.map((t, i) => (s.claimed.has(i) ? "danhan" : s.dongxu >= t ? "duocnhan" : "chuaduocnhan"));
  }

  track(s) {
    return { QuaTichLuyGD1: this.milestones(s), allMocDiemGD1: [...THRESHOLDS], DongXu: s.dongxu };
  }

  duelCounters(s) {
    return { XuDoMayMan: String(s.xudo), solanThangMiniGame: String(s.wins), Vong: String(s.vong) };
  }

  waterCost(s, n) {
    return s.binh >= n ? { name: "BinhThanhThuy", soluong: String(n) } : { name: "KimCuong", soluong: String(WATER_DIAMONDS * n) };
  }

  tree(s) {
    return { status: "0", message: "", diemphaohoa: s.diemphaohoa,
      YeuCau: { yeucauX1: this.waterCost(s, 1), yeucauX10: this.waterCost(s, 10) },
      BinhThanhThuy: s.binh, BaoLiXi: s.baolixi, soluottuoicay: s.tuoi,
      quatichluygdTuoiCay: WATER_THRESHOLDS.map((t, i) => (s.waterClaimed.has(i) ? "danhan" : s.tuoi >= t ? "duocnhan" : "chuaduocnhan")),
      allMocDiemGD2: [...WATER_THRESHOLDS] };
  }

  exchange(s) {
    const dragons = s.exchanged.RongVang || 0;
    return { status: "ok", RongDaDoi: String(dragons), LenhBai: String(s.lenhbai),
      allQua: EXCHANGE.map((row) => {
        const done = s.exchanged[row.key] || 0;
        return { txtdadoi: `${done}/${row.limit}`, btn: done < row.limit && s.lenhbai >= row.cost };
      }) };
  }

  gifts(s) {
    return GIFT_THRESHOLDS.map((t, i) => (s.giftClaimed.has(i) ? "danhan" : s.duoctangphao >= t ? "duocnhan" : "chuaduocnhan"));
  }

  good(s, d) {
    return GOODS.find((g) => g.namekey === text(d.namemanh));
  }

  enough(s, good) {
    return Object.entries(good.can).every(([n, need]) => s[OWNED[n]] >= need);
  }

  // An answer when `name` is one of this event's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    const hosted = HOSTED_METHODS.includes(method) && String(cls).startsWith("Event");
    if (!hosted && (cls !== CLASS || !METHODS.includes(method))) return null;
    const d = data && typeof data === "object" ? data : {};
    const s = this.state(account);
    switch (method) {
      case "GetData":
        return { status: "0", message: "", allMocDiemGD1: [...THRESHOLDS], data: {
          AllLiXiNhan: [...s.picked], luothailixi: String(s.luothailixi), QuaTichLuyGD1: this.milestones(s),
          DongXu: s.dongxu, nhankilan: s.nhankilan } };
      case "HaiLiXi": {
        const t = text(d.vitrichon);
        const i = /^[0-9]{1,3}$/.test(t) ? Number(t) : -1;
        if (i < 0 || i >= ENVELOPES) return { status: "Bao lì xì không hợp lệ" };
        if (s.picked[i]) return { status: "Bao lì xì này đã được hái" };
        if (s.luothailixi <= 0) {
          if (text(d.menuxacnhan) !== "False") {
            return { status: "menuxacnhan", message: `Bạn đã hết lượt hái lì xì. Hái thêm sẽ tốn ${PICK_DIAMONDS} Kim cương!` };
          }
          if (s.diamonds < PICK_DIAMONDS) return { status: "Không đủ Kim cương" };
          s.diamonds -= PICK_DIAMONDS;
        } else {
          s.luothailixi -= 1;
        }
        s.picked[i] = true;
        const coins = 10 * (i + 1);
        s.dongxu += coins;
        return { status: "ok", allqua: [{ loaiitem: "ItemEvent", nameitem: "DongXu", txtsoluong: String(coins), tuchat: "hiem" }],
          luothailixi: String(s.luothailixi), AllLiXiNhan: [...s.picked], ...this.track(s) };
      }
      case "DotPhaoGD1":
        s.xudo += 1;
        s.dongxu += 5;
        return { status: "ok", allqua: [
          { loaiitem: "ItemEvent", nameitem: "XuDoMayMan", txtsoluong: "1", tuchat: "thuong" },
          { loaiitem: "ItemEvent", nameitem: "DongXu", txtsoluong: "5", tuchat: "thuong" }], ...this.track(s) };
      case "LamMoiCayMai":
        if (!s.picked.every(Boolean)) return { status: "Hãy hái hết lì xì trên cây trước" };
        s.picked = Array(ENVELOPES).fill(false);
        return { status: "ok", AllLiXiNhan: [...s.picked] };
      case "NhanQuaTichLuyGd1": {
        const t = text(d.mocqua);
        const j = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
        if (j < 0 || j >= THRESHOLDS.length || this.milestones(s)[j] !== "duocnhan") {
          return { status: "1", message: "Chưa thể nhận mốc này" };
        }
        s.claimed.add(j);
        s.lenhbai += 10;
        return { status: "0", message: "", ...this.track(s) };
      }
      case "GetGiaoDienMiniGameTet":
        return { status: "ok", ...this.duelCounters(s) };
      case "ChonKeoBuaBao": {
        const minhchon = text(d.namechon);
        if (!PICKS.includes(minhchon)) return { status: "Lựa chọn không hợp lệ" };
        if (s.xudo > 0) s.xudo -= 1;
        else if (s.diamonds >= 200) s.diamonds -= 200;
        else return { status: "Không đủ Kim cương" };
        const maychon = MACHINE[s.duels % MACHINE.length];
        s.duels += 1;
        const ketqua = maychon === minhchon ? "Hoa" : BEATS[minhchon] === maychon ? "Win" : "Thua";
        if (ketqua === "Win") {
          s.wins += 1;
          if (s.wins >= WINS_FOR_PRIZE) {
            s.wins = 0;
            s.vong += 1;
          }
        }
        return { status: "ok", ketqua, maychon, minhchon, ...this.duelCounters(s) };
      }
      case "GetGiaoDienThinhRong":
        return this.exchange(s);
      case "GetGiaoDienTuoiCay":
        return this.tree(s);
      case "GetTopEvent": {
        const t = text(d.trang);
        const page = /^[0-9]{1,4}$/.test(t) && Number(t) >= 1 ? Number(t) : 1;
        const rows = [...RIVALS, { idobject: account, idfb: account, Name: "Bạn", diemphaohoa: s.diemphaohoa }]
          .sort((a, b) => b.diemphaohoa - a.diemphaohoa);
        const alltop = rows.slice((page - 1) * TOP_PAGE, page * TOP_PAGE + 1);
        if (page !== 1) return { status: "0", message: "", alltop };
        return { status: "0", message: "", alltop, nhatki: [...s.nhatki], duoctangphao: s.duoctangphao, quaphaohoa: this.gifts(s) };
      }
      case "TuoiCay": {
        const t = text(d.solanquay);
        if (t !== "1" && t !== "10") return { status: "2", message: "Số lượt tưới không hợp lệ" };
        const n = Number(t);
        if (s.binh >= n) s.binh -= n;
        else if (s.diamonds >= WATER_DIAMONDS * n) s.diamonds -= WATER_DIAMONDS * n;
        else return { status: "2", message: "Không đủ Kim cương" };
        const envelopes = Math.floor((s.tuoi + n) / 10) - Math.floor(s.tuoi / 10);
        s.tuoi += n;
        s.baolixi += envelopes;
        const allqua = [{ loaiitem: "ItemEvent", nameitem: "DongXu", txtsoluong: String(n), tuchat: "thuong" }];
        if (envelopes > 0) allqua.push({ loaiitem: "ItemEvent", nameitem: "BaoLiXi", txtsoluong: String(envelopes), tuchat: "hiem" });
        return { ...this.tree(s), allqua };
      }
      case "NhanQuaTichLuyGdTuoiCay": {
        const t = text(d.mocqua);
        const j = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
        if (j < 0 || j >= WATER_THRESHOLDS.length || this.tree(s).quatichluygdTuoiCay[j] !== "duocnhan") {
          return { status: "2", message: "Chưa thể nhận mốc này" };
        }
        s.waterClaimed.add(j);
        s.baolixi += 2;
        return this.tree(s);
      }
      case "MenuDoiManh":
        return { status: "0", message: "", ManhDoi: GOODS.map(({ itemgi, nameitem, namekey }) => ({ itemgi, nameitem, namekey })) };
      case "XemManhDoi": {
        const good = this.good(s, d);
        if (!good) return { status: "2", message: "Không có vật phẩm này" };
        return { status: "0",
          manhdoi: { itemcan: Object.keys(good.can).map((n) => ({ nameitem: n, loaiitem: "ItemEvent" })), thongtin: good.thongtin },
          hienthisoitemco: Object.fromEntries(Object.entries(good.can).map(([n, need]) => [n, `${s[OWNED[n]]}/${need}`])),
          duocdoi: this.enough(s, good) };
      }
      case "DoiQua": {
        const good = this.good(s, d);
        if (!good) return { status: "2", message: "Không có vật phẩm này" };
        if (!this.enough(s, good)) return { status: "2", message: "Không đủ vật phẩm để đổi" };
        for (const [n, need] of Object.entries(good.can)) s[OWNED[n]] -= need;
        s.xudo += good.xudo;
        return { status: "0", message: `Đổi thành công ${good.thongtin}`, BaoLiXi: s.baolixi };
      }
      case "GetSoPhao":
        return { status: "0", message: "", phaohoanho: s.phaonho, phaohoalon: s.phaolon };
      case "DotPhaoHoa": {
        const kind = FIREWORKS[text(d.namephao)];
        const t = text(d.soluong);
        const n = /^[0-9]{1,5}$/.test(t) ? Number(t) : 0;
        const friend = text(d.taikhoanban);
        if (!kind) return { status: "Loại pháo không hợp lệ" };
        if (n < 1) return { status: "Số lượng không hợp lệ" };
        if (friend === "" || friend === account) return { status: "Người nhận không hợp lệ" };
        if (s[kind.owned] < n) return { status: "Không đủ pháo hoa" };
        s[kind.owned] -= n;
        s.diemphaohoa += n * kind.points;
        s.nhatki.push(`Bạn đã tặng ${friend} ${n * kind.points} pháo hoa`);
        return { status: "ok" };
      }
      case "NhanQuaTichLuyPhao": {
        const t = text(d.qua);
        const j = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
        if (j < 0 || j >= GIFT_THRESHOLDS.length || this.gifts(s)[j] !== "duocnhan") return { status: "Chưa thể nhận mốc này" };
        s.giftClaimed.add(j);
        s.baolixi += 5;
        return { status: "ok" };
      }
      default: { // DoiQuaGiaoDienThinhRong
        const row = EXCHANGE.find((r) => r.key === text(d.keyqua));
        if (!row) return { status: "Không có phần quà này" };
        const done = s.exchanged[row.key] || 0;
        if (done >= row.limit) return { status: "Đã đổi hết lượt" };
        if (s.lenhbai < row.cost) return { status: "Không đủ Lệnh bài" };
        s.lenhbai -= row.cost;
        s.exchanged[row.key] = done + 1;
        return this.exchange(s);
      }
    }
  }
}

module.exports = { Tet2024, THRESHOLDS, MACHINE };
