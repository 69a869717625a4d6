"use strict";
// The earlier Halloween screen's state per account, behind its plain GETs
// (lib/earlier.js hands them over). The scenario's `earlierEvents.Halloween`
// shapes it, else the defaults below.
//
//   GetDataEvent (its part)     -> {allNhiemvu, ManhDoi, boss {Buff..., Map [{sao}], QuaTichLuy}, timemoboss,
//                                   timetop, thongbao, bingo, diemquayden}, beside the other screens' keys
//   TungXucXac                  -> {status "ok", xucxac, thongbao, bingo, randombingo}: the next face of the
//                                   die walks the marker; every third roll also wins a bonus cell
//   LoadMap {namemap}           -> "ok" for a stage, or the boss once every stage has a star; else a refusal
//   NhanQuaTichLuy {qua}        -> {status "ok"}: a star milestone (5, 10, 15 stars) reached, once
//   XemManhDoi {namemanh}       -> {BiNgo, ngoc {namengoc}, <namengoc>, HoaTuyet, thongtin} for its prizes
//   DoiManh {namemanh}          -> "0": bingo points (and snowflakes of the bag) spent; else the refusal text
//   GetTop/top/<cursor>         -> {alltop: the rows whose key is above the cursor, six and the next one,
//                                   dungsitienphong}; the same for everybody
// Milestone states: "danhan" claimed, "duocnhan" reached, "chuaduocnhan" still ahead.

const { text } = require("./util");

const LOOP = 22;
const STAGES = ["HalloweenAi1", "HalloweenAi2", "HalloweenAi3", "HalloweenAi4", "HalloweenAi5"];
const BOSS = "BossHalloween";
const BONUS = [5, 10, 20]; // the points of the board's bonus cells, as the template writes them
const MILESTONES = [5, 10, 15];
const PAGE = 6;

const DEFAULTS = {
  bingo: 120,
  diemquayden: 0,
  faces: [4, 2, 6, 3, 5, 1], // the die's faces, in turn
  rolls: 0,
  stars: [3, 2, 1, 1, 2],
  timemoboss: "0",
  claimed: [],
  bossFights: 0,
  buffs: { Buffxuyengiap: "10", Buffdame: "500", Buffchimang: "5", Bufftime: "30" },
  timetop: "Xếp hạng theo thời gian hạ boss",
  prizes: [
    { itemgi: "itemevent", nameitem: "KeoHalloween", namekey: "KeoHalloween", BiNgo: 50, thongtin: "1 kẹo Halloween" },
    { itemgi: "item", nameitem: "Vang", namekey: "VangHalloween", BiNgo: 20, ngoc: "ngocdo", ngocNeed: 2,
      thongtin: "10.000 vàng" },
    { itemgi: "rong", nameitem: "RongLua", namekey: "RongBiNgo", BiNgo: 300, HoaTuyet: 100, thongtin: "Rồng Lửa 1 sao" },
  ],
  top: [
    { idobject: "p1", Toc: "Lua", Name: "Hằng Nga", timetop: 95 },
    { idobject: "p2", Toc: "Rong", Name: "Bạn Thử", timetop: 120 },
    { idobject: "p3", Toc: "Lua", Name: "Cuội", timetop: 150 },
    { idobject: "p4", Toc: "Rong", Name: "Thạch Sanh", timetop: 180 },
    { idobject: "p5", Toc: "Lua", Name: "Lý Thông", timetop: 210 },
    { idobject: "p6", Toc: "Rong", Name: "Tấm", timetop: 240 },
    { idobject: "p7", Toc: "Lua", Name: "Cám", timetop: 270 },
    { idobject: "p8", Toc: "Rong", Name: "Sọ Dừa", timetop: 300 },
  ],
  pioneer: { idfb: "ban", idobject: "p2", Toc: "Rong", Name: "Bạn Thử", time: "Hạ boss đầu tiên" },
};

function whole(v) {
  return /^[0-9]{1,6}$/.test(text(v)) ? Number(text(v)) : -1;
}

function clock(seconds) {
  return `${Math.floor(seconds / 60)} phút ${seconds % 60} giây`;
}

class EarlierHalloween {
  // data: the scenario's data; bag: the bag state (lib/bag.js), whose snowflakes an exchange spends.
  constructor(data, bag) {
    this.data = data;
    this.bag = bag;
    this.states = new Map();
    this.own = ((data && data.earlierEvents) || {}).Halloween || {};
  }

  state(account) {
    if (!this.states.has(account)) this.states.set(account, { ...structuredClone(DEFAULTS), ...structuredClone(this.own) });
    return this.states.get(account);
  }

