"use strict";
// The dice board and the mystery card chest that event screens host, per
// account and event class in memory (the host's class: any class starting
// with "Event"). The scenario's `diceChest` ({Class: {...}}) shapes one,
// every other class starts from the defaults.
//   Class/GetGiaoDienSucXac: the board {sucxac, GiaoDienSucXac {Vong, vitri}}.
//   Class/TungSucXac {solanquay "1" or "5"}: that many throws of the dice in
//     a fixed order; one prize per throw ("allqua", with its die "sucxac");
//     "congsucxac" the last die, "vitri" where the token ends, "Vong" the
//     laps done. Ending on cell 10 deals a chance card ("namethebairandom"):
//     "sucxac" (a die more) and "luibuoc" (back to cell 3) by turns.
//   Class/XemGiaMuaSucXac, Class/MuaSucXac {soluong}: dice for diamonds.
//   Class/GetDataRuong {nameruong}: the chest {soRuongHoanThanh,
//     soRuongDangCo, nameRuong, dataRuong [9] ("ChuaMo" for a closed card)}.
//   Class/GetGiaKc {nameruong}: the next card's price question.
//   Class/MoLaBai {nameruong, index}: opens a closed card for that price; the
//     prizes come in a fixed order; the ninth card completes the chest.
//   Class/BatDau {nameruong}: a new chest (one owned chest spent) once the
//     last is complete.
// Every answer is the state's own; nothing is random.

const { text, kept } = require("./util");

const METHODS = ["GetGiaoDienSucXac", "TungSucXac", "XemGiaMuaSucXac", "MuaSucXac", "GetDataRuong", "GetGiaKc",
  "MoLaBai", "BatDau"];

// Cells of the board's ring (the client's "OQuay") and the chance cell.
const CELLS = 20;
const CHANCE = 10;
const STEP_BACK_TO = 3;
const CARDS = 9;

const DEFAULTS = {
  sucxac: 10,
  vong: 0,
  vitri: 17,
  kimCuong: 1000,
  diePrice: 10, // diamonds a die
  dice: [4, 2, 6, 3, 5, 1], // the throws in order
  cards: ["sucxac", "luibuoc"], // chance cards in order
  prize: { itemgi: "item", nameitem: "Vang", txtsoluong: "1000", tuchat: "tuchat1" },
  chests: 2, // chests owned
  cardPrice: 10, // diamonds the first card of a chest, 10 more each
  chestPrizes: [
    { name: "Vang", itemgi: "item", soluong: "5000", sao: 0 },
    { name: "RongLua", itemgi: "itemrong", soluong: "1", sao: 5 },
    { name: "KimCuong", itemgi: "item", soluong: "20", sao: 0 },
  ],
};

// A whole number text 1..limit, else null.
function count(v, limit) {
  const t = text(v);
  const n = /^[0-9]{1,5}$/.test(t) ? Number(t) : 0;
  return n >= 1 && n <= limit ? n : null;
}

