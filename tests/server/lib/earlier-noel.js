"use strict";
// The earlier Christmas screen's state per account, behind its plain GETs
// (lib/earlier.js hands them over). The scenario's `earlierEvents.Noel`
// shapes it, else the defaults below.
//
//   GetDataEvent (its part)      -> event {tatxanh, tatvang, tatdo, keogiangsinh, caythong [{nametat, datreo}],
//                                   solantreotat, allNhiemvu, QuaTichLuy, QuaTichLuyTuyet, ManhDoi, allOTuyet,
//                                   phale, aituyet, vitricanhcong {hangtuyet ("-1" none), otuyet}}, infomotuyet
//   XemTreoTat {nuttreo}         -> the confirm text (plain text) for a hook picture "nut" + colour
//   TreoTat                      -> {status "ok"} (+ newcaythong after the tree's last hook): one sock of the next
//                                   free hook's colour taken from the stock and hung; else {status: refusal}
//   MoOTuyet {hangtuyet, otuyet} -> {status "ok", allOTuyet, infomotuyet, vitricanhcong}: an openable cell opened
//                                   (one crystal), its right and lower neighbours made openable, the gate found
//                                   when it lay there
//   QuaMan                       -> {status "ok", allOTuyet, aituyet}: once the gate is found, a new board
//   NhanQuaTichLuy {qua}         -> {status "ok", keogiangsinh}: a reached sock milestone (every 50), once
//   NhanQuaTichLuyTuyet {qua}    -> {status "ok"}: a reached snow milestone (every 3 boards), once
//   XemManhDoi {namemanh}        -> {keogiangsinh, phale, HuyChuongDungKhi (needed, "" when not), thongtin}
//   DoiManh {namemanh}           -> {status "ok", keogiangsinh, phale}: the canes, crystals and medals spent
// Milestone states: "danhan" claimed, "duocnhan" reached, "chuaduocnhan" still ahead.
//
// The load shares "event"."allNhiemvu" and "event"."QuaTichLuy", and the
// action "NhanQuaTichLuy", with other earlier screens, and a plain GET says
// nothing of the screen it comes from: those answers are this screen's only
// when the scenario's `earlierEvents.season` is "Noel" (`season()`).

const { text } = require("./util");

const COLOURS = ["tatxanh", "tatvang", "tatdo"];
const SOCK_STEP = 50;
const SOCK_GOAL = 2000;
const BOARD_STEP = 3;
const BOARD_GOAL = 30;
const ROWS = 4;
const CELLS = 6;

const DEFAULTS = {
  stock: { tatxanh: 3, tatvang: 2, tatdo: 0 },
  keogiangsinh: 25,
  hooks: ["tatxanh", "tatvang", "tatdo", "tatxanh", "tatvang", "tatdo", "tatxanh", "tatvang"],
  hung: 3, // hooks 0..hung-1 carry a sock
  solantreotat: 149,
  claimed: [0], // sock milestones claimed
  // the board: rows of "chuamo", "duocmo", "damo"; the gate's cell, found once opened
  board: [
    ["damo", "damo", "duocmo", "chuamo", "chuamo", "chuamo"],
    ["duocmo", "chuamo", "chuamo", "chuamo", "chuamo", "chuamo"],
    ["chuamo", "chuamo", "chuamo", "chuamo", "chuamo", "chuamo"],
    ["chuamo", "chuamo", "chuamo", "chuamo", "chuamo", "chuamo"],
  ],
  gate: [0, 2],
  found: false,
  phale: 12,
  aituyet: 8,
  snowClaimed: [0],
  quests: [
    { namenhiemvu: "Treo 10 chiếc tất", dalam: 3, maxnhiemvu: 10 },
    { namenhiemvu: "Mở 20 ô tuyết", dalam: 20, maxnhiemvu: 20 },
    { namenhiemvu: "Qua 3 màn tuyết", dalam: 1, maxnhiemvu: 3 },
  ],
  prizes: [
    { itemgi: "item", nameitem: "Vang", namekey: "VangNoel", keogiangsinh: 10, thongtin: "10.000 vàng" },
    { itemgi: "item", nameitem: "KimCuong", namekey: "KimCuongNoel", keogiangsinh: 20, phale: 5, thongtin: "50 kim cương" },
    { itemgi: "rong", nameitem: "RongBang", namekey: "RongNoel", keogiangsinh: 100, phale: 30, HuyChuongDungKhi: 2,
      thongtin: "Rồng Băng 1 sao" },
  ],
};

