"use strict";
// The enchanted-forest event (class "EventLacVaoRungTien") per account in
// memory: the current stage of the gift tree (its cells and marks), the gifts
// grabbed so far (the egg chain), the beetles a pull spends, the egg claim
// and the day count. The check-in of the class stays with events.js; this
// area answers, after it:
//   EventLacVaoRungTien/GetData: {status "0", message, dataAiHienTai,
//     CanhCamYeuCau, hours, minutes, seconds, data: {dataAi, soQuaDaCau,
//     allItem: {CanhCam}, nhanrong, ngaydangnhap}}.
//   EventLacVaoRungTien/Cau {o}: one pull over column o ("0".."4") for
//     CanhCamYeuCau beetles. The spider takes the topmost gift still there
//     that covers that column, or else the one of the nearest column holding
//     a gift (the left one on a tie); "datacau" {o, hang, duoccau, quaai, qua,
//     soQuaDaCau, CanhCam, CanhCamYeuCau}. The last gift clears the stage
//     ("quaai" true) and the answer carries the next stage's "dataAiHienTai"
//     and "dataAi". An empty tree is a miss (o "5", duoccau false).
//   EventLacVaoRungTien/NhanTrung: the egg, once, at 99 gifts or more.
//   EventLacVaoRungTien/GetDataGiaoDienMoTrung: the egg-opening panel's data
//     {allItem (the five eggs, TrungVoSac, TrungNguSac, DaNguSac), YeuCau,
//     giaChuyenDoiTrung, allmoc, solanquay}.
//   EventLacVaoRungTien/MenuDoiManh, XemManhDoi, DoiQua {namemanh}: the
//     forest's exchange of colourless eggs and five-colour stones for element
//     eggs; a success carries YeuCau, TrungVoSac, CanhCam and CanhCamYeuCau.
// The egg panel and the egg shop speak the class "EvenLacVaoRungTien":
//   MoTrung {solanquay "1" | "10"}: that many openings, paid with colourless
//     eggs while they last, else with diamonds; each opening gives the next
//     element egg of the round (from TrungRongCay) and counts on the track.
//   DungHopTrung: one of each element egg into a five-colour egg.
//   ChuyenDoiTrung {nametrung, soluong}: element eggs into gold.
//   GetGiaoDienThinhRong: the five-colour egg shop {AllQuaThinhRong (ordered),
//     RongDaDoi, LenhBai}; DoiQuaGiaoDienThinhRong {keyqua}: one exchange.
//   EventLacVaoRungTien/GetNhiemVu: the forest's tasks ("allNhiemvu").
//   EventLacVaoRungTien/XemGiaMua, MuaXeng {soluong, nameitem "CanhCam"}:
//     beetles at 10 diamonds each; "soitem" the beetles owned after.
// The scenario's `rungTien` replaces the defaults below.

const { text, kept } = require("./util");

const CLASS = "EventLacVaoRungTien";
const METHODS = ["GetData", "Cau", "NhanTrung", "GetDataGiaoDienMoTrung", "GetNhiemVu", "XemGiaMua", "MuaXeng",
  "MenuDoiManh", "XemManhDoi", "DoiQua"];
const EGG_CLASS = "EvenLacVaoRungTien";
const EGG_METHODS = ["MoTrung", "DungHopTrung", "ChuyenDoiTrung", "GetGiaoDienThinhRong", "DoiQuaGiaoDienThinhRong"];
const EGGS = ["TrungRongLua", "TrungRongBang", "TrungRongSam", "TrungRongDat", "TrungRongCay"];
const MILESTONES = [10, 30, 60, 100, 150];
const OPEN_DIAMONDS = 20; // an opening without a colourless egg
const GOLD_PER_EGG = 1000; // the conversion's price of one egg
const GOLD_PRIZE = 5000; // what one converted egg gives
// The forest's exchange: an element egg for colourless eggs and a stone.
const EXCHANGE = EGGS.map((e, k) => ({ itemgi: "itemevent", nameitem: e, namekey: `Doi${e}`,
  thongtin: `Đổi 1 ${e}`, can: { TrungVoSac: 3 + k, DaNguSac: 1 } }));
