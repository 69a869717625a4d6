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
//   EventLacVaoRungTien/GetDataGiaoDienMoTrung: the egg-opening panel's data.
//   EventLacVaoRungTien/GetNhiemVu: the forest's tasks ("allNhiemvu").
//   EventLacVaoRungTien/XemGiaMua, MuaXeng {soluong, nameitem "CanhCam"}:
//     beetles at 10 diamonds each; "soitem" the beetles owned after.
// The scenario's `rungTien` replaces the defaults below.

const { text, kept } = require("./util");

const CLASS = "EventLacVaoRungTien";
const METHODS = ["GetData", "Cau", "NhanTrung", "GetDataGiaoDienMoTrung", "GetNhiemVu", "XemGiaMua", "MuaXeng"];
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
    grabsToday: 0 };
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
    if (cls !== CLASS || !METHODS.includes(method)) return null;
    const d = data && typeof data === "object" ? data : {};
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
        return { status: "0", message: "" };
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

module.exports = { RungTien, CLASS, STAGES };