  total(s) {
    return s.stars.reduce((a, b) => a + b, 0);
  }

  track(s) {
    return MILESTONES.map((goal, i) => (s.claimed.includes(i) ? "danhan" : this.total(s) >= goal ? "duocnhan" : "chuaduocnhan"));
  }

  // The load's keys of this screen.
  load(account) {
    const s = this.state(account);
    return {
      allNhiemvu: [
        { namenhiemvu: "Tung xúc xắc 10 lần", dalam: String(Math.min(s.rolls, 10)), maxnhiemvu: "10" },
        { namenhiemvu: "Chinh phục 3 ải", dalam: String(Math.min(s.stars.filter((n) => n >= 3).length, 3)), maxnhiemvu: "3" },
        { namenhiemvu: "Đánh boss 1 lần", dalam: String(Math.min(s.bossFights, 1)), maxnhiemvu: "1" },
      ],
      ManhDoi: s.prizes.map((p) => ({ itemgi: p.itemgi, nameitem: p.nameitem, namekey: p.namekey })),
      boss: { ...s.buffs, Map: s.stars.map((n) => ({ sao: String(n) })), QuaTichLuy: this.track(s) },
      timemoboss: s.timemoboss,
      timetop: s.timetop,
      thongbao: "Tung xúc xắc để nhận điểm bingo!",
      bingo: String(s.bingo),
      diemquayden: String(s.diemquayden),
    };
  }

  snowflakes(account) {
    const row = this.bag ? this.bag.state(account).items.get("HoaTuyet") : undefined;
    return row ? row.soluong : 0;
  }

  // The answer of one of this screen's plain GETs, or undefined for another action or another screen's prize.
  plain(account, action, fields) {
    const s = this.state(account);
    const prize = () => s.prizes.find((p) => p.namekey === text(fields.namemanh));
    switch (action) {
      case "TungXucXac": {
        const face = s.faces[s.rolls % s.faces.length];
        s.rolls += 1;
        s.diemquayden = (s.diemquayden + face - 1) % LOOP + 1;
        s.bingo += 1;
        let randombingo = "";
        if (s.rolls % 3 === 0) {
          const cell = (s.rolls / 3 - 1) % BONUS.length;
          s.bingo += BONUS[cell];
          randombingo = String(cell);
        }
        return { status: "ok", xucxac: String(face), thongbao: `Bạn đi ${face} bước`, bingo: String(s.bingo), randombingo };
      }
      case "LoadMap": {
        const map = text(fields.namemap);
        if (map === BOSS) {
          if (!s.stars.every((n) => n >= 1)) return "Boss chưa mở";
          s.bossFights += 1;
          return "ok";
        }
        return STAGES.includes(map) ? "ok" : "Không có ải này";
      }
      case "NhanQuaTichLuy": {
        const i = whole(fields.qua);
        if (i < 0 || i >= MILESTONES.length || this.track(s)[i] !== "duocnhan") return { status: "Chưa đạt mốc này" };
        s.claimed.push(i);
        return { status: "ok" };
      }
      case "XemManhDoi": {
        const p = prize();
        if (!p) return undefined;
        const need = (v) => (v === undefined ? "" : String(v));
        const a = { BiNgo: need(p.BiNgo), ngoc: { namengoc: p.ngoc || "" }, HoaTuyet: need(p.HoaTuyet), thongtin: p.thongtin };
        if (p.ngoc) a[p.ngoc] = String(p.ngocNeed);
        return a;
      }
      case "DoiManh": {
        const p = prize();
        if (!p) return undefined;
        if (s.bingo < (p.BiNgo || 0)) return "Không đủ điểm bingo";
        if (this.snowflakes(account) < (p.HoaTuyet || 0)) return "Không đủ bông tuyết";
        s.bingo -= p.BiNgo || 0;
        for (let n = 0; n < (p.HoaTuyet || 0); n++) this.bag.take(account, "HoaTuyet");
        return "0";
      }
      default:
        return undefined;
    }
  }

  // The ranking page after the cursor: the rows whose key is above it, in key order.
  top(cursor) {
    const from = Math.max(0, whole(cursor));
    const rows = [...((this.own.top) || DEFAULTS.top)].sort((a, b) => a.timetop - b.timetop);
    return {
      alltop: rows.filter((r) => r.timetop > from).slice(0, PAGE + 1)
        .map((r) => ({ idobject: r.idobject, Toc: r.Toc, Name: r.Name, time: clock(r.timetop), timetop: r.timetop })),
      dungsitienphong: this.own.pioneer || DEFAULTS.pioneer,
    };
  }
}

module.exports = { EarlierHalloween, STAGES };