// The five-colour egg shop, in its order.
const SHOP = {
  QuaVang: { nametv: "10.000 Vàng", nameitem: "Vang", loaiitem: "Item", soluong: "10000", gia: 1, limit: 5 },
  QuaDa: { nametv: "Đá Ngũ Sắc", nameitem: "DaNguSac", loaiitem: "ItemEvent", soluong: "2", gia: 1, limit: 10 },
  QuaRong: { nametv: "Rồng Lửa", nameitem: "RongLua", loaiitem: "ItemRong", sao: "1", gia: 3, limit: 1 },
};
const COLUMNS = 5;
const EGG_GIFTS = 99;
const BEETLE_PRICE = 10;

const GOLD = { item: "item", name: "Vang", soluong: "1000" };
const EXP = { item: "item", name: "Exp%", soluong: "20" };
const BEETLES = { item: "itemevent", name: "CanhCam", soluong: "2" };
const DRAGON = { item: "itemrong", name: "RongLua", sao: "1" };
const RANDOM = { item: "item" }; // a box whose prize is a surprise
const covered = { o: "1", qua: null }; // a cell a larger gift covers

// Stage layouts: rows of cells {o: kind, qua}.
const STAGES = [
  [
    [{ o: "1", qua: GOLD }, { o: "22", qua: BEETLES }, covered, { o: "1", qua: EXP }, { o: "1", qua: RANDOM }],
    [{ o: "1", qua: GOLD }, { o: "1", qua: DRAGON }, { o: "1", qua: GOLD }, { o: "1", qua: BEETLES }, { o: "1", qua: GOLD }],
  ],
  [
    [{ o: "1", qua: GOLD }, { o: "1", qua: EXP }, { o: "2", qua: DRAGON }, { o: "1", qua: BEETLES }, { o: "1", qua: RANDOM }],
    [{ o: "4", qua: GOLD }, covered, covered, { o: "1", qua: GOLD }, { o: "1", qua: EXP }],
    [covered, covered, { o: "22", qua: BEETLES }, covered, { o: "1", qua: GOLD }],
  ],
];

// The gifts of a stage: {hang, o, cols} (the columns it covers), in grid order.
function gifts(cells) {
  const out = [];
  const kind = (i, j) => (cells[i] && cells[i][j] ? cells[i][j].o : "");
  cells.forEach((row, i) => row.forEach((c, j) => {
    const isCovered = (i > 0 && ["2", "4"].includes(kind(i - 1, j))) || (j > 0 && ["22", "4"].includes(kind(i, j - 1)))
      || (i > 0 && j > 0 && kind(i - 1, j - 1) === "4");
    if (isCovered || !c.qua) return;
    out.push({ hang: i, o: j, cols: ["22", "4"].includes(c.o) ? [j, j + 1] : [j] });
  }));
  return out;
}

// Every gift of a stage still there ("0").
function freshMarks(cells) {
  const marks = {};
  for (const g of gifts(cells)) (marks[String(g.hang)] ||= {})[String(g.o)] = "0";
  return marks;
}

function defaults() {
  // The demo starts one gift short of the stage's end and of the egg.
  const marks = freshMarks(STAGES[0]);
  for (const row of Object.values(marks)) for (const k of Object.keys(row)) row[k] = "1";
  marks["1"]["2"] = "0";
  return { stage: 0, marks, soQuaDaCau: 98, canhCam: 5, canhCamYeuCau: 1, nhanrong: false, ngaydangnhap: 3,
    grabsToday: 0,
    // The egg panel: one element egg short of a fusion, five colourless eggs
    // (so ten openings cost diamonds), nine openings made (one short of the
    // track's first milestone).
    eggs: { TrungRongLua: 1, TrungRongBang: 1, TrungRongSam: 1, TrungRongDat: 1, TrungRongCay: 0 },
    trungVoSac: 5, trungNguSac: 2, daNguSac: 3, kimCuong: 1000, solanquay: 9, nextEgg: 4, vang: 0,
    shopDone: { QuaVang: 0, QuaDa: 0, QuaRong: 0 } };
}