function whole(v) {
  return /^[0-9]{1,6}$/.test(text(v)) ? Number(text(v)) : -1;
}

// A fresh board: the first cell openable, the gate somewhere past it.
function freshBoard(n) {
  const board = Array.from({ length: ROWS }, () => Array(CELLS).fill("chuamo"));
  board[0][0] = "duocmo";
  return { board, gate: [1 + (n % (ROWS - 1)), 1 + (n % (CELLS - 1))] };
}

class EarlierNoel {
  // data: the scenario's data (or a function giving it); bag: the bag state (lib/bag.js), whose medals an exchange spends.
  constructor(data, bag) {
    this.data = data;
    this.bag = bag;
    this.states = new Map();
  }

  own() {
    const data = typeof this.data === "function" ? this.data() : this.data;
    return (data && data.earlierEvents) || {};
  }

  // The shared keys and the shared claim are this screen's.
  season() {
    return this.own().season === "Noel";
  }

  state(account) {
    if (!this.states.has(account)) {
      this.states.set(account, { ...structuredClone(DEFAULTS), ...structuredClone(this.own().Noel || {}) });
    }
    return this.states.get(account);
  }

  track(s) {
    return Array.from({ length: SOCK_GOAL / SOCK_STEP }, (_, i) =>
      s.claimed.includes(i) ? "danhan" : s.solantreotat >= SOCK_STEP * (i + 1) ? "duocnhan" : "chuaduocnhan");
  }

  snowTrack(s) {
    return Array.from({ length: BOARD_GOAL / BOARD_STEP }, (_, i) =>
      s.snowClaimed.includes(i) ? "danhan" : s.aituyet >= BOARD_STEP * (i + 1) ? "duocnhan" : "chuaduocnhan");
  }

  tree(s) {
    return s.hooks.map((nametat, i) => ({ nametat, datreo: i < s.hung ? "True" : "False" }));
  }

  gate(s) {
    return s.found ? { hangtuyet: String(s.gate[0]), otuyet: String(s.gate[1]) } : { hangtuyet: "-1", otuyet: "-1" };
  }

  info(s) {
    return `Màn ${s.aituyet + 1}: tìm cổng để qua màn tiếp theo.`;
  }

  medals(account) {
    const row = this.bag ? this.bag.state(account).items.get("HuyChuongDungKhi") : undefined;
    return row ? row.soluong : 0;
  }

  // The load's keys of this screen: {event, infomotuyet}.
  load(account) {
    const s = this.state(account);
    return {
      event: {
        tatxanh: String(s.stock.tatxanh),
        tatvang: String(s.stock.tatvang),
        tatdo: String(s.stock.tatdo),
        keogiangsinh: String(s.keogiangsinh),
        caythong: this.tree(s),
        solantreotat: String(s.solantreotat),
        allNhiemvu: s.quests.map((q) => ({ namenhiemvu: q.namenhiemvu, dalam: String(q.dalam), maxnhiemvu: String(q.maxnhiemvu) })),
        QuaTichLuy: this.track(s),
        QuaTichLuyTuyet: this.snowTrack(s),
        ManhDoi: s.prizes.map((p) => ({ itemgi: p.itemgi, nameitem: p.nameitem, namekey: p.namekey })),
        allOTuyet: s.board,
        phale: String(s.phale),
        aituyet: String(s.aituyet),
        vitricanhcong: this.gate(s),
      },
      infomotuyet: this.info(s),
    };
  }

