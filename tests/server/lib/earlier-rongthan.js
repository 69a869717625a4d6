"use strict";
// The earlier dragon-ball screen's state per account, behind its plain GETs
// (lib/earlier.js hands them over). The scenario's `earlierEvents.RongThan`
// shapes it, else the defaults below. The seven balls are the bag's items
// "NgocRong1Sao".."NgocRong7Sao".
//
//   GetDataEventRongThan        -> {allNhiemvu, ManhDoi, soluotquaymay (free spins, text), solanquaymay
//                                   (spins made, a number), quaTichLuy}
//   QuayEvent                   -> {status "ok", soluotquaymay, qua (the prize slot), solanquaymay, quaTichLuy}:
//                                   the next prize of the wheel, a ball prize put into the bag; no spin left:
//                                   {status "hetluotquay"}
//   MuaLuot                     -> {status "ok", soluotquaymay}: one spin for 30 diamonds, else a refusal
//   NhanQuaTichLuy {qua}        -> {status "ok"}: a reached spin milestone, once
//   XeminfoitemRongThan {nameitem} -> what the wish grants, as plain text
//   NhanDieuUocRongThan {nameitem} -> {status "thanhcong"}: the seven balls taken; else the refusal
//   XemManhDoi {namemanh}       -> {NgocRong2Sao..NgocRong7Sao (needed)} for its prizes
//   DoiManh {namemanh}          -> "0": the balls taken; else the refusal text
// The wish and the milestone claim share their paths with other earlier
// screens: an account's milestone claims are this screen's while the last
// earlier load it asked was this screen's ("GetDataEventRongThan").
// Milestone states: "danhan" claimed, "duocnhan" reached, "chuaduocnhan" still ahead.

const { text } = require("./util");

const BALLS = [1, 2, 3, 4, 5, 6, 7].map((n) => `NgocRong${n}Sao`);
const LOAD = "GetDataEventRongThan";

const DEFAULTS = {
  free: 1, // free spins left
  bought: 0, // bought spins left
  spins: 125, // spins made
  goals: [60, 120, 180, 240, 300],
  claimed: [0],
  diamonds: 100,
  price: 30,
  wheel: ["NgocRong3Sao", "KimCuong", "Vang", "NgocRong7Sao"], // the prizes in turn
  turn: 0,
  wishes: {
    Vang: "Điều ước: 100.000.000 vàng",
    KimCuong: "Điều ước: 1.000 kim cương",
    TrungRongVang: "Điều ước: một trứng rồng vàng",
  },
  prizes: [
    { itemgi: "item", nameitem: "Vang", namekey: "VangRongThan", need: { NgocRong2Sao: 1 } },
    { itemgi: "rong", nameitem: "RongLua", namekey: "RongLuaRongThan", need: { NgocRong5Sao: 2, NgocRong6Sao: 2 } },
  ],
};

function whole(v) {
  return /^[0-9]{1,6}$/.test(text(v)) ? Number(text(v)) : -1;
}

class EarlierRongThan {
  // data: the scenario's data (or a function giving it); bag: the bag state (lib/bag.js), whose balls the
  // wish and the exchange spend and the wheel's ball prizes fill.
  constructor(data, bag) {
    this.data = data;
    this.bag = bag;
    this.states = new Map();
    this.shown = new Map(); // account -> this screen was the last earlier screen loaded
  }

  state(account) {
    if (!this.states.has(account)) {
      const data = typeof this.data === "function" ? this.data() : this.data;
      const own = ((data && data.earlierEvents) || {}).RongThan || {};
      this.states.set(account, { ...structuredClone(DEFAULTS), ...structuredClone(own) });
    }
    return this.states.get(account);
  }

  count(account, name) {
    const row = this.bag ? this.bag.state(account).items.get(name) : undefined;
    return row ? row.soluong : 0;
  }

  give(account, name) {
    if (!this.bag) return;
    const items = this.bag.state(account).items;
    const row = items.get(name) || { soluong: 0, level: 1 };
    row.soluong += 1;
    items.set(name, row);
  }

  track(s) {
    return s.goals.map((goal, i) => (s.claimed.includes(i) ? "danhan" : s.spins >= goal ? "duocnhan" : "chuaduocnhan"));
  }

  left(s) {
    return String(s.free + s.bought);
  }

  load(s) {
    return {
      allNhiemvu: [
        { dalam: String(Math.min(s.turn, 10)), maxnhiemvu: "10" },
        { dalam: "1", maxnhiemvu: "1" },
        { dalam: String(Math.min(s.claimed.length, 3)), maxnhiemvu: "3" },
      ],
      ManhDoi: s.prizes.map((p) => ({ itemgi: p.itemgi, nameitem: p.nameitem, namekey: p.namekey })),
      soluotquaymay: this.left(s),
      solanquaymay: s.spins,
      quaTichLuy: this.track(s),
    };
  }

  // The answer of one of this screen's plain GETs, or undefined for another action or another screen's.
  plain(account, action, fields) {
    if (action.startsWith("GetDataEvent")) this.shown.set(account, action === LOAD);
    const s = this.state(account);
    const prize = () => s.prizes.find((p) => p.namekey === text(fields.namemanh));
    switch (action) {
      case LOAD:
        return this.load(s);
      case "QuayEvent": {
        if (s.free + s.bought < 1) return { status: "hetluotquay" };
        if (s.free > 0) s.free -= 1;
        else s.bought -= 1;
        const qua = s.wheel[s.turn % s.wheel.length];
        s.turn += 1;
        s.spins += 1;
        if (BALLS.includes(qua)) this.give(account, qua);
        return { status: "ok", soluotquaymay: this.left(s), qua, solanquaymay: s.spins, quaTichLuy: this.track(s) };
      }
      case "MuaLuot":
        if (s.diamonds < s.price) return { status: "Không đủ kim cương" };
        s.diamonds -= s.price;
        s.bought += 1;
        return { status: "ok", soluotquaymay: this.left(s) };
      case "NhanQuaTichLuy": {
        if (!this.shown.get(account)) return undefined;
        const i = whole(fields.qua);
        if (i < 0 || i >= s.goals.length || this.track(s)[i] !== "duocnhan") return { status: "Chưa đạt mốc này" };
        s.claimed.push(i);
        return { status: "ok" };
      }
      case "XeminfoitemRongThan":
        return s.wishes[text(fields.nameitem)] || "Không có điều ước này";
      case "NhanDieuUocRongThan":
        if (!s.wishes[text(fields.nameitem)]) return { status: "Không có điều ước này" };
        if (!BALLS.every((b) => this.count(account, b) >= 1)) return { status: "Bạn chưa đủ 7 viên ngọc rồng" };
        for (const b of BALLS) this.bag.take(account, b);
        return { status: "thanhcong" };
      case "XemManhDoi": {
        const p = prize();
        if (!p) return undefined;
        const a = {};
        for (const b of BALLS.slice(1)) a[b] = String(p.need[b] || 0);
        return a;
      }
      case "DoiManh": {
        const p = prize();
        if (!p) return undefined;
        if (!Object.entries(p.need).every(([b, n]) => this.count(account, b) >= n)) return "Không đủ ngọc rồng";
        for (const [b, n] of Object.entries(p.need)) for (let k = 0; k < n; k++) this.bag.take(account, b);
        return "0";
      }
      default:
        return undefined;
    }
  }
}

module.exports = { EarlierRongThan };
