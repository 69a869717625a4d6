"use strict";
// The Valentine 2024 event (class "EventValentine2024") per account in
// memory: eight eggs smashed with love hammers, the peacock stage, the black
// egg's cycles, the hammer shop and the peacock's star-up gifts. The scenario's
// `valentine` shapes the state. The task list stays with events.js; the dice
// board and the card chest with dicechest.js (they answer any event class).
//   GetData: {TimeKetThucEvent, data: {quetinhyeu, nhankhongtuoc, AllTrung
//     {trung1..trung8}, soVongTrungDen}}
//   DapTrung {nametrung}: 10 hammers a hit. "trung"+i: one hit more
//     ("sotrungdadap"), refused once it has 20. "KhongTuoc", once every egg
//     is broken: `peacockHits` hits win it ("2" with "message"; the badge and
//     a star). "TrungDen", after the peacock: every `cycleHits` hits the
//     cycle "soVongTrungDen" goes up and 20 chocolates are paid.
//   GetThongTinTrung {nametrung}: "info", the egg's hits.
//   XemGiaMuaQueThu / MuaQueThu {soluong}: hammers for diamonds.
//   GetGiaoDienThangSaoKhongTuoc: the gifts' states by the peacock's stars
//     ("quathangsaokhongtuoc"); NhanQuaNhanKhongTuoc {vitri}: a reached gift
//     is claimed once.
// Every answer is the state's own; nothing is random.

const { text, kept } = require("./util");

const CLASS = "EventValentine2024";
const METHODS = ["GetData", "DapTrung", "GetThongTinTrung", "XemGiaMuaQueThu", "MuaQueThu",
  "GetGiaoDienThangSaoKhongTuoc", "NhanQuaNhanKhongTuoc"];
const EGGS = 8;
const BREAK = 20;
const HAMMERS_A_HIT = 10;
const GIFTS = 5;

const DEFAULTS = {
  quetinhyeu: 100,
  eggs: [20, 20, 20, 20, 20, 20, 20, 19],
  nhankhongtuoc: false,
  peacockHits: 3,
  cycleHits: 2,
  soVongTrungDen: 0,
  sao: 2, // the peacock's stars
  claimed: [0], // gifts already claimed
  kimCuong: 1000,
  hammerPrice: 2, // diamonds a hammer
  end: "23:59 14/02/2024",
};

// A whole number text 1..32767, else null.
function quantity(v) {
  const t = text(v);
  const n = /^[0-9]{1,5}$/.test(t) ? Number(t) : 0;
  return n >= 1 && n <= 32767 ? n : null;
}