  // The answer of one of this screen's plain GETs, or undefined for another action or another screen's prize.
  plain(account, action, fields) {
    const s = this.state(account);
    const prize = () => s.prizes.find((p) => p.namekey === text(fields.namemanh));
    switch (action) {
      case "XemTreoTat": {
        const colour = "tat" + text(fields.nuttreo).slice(3);
        const names = { tatxanh: "xanh", tatvang: "vàng", tatdo: "đỏ" };
        if (!names[colour]) return "Không có móc treo này";
        return `Bạn muốn treo 1 chiếc tất ${names[colour]} lên cây thông? (còn ${s.stock[colour]} chiếc)`;
      }
      case "TreoTat": {
        const colour = s.hooks[s.hung];
        if (s.stock[colour] <= 0) return { status: "Bạn không còn tất để treo" };
        s.stock[colour] -= 1;
        s.hung += 1;
        s.solantreotat += 1;
        if (s.hung < s.hooks.length) return { status: "ok" };
        s.hung = 0;
        s.hooks = [...s.hooks.slice(1), s.hooks[0]];
        return { status: "ok", newcaythong: this.tree(s) };
      }
      case "MoOTuyet": {
        const r = whole(fields.hangtuyet);
        const c = whole(fields.otuyet);
        if (r < 0 || r >= ROWS || c < 0 || c >= CELLS || s.board[r][c] !== "duocmo") return { status: "Ô tuyết này chưa mở được" };
        s.board[r][c] = "damo";
        for (const [nr, nc] of [[r, c + 1], [r + 1, c]]) {
          if (nr < ROWS && nc < CELLS && s.board[nr][nc] === "chuamo") s.board[nr][nc] = "duocmo";
        }
        s.phale += 1;
        if (s.gate[0] === r && s.gate[1] === c) s.found = true;
        return { status: "ok", allOTuyet: s.board, infomotuyet: this.info(s), vitricanhcong: this.gate(s) };
      }
      case "QuaMan": {
        if (!s.found) return { status: "Bạn chưa tìm thấy cổng" };
        s.aituyet += 1;
        Object.assign(s, freshBoard(s.aituyet), { found: false });
        return { status: "ok", allOTuyet: s.board, aituyet: String(s.aituyet) };
      }
      case "NhanQuaTichLuy": {
        if (!this.season()) return undefined;
        const i = whole(fields.qua);
        if (i < 0 || this.track(s)[i] !== "duocnhan") return { status: "Chưa đạt mốc này" };
        s.claimed.push(i);
        s.keogiangsinh += 10;
        return { status: "ok", keogiangsinh: String(s.keogiangsinh) };
      }
      case "NhanQuaTichLuyTuyet": {
        const i = whole(fields.qua);
        if (i < 0 || this.snowTrack(s)[i] !== "duocnhan") return { status: "Chưa đạt mốc này" };
        s.snowClaimed.push(i);
        return { status: "ok" };
      }
      case "XemManhDoi": {
        const p = prize();
        if (!p) return undefined;
        const need = (v) => (v === undefined ? "" : String(v));
        return { keogiangsinh: need(p.keogiangsinh), phale: need(p.phale), HuyChuongDungKhi: need(p.HuyChuongDungKhi), thongtin: p.thongtin };
      }
      case "DoiManh": {
        const p = prize();
        if (!p) return undefined;
        if (s.keogiangsinh < (p.keogiangsinh || 0)) return { status: "Không đủ kẹo giáng sinh" };
        if (s.phale < (p.phale || 0)) return { status: "Không đủ pha lê" };
        if (this.medals(account) < (p.HuyChuongDungKhi || 0)) return { status: "Không đủ Huy Chương Dũng Khí" };
        s.keogiangsinh -= p.keogiangsinh || 0;
        s.phale -= p.phale || 0;
        for (let n = 0; n < (p.HuyChuongDungKhi || 0); n++) this.bag.take(account, "HuyChuongDungKhi");
        return { status: "ok", keogiangsinh: String(s.keogiangsinh), phale: String(s.phale) };
      }
      default:
        return undefined;
    }
  }
}

module.exports = { EarlierNoel };