class DiceChest {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account, cls) {
    return kept(this.states, `${account}/${cls}`, () => {
      const s = structuredClone({ ...DEFAULTS, ...((this.data().diceChest || {})[cls] || {}) });
      Object.assign(s, { thrown: 0, dealt: 0, chestState: new Map() });
      return s;
    });
  }

  // An answer when `name` is one of these sub-screens' requests, else null.
  request(account, name, data = {}) {
    const i = name.indexOf("/");
    const cls = name.slice(0, i);
    const method = name.slice(i + 1);
    if (!cls.startsWith("Event") || !METHODS.includes(method)) return null;
    return this[method](this.state(account, cls), data || {});
  }

  board(s) {
    return { Vong: String(s.vong), vitri: String(s.vitri) };
  }

  GetGiaoDienSucXac(s) {
    return { status: "0", message: "", sucxac: String(s.sucxac), GiaoDienSucXac: this.board(s) };
  }

  TungSucXac(s, data) {
    const n = { 1: 1, 5: 5 }[text(data.solanquay)];
    if (!n) return { status: "2", message: "Số lần tung không hợp lệ" };
    if (s.sucxac < n) return { status: "2", message: "Không đủ xúc xắc" };
    s.sucxac -= n;
    const allqua = [];
    let die = 0;
    for (let k = 0; k < n; k++) {
      die = s.dice[s.thrown % s.dice.length];
      s.thrown += 1;
      s.vitri += die;
      if (s.vitri >= CELLS) {
        s.vitri -= CELLS;
        s.vong += 1;
      }
      allqua.push({ ...s.prize, sucxac: String(die) });
    }
    let card = "";
    if (s.vitri === CHANCE) {
      card = s.cards[s.dealt % s.cards.length];
      s.dealt += 1;
      if (card === "sucxac") s.sucxac += 1;
      else if (card === "luibuoc") s.vitri = STEP_BACK_TO;
    }
    // "vitri" is the cell the walk ends on; a step back follows the card.
    const landed = card === "luibuoc" ? CHANCE : s.vitri;
    return {
      status: "0", message: "", congsucxac: String(die), allqua, vitri: String(landed), Vong: String(s.vong),
      sucxac: String(s.sucxac), namethebairandom: card,
    };
  }

  XemGiaMuaSucXac(s, data) {
    const n = count(data.soluong, 32767);
    if (n === null) return { status: "2", message: "Số lượng không hợp lệ" };
    return { status: "0", message: "", gia: `${n * s.diePrice} kim cương` };
  }

  MuaSucXac(s, data) {
    const n = count(data.soluong, 32767);
    if (n === null) return { status: "2", message: "Số lượng không hợp lệ" };
    if (s.kimCuong < n * s.diePrice) return { status: "2", message: "Không đủ kim cương" };
    s.kimCuong -= n * s.diePrice;
    s.sucxac += n;
    return { status: "0", message: "", sucxac: String(s.sucxac) };
  }

  chest(s, data) {
    const name = text(data.nameruong);
    return kept(s.chestState, name, () => ({ name, done: 0, cards: Array(CARDS).fill(null), opened: 0 }));
  }

  chestAnswer(s, c) {
    return { soRuongHoanThanh: String(c.done), soRuongDangCo: String(s.chests) };
  }

  GetDataRuong(s, data) {
    const c = this.chest(s, data);
    const dataRuong = c.cards.map((p) => (p ? { ...p, sao: String(p.sao) } : { name: "ChuaMo", itemgi: "", soluong: "", sao: "0" }));
    return { status: "0", message: "", ...this.chestAnswer(s, c), nameRuong: c.name, dataRuong };
  }

  price(s, c) {
    return s.cardPrice * (c.cards.filter(Boolean).length + 1);
  }

  GetGiaKc(s, data) {
    const c = this.chest(s, data);
    if (c.cards.every(Boolean)) return { status: "2", message: "Rương đã mở hết" };
    return { status: "0", message: `Mở lá bài này với giá <color=yellow>${this.price(s, c)} kim cương</color>?` };
  }

  MoLaBai(s, data) {
    const c = this.chest(s, data);
    const t = text(data.index);
    const index = /^[0-8]$/.test(t) ? Number(t) : -1;
    if (index < 0) return { status: "2", message: "Không có lá bài này" };
    if (c.cards[index]) return { status: "2", message: "Lá bài này đã mở" };
    const gia = this.price(s, c);
    if (s.kimCuong < gia) return { status: "2", message: "Không đủ kim cương" };
    s.kimCuong -= gia;
    const qua = { ...s.chestPrizes[c.opened % s.chestPrizes.length] };
    c.opened += 1;
    c.cards[index] = qua;
    if (c.cards.every(Boolean)) c.done += 1;
    return { status: "0", message: "", qua: { ...qua, sao: String(qua.sao) }, ...this.chestAnswer(s, c) };
  }

  BatDau(s, data) {
    const c = this.chest(s, data);
    if (!c.cards.every(Boolean)) return { status: "2", message: "Hãy mở hết các lá bài trước" };
    if (s.chests < 1) return { status: "2", message: "Bạn không còn rương" };
    s.chests -= 1;
    c.cards = Array(CARDS).fill(null);
    return { status: "0", message: "" };
  }
}

module.exports = { DiceChest };