class Valentine {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account) {
    return kept(this.states, account, () => {
      const s = structuredClone({ ...DEFAULTS, ...(this.data().valentine || {}) });
      Object.assign(s, { peacock: 0, black: 0, chocolate: 0, claimed: new Set(s.claimed) });
      return s;
    });
  }

  // The egg index (0-7) of "trung1".."trung8", else -1.
  egg(name) {
    const m = /^trung([1-8])$/.exec(text(name));
    return m ? Number(m[1]) - 1 : -1;
  }

  gifts(s) {
    return Array.from({ length: GIFTS }, (_, i) => (s.claimed.has(i) ? "danhan" : i < s.sao ? "duocnhan" : "chuaduocnhan"));
  }

  // An answer when `name` is one of this event's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    if (cls !== CLASS || !METHODS.includes(method)) return null;
    const d = data && typeof data === "object" ? data : {};
    const s = this.state(account);
    switch (method) {
      case "GetData": {
        const AllTrung = {};
        s.eggs.forEach((n, i) => { AllTrung[`trung${i + 1}`] = String(n); });
        return { status: "0", message: "", TimeKetThucEvent: s.end, data: {
          quetinhyeu: String(s.quetinhyeu), nhankhongtuoc: s.nhankhongtuoc, AllTrung,
          soVongTrungDen: String(s.soVongTrungDen) } };
      }
      case "DapTrung":
        return this.hit(s, text(d.nametrung));
      case "GetThongTinTrung": {
        const i = this.egg(d.nametrung);
        if (i >= 0) return { status: "0", info: `Trứng ${i + 1}: đã đập ${s.eggs[i]}/${BREAK} lần` };
        if (text(d.nametrung) === "KhongTuoc") return { status: "0", info: `Khổng Tước: ${s.peacock}/${s.peacockHits} lần đập` };
        if (text(d.nametrung) === "TrungDen") return { status: "0", info: `Trứng Đen: vòng ${s.soVongTrungDen}` };
        return { status: "2", message: "Không có quả trứng này" };
      }
      case "XemGiaMuaQueThu":
      case "MuaQueThu": {
        const n = quantity(d.soluong);
        if (n === null) return { status: "2", message: "Số lượng không hợp lệ" };
        const gia = n * s.hammerPrice;
        if (method === "XemGiaMuaQueThu") return { status: "0", message: "", gia: `${gia} kim cương` };
        if (s.kimCuong < gia) return { status: "2", message: "Không đủ kim cương" };
        s.kimCuong -= gia;
        s.quetinhyeu += n;
        return { status: "0", message: "", quetinhyeu: String(s.quetinhyeu) };
      }
      case "GetGiaoDienThangSaoKhongTuoc":
        return { status: "0", message: "", quathangsaokhongtuoc: this.gifts(s) };
      case "NhanQuaNhanKhongTuoc": {
        const t = text(d.vitri);
        const i = /^[0-9]$/.test(t) ? Number(t) : -1;
        if (i < 0 || i >= GIFTS || this.gifts(s)[i] !== "duocnhan") return { status: "2", message: "Chưa thể nhận quà này" };
        s.claimed.add(i);
        return { status: "0", message: "" };
      }
      default:
        return null;
    }
  }

  hit(s, name) {
    const i = this.egg(name);
    const peacockOpen = !s.nhankhongtuoc && s.eggs.every((n) => n >= BREAK);
    if (i < 0 && name !== "KhongTuoc" && name !== "TrungDen") return { status: "3", message: "Không có quả trứng này" };
    if (i >= 0 && s.eggs[i] >= BREAK) return { status: "3", message: "Quả trứng này đã vỡ" };
    if (name === "KhongTuoc" && !peacockOpen) {
      return { status: "3", message: s.nhankhongtuoc ? "Khổng Tước đã bay đi" : "Hãy đập vỡ hết trứng trước" };
    }
    if (name === "TrungDen" && !s.nhankhongtuoc) return { status: "3", message: "Trứng Đen chưa xuất hiện" };
    if (s.quetinhyeu < HAMMERS_A_HIT) return { status: "3", message: "Không đủ búa tình yêu" };
    s.quetinhyeu -= HAMMERS_A_HIT;
    const answer = { status: "0", message: "", quetinhyeu: String(s.quetinhyeu) };
    if (i >= 0) {
      s.eggs[i] += 1;
      return { ...answer, sotrungdadap: String(s.eggs[i]), soVongTrungDen: String(s.soVongTrungDen) };
    }
    if (name === "KhongTuoc") {
      s.peacock += 1;
      if (s.peacock >= s.peacockHits) {
        s.nhankhongtuoc = true;
        s.sao += 1;
        return { ...answer, status: "2", message: "Bạn nhận được Huy Hiệu Khổng Tước" };
      }
      return { ...answer, sotrungdadap: String(s.peacock), soVongTrungDen: String(s.soVongTrungDen) };
    }
    s.black += 1;
    if (s.black % s.cycleHits === 0) {
      s.soVongTrungDen += 1;
      s.chocolate += 20;
    }
    return { ...answer, sotrungdadap: String(s.black), soVongTrungDen: String(s.soVongTrungDen) };
  }
}

module.exports = { Valentine };