class RungTien {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account) {
    return kept(this.states, account, () => structuredClone({ ...defaults(), ...(this.data().rungTien || {}) }));
  }

  // An answer when `name` is one of this event's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    const d = data && typeof data === "object" ? data : {};
    if (cls === EGG_CLASS && EGG_METHODS.includes(method)) return this.eggPanel(this.state(account), method, d);
    if (cls !== CLASS || !METHODS.includes(method)) return null;
    const s = this.state(account);
    switch (method) {
      case "GetData": {
        const now = new Date();
        return { status: "0", message: "", dataAiHienTai: structuredClone(STAGES[s.stage]),
          CanhCamYeuCau: s.canhCamYeuCau, hours: now.getHours(), minutes: now.getMinutes(), seconds: now.getSeconds(),
          data: { dataAi: structuredClone(s.marks), soQuaDaCau: s.soQuaDaCau, allItem: { CanhCam: s.canhCam },
            nhanrong: s.nhanrong, ngaydangnhap: s.ngaydangnhap } };
      }
      case "Cau": return this.pull(s, d);
      case "NhanTrung":
        if (s.nhanrong) return { status: "2", message: "Bạn đã nhận trứng rồi" };
        if (s.soQuaDaCau < EGG_GIFTS) return { status: "2", message: `Cần gắp đủ ${EGG_GIFTS} món quà` };
        s.nhanrong = true;
        return { status: "0", message: "" };
      case "GetDataGiaoDienMoTrung":
        return { status: "0", message: "", allItem: this.allItem(s), YeuCau: this.yeuCau(s),
          giaChuyenDoiTrung: GOLD_PER_EGG, allmoc: MILESTONES, solanquay: s.solanquay };
      case "MenuDoiManh":
        return { status: "0", message: "", ManhDoi: EXCHANGE.map(({ itemgi, nameitem, namekey }) => ({ itemgi, nameitem, namekey })) };
      case "XemManhDoi": {
        const good = EXCHANGE.find((g) => g.namekey === text(d.namemanh));
        if (!good) return { status: "2", message: "Không có vật phẩm này" };
        return { status: "0", message: "", manhdoi: { itemcan: Object.keys(good.can).map((n) => ({ nameitem: n, loaiitem: "ItemEvent" })),
          thongtin: good.thongtin }, hienthisoitemco: Object.fromEntries(Object.entries(good.can)
          .map(([n, need]) => [n, `${this.owned(s, n)}/${need}`])), duocdoi: this.canExchange(s, good) };
      }
      case "DoiQua": {
        const good = EXCHANGE.find((g) => g.namekey === text(d.namemanh));
        if (!good) return { status: "2", message: "Không có vật phẩm này" };
        if (!this.canExchange(s, good)) return { status: "2", message: "Không đủ vật phẩm để đổi" };
        s.trungVoSac -= good.can.TrungVoSac;
        s.daNguSac -= good.can.DaNguSac;
        s.eggs[good.nameitem] += 1;
        return { status: "0", message: `Đổi thành công 1 ${good.nameitem}`, YeuCau: this.yeuCau(s),
          TrungVoSac: String(s.trungVoSac), CanhCam: s.canhCam, CanhCamYeuCau: s.canhCamYeuCau };
      }
      case "GetNhiemVu":
        return { status: "0", message: "", allNhiemvu: [
          { namenhiemvu: "Gắp quà trong rừng", dalam: String(Math.min(s.grabsToday, 10)), maxnhiemvu: "10",
            qua: { name: "CanhCam", soluong: "2" } },
          { namenhiemvu: "Đăng nhập mỗi ngày", dalam: "1", maxnhiemvu: "1", qua: { name: "CanhCam", soluong: "1" } },
        ] };
      default: { // XemGiaMua, MuaXeng
        const t = text(d.soluong);
        const n = /^[0-9]{1,4}$/.test(t) ? Number(t) : 0;
        if (n < 1 || n > 1000) return { status: "2", message: "Số lượng không hợp lệ" };
        if (text(d.nameitem) !== "CanhCam") return { status: "2", message: "Vật phẩm này không bán" };
        if (method === "XemGiaMua") return { status: "0", message: "", gia: `${n * BEETLE_PRICE} kim cương` };
        s.canhCam += n;
        return { status: "0", message: "", soitem: s.canhCam };
      }
    }
  }

  allItem(s) {
    return { ...s.eggs, TrungVoSac: String(s.trungVoSac), TrungNguSac: String(s.trungNguSac), DaNguSac: String(s.daNguSac) };
  }

  // The cost of one and of ten openings: colourless eggs while there are enough, else diamonds.
  yeuCau(s) {
    const cost = (n) => (s.trungVoSac >= n ? { name: "TrungVoSac", soluong: String(n) }
      : { name: "KimCuong", soluong: String(n * OPEN_DIAMONDS) });
    return { yeucauX1: cost(1), yeucauX10: cost(10) };
  }

  owned(s, n) {
    return n === "TrungVoSac" ? s.trungVoSac : n === "DaNguSac" ? s.daNguSac : 0;
  }

  canExchange(s, good) {
    return Object.entries(good.can).every(([n, need]) => this.owned(s, n) >= need);
  }

  eggPanel(s, method, d) {
    const egg = (name, tuchat = "TuChat2") => ({ tuchat, loaiitem: "itemevent", nameitem: name, txtsoluong: "x1",
      soluonghientai: name === "TrungNguSac" ? s.trungNguSac : s.eggs[name] });
    switch (method) {
      case "MoTrung": {
        const t = text(d.solanquay);
        if (t !== "1" && t !== "10") return { status: "2", message: "Số lượt không hợp lệ" };
        const n = Number(t);
        if (s.trungVoSac >= n) s.trungVoSac -= n;
        else if (s.kimCuong >= n * OPEN_DIAMONDS) s.kimCuong -= n * OPEN_DIAMONDS;
        else return { status: "2", message: "Không đủ Kim cương" };
        const allqua = [];
        for (let k = 0; k < n; k++) {
          const name = EGGS[s.nextEgg];
          s.nextEgg = (s.nextEgg + 1) % EGGS.length;
          s.eggs[name] += 1;
          allqua.push(egg(name, k % 3 === 0 ? "TuChat3" : "TuChat1"));
        }
        s.solanquay += n;
        return { status: "0", message: "", YeuCau: this.yeuCau(s), TrungVoSac: String(s.trungVoSac), allqua };
      }
      case "DungHopTrung": {
        if (!EGGS.every((e) => s.eggs[e] >= 1)) return { status: "2", message: "Cần đủ 5 loại trứng rồng để dung hợp" };
        for (const e of EGGS) s.eggs[e] -= 1;
        s.trungNguSac += 1;
        return { status: "0", message: "", TrungNguSac: String(s.trungNguSac), solanquay: s.solanquay, ...s.eggs,
          allqua: [egg("TrungNguSac", "TuChat3")] };
      }
      case "ChuyenDoiTrung": {
        const name = text(d.nametrung);
        const t = text(d.soluong);
        const n = /^[0-9]{1,4}$/.test(t) ? Number(t) : 0;
        if (!EGGS.includes(name)) return { status: "2", message: "Không có loại trứng này" };
        if (n < 1 || n > s.eggs[name]) return { status: "2", message: "Không đủ trứng để chuyển đổi" };
        s.eggs[name] -= n;
        s.vang += n * GOLD_PRIZE;
        return { status: "0", message: "", allItem: { ...s.eggs },
          allqua: [{ tuchat: "TuChat1", loaiitem: "item", nameitem: "Vang", txtsoluong: `x${n * GOLD_PRIZE}`,
            soluonghientai: s.vang }] };
      }
      case "GetGiaoDienThinhRong": {
        const AllQuaThinhRong = {};
        for (const key of Object.keys(SHOP)) AllQuaThinhRong[key] = this.offer(s, key);
        return { status: "ok", AllQuaThinhRong, ...this.shopHeads(s) };
      }
      default: { // DoiQuaGiaoDienThinhRong
        const key = text(d.keyqua);
        const o = Object.prototype.hasOwnProperty.call(SHOP, key) ? SHOP[key] : null;
        if (!o) return { status: "Không có quà này" };
        if (s.shopDone[key] >= o.limit) return { status: "Đã hết lượt đổi quà này" };
        if (s.trungNguSac < o.gia) return { status: "Không đủ Trứng Ngũ Sắc" };
        s.trungNguSac -= o.gia;
        s.shopDone[key] += 1;
        if (key === "QuaDa") s.daNguSac += Number(o.soluong);
        const { txtdadoi, btn } = this.offer(s, key);
        return { status: "ok", txtdadoi, btn, ...this.shopHeads(s) };
      }
    }
  }

  offer(s, key) {
    const o = SHOP[key];
    const done = s.shopDone[key];
    return { nametv: o.nametv, nameitem: o.nameitem, loaiitem: o.loaiitem, ...(o.sao ? { sao: o.sao } : { soluong: o.soluong }),
      txtdadoi: `${done}/${o.limit}`, btn: done < o.limit && s.trungNguSac >= o.gia, giaLenhBai: String(o.gia) };
  }

  shopHeads(s) {
    return { RongDaDoi: String(s.shopDone.QuaRong), LenhBai: String(s.trungNguSac) };
  }

  pull(s, d) {
    const t = text(d.o);
    const column = /^[0-4]$/.test(t) ? Number(t) : -1;
    if (column < 0) return { status: "2", message: "Vị trí không hợp lệ" };
    if (s.canhCam < s.canhCamYeuCau) {
      return { status: "2", message: "Không đủ bọ cánh cam" };
    }
    s.canhCam -= s.canhCamYeuCau;
    const cells = STAGES[s.stage];
    const left = gifts(cells).filter((g) => (s.marks[String(g.hang)] || {})[String(g.o)] === "0");
    const base = { CanhCam: s.canhCam, CanhCamYeuCau: s.canhCamYeuCau, soQuaDaCau: s.soQuaDaCau };
    if (left.length === 0) {
      return { status: "0", message: "", datacau: { ...base, o: "5", hang: "0", duoccau: false, quaai: false, qua: {} } };
    }
    // The covered column nearest to the cart's (the left one on a tie), then the topmost gift there.
    const key = (g) => {
      const near = g.cols.reduce((a, c) => (Math.abs(c - column) < Math.abs(a - column) ? c : a));
      return [Math.abs(near - column), near, g.hang];
    };
    const before = (a, b) => { const x = key(a), y = key(b); return x[0] - y[0] || x[1] - y[1] || x[2] - y[2]; };
    const taken = left.reduce((best, g) => (before(g, best) < 0 ? g : best));
    s.marks[String(taken.hang)][String(taken.o)] = "1";
    s.soQuaDaCau = Math.min(255, s.soQuaDaCau + 1);
    s.grabsToday += 1;
    const quaai = left.length === 1;
    const datacau = { ...base, soQuaDaCau: s.soQuaDaCau, o: String(taken.o), hang: String(taken.hang), duoccau: true,
      quaai, qua: structuredClone(cells[taken.hang][taken.o].qua) };
    if (!quaai) return { status: "0", message: "", datacau };
    s.stage = (s.stage + 1) % STAGES.length;
    s.marks = freshMarks(STAGES[s.stage]);
    return { status: "0", message: "", datacau, dataAiHienTai: structuredClone(STAGES[s.stage]),
      dataAi: structuredClone(s.marks) };
  }
}

module.exports = { RungTien, CLASS, EGG_CLASS, STAGES };
