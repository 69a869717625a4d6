"use strict";
// The birthday mission maps per account in memory: the 2024 screen on the
// request road (class "EventSinhNhat2024") and the 2023 screen's plain paths.
// Both years keep the same journey: eight milestones, the current one's
// requirements once its mission is taken, a timed journey (energy bottles
// take a minute each off it) and the milestone's gift when it is completed.
// The scenario's `sinhNhat` ({journeySec, bottles, maxCut, stamina}) shapes
// the start.
//   EventSinhNhat2024/GetData: {time, data: {theluc, infomocnv, odanglam,
//     mocnhiemvu, batdaunhiemvu ("true" while running), sec (a number)}}.
//   XemQua {vitri}: the milestone's gift {thongtin, qua {loaiitem, nameitem,
//     soluong, sao}, duocnhan ("true" for the milestone to go to)}; 2024
//     "0", 2023 "ok".
//   NhanNV {vitri}: the milestone to go to accepted: "ok" {mocnhiemvu, time}.
//   ThucHienNV {key}: "Item" {message, info} (met at once), "Rong"
//     {soluongyeucau, RongYeuCau} (dragons asked for) or "1" {message}.
//   XacNhanRong {allrong "id*id*", nhiemvu} (2023 path "NVRONG"): enough bag
//     dragons of the kind: "ok" {nhiemvu, info}, the dragons leave the bag.
//   BatDau: every requirement met: "ok" {timeSec, theluc}.
//   HoanThanh: the journey's time is up: "ok" {vitri, quatang {loaiitem,
//     nameitem}, infomocnv}; the next milestone opens.
//   GetBinhNangLuong: "ok" {max, BinhNangLuong, giamthoigian}.
//   SuDungBinhNangLuong {sobinh}: "ok" {time}, the bottles spent.
//   HuyNhiemVu (2024): "0", the mission dropped (nothing given back).
// Refusals of the "ok" actions carry the player's text as their status.

const { text, kept } = require("./util");

const CLASS = "EventSinhNhat2024";
const METHODS = ["GetData", "XemQua", "NhanNV", "ThucHienNV", "XacNhanRong", "BatDau", "HoanThanh",
  "GetBinhNangLuong", "SuDungBinhNangLuong", "HuyNhiemVu"];
const PLAIN = { XemQua: "XemQua", ThucHienNV: "ThucHienNV", NVRONG: "XacNhanRong", BatDau: "BatDau",
  HoanThanh: "HoanThanh", NhanNV: "NhanNV", GetBinhNangLuong: "GetBinhNangLuong",
  SuDungBinhNangLuong: "SuDungBinhNangLuong" };
const NODES = 8;
const GIFTS = [
  { loaiitem: "Item", nameitem: "Vang", soluong: "5000", thongtin: "5.000 vàng" },
  { loaiitem: "ItemRong", nameitem: "RongLua", sao: "1", thongtin: "Rồng Lửa 1 sao" },
  { loaiitem: "Item", nameitem: "KimCuong", soluong: "50", thongtin: "50 kim cương" },
];
const DEFAULTS = { journeySec: 3, bottles: 3, maxCut: 30, stamina: 100 };

const REQUIREMENTS = [
  { key: "ThuHoachVang", what: "Thu hoạch 1000 vàng", item: true },
  { key: "GiaoRongLua", what: "Giao 1 Rồng Lửa", kind: "RongLua", count: 1 },
  { key: "ChoRongAn", what: "Cho rồng ăn 3 lần", item: true },
];

class SinhNhat {
  // bag: the bag state (lib/bag.js); now(): the clock in ms.
  constructor(data = () => ({}), bag = null, now = () => Date.now()) {
    this.data = data;
    this.bag = bag;
    this.now = now;
    this.states = new Map();
  }

  state(account, year) {
    return kept(this.states, `${account}/${year}`, () => {
      const own = { ...DEFAULTS, ...(this.data(account).sinhNhat || {}) };
      return { ...own, node: 0, done: 0, taken: false, met: new Set(), startedAt: null, cut: 0 };
    });
  }

  nodes(s) {
    return Array.from({ length: NODES }, (_, i) => (i < s.done ? "dalam" : i === s.done ? (s.taken ? "danglam" : "chualam") : "chuaduoclam"));
  }

  requirements(s) {
    if (!s.taken) return [];
    return REQUIREMENTS.map((r) => ({ key: r.key, tiendo: `${r.what} (${s.met.has(r.key) ? 1 : 0}/1)`, xong: s.met.has(r.key) ? "daxong" : "chualam" }));
  }

  seconds(s) {
    return Math.max(0, s.journeySec - s.cut * 60);
  }

  left(s) {
    if (s.startedAt === null) return 0;
    return Math.max(0, this.seconds(s) - (this.now() - s.startedAt) / 1000);
  }

  time(s) {
    return `Thời gian hành trình: ${this.seconds(s)} giây`;
  }

  load(s, year) {
    const running = s.startedAt !== null;
    const state = { theluc: String(s.stamina), infomocnv: this.nodes(s), odanglam: String(s.done + 1),
      mocnhiemvu: this.requirements(s), batdaunhiemvu: year === 2024 ? String(running) : running ? "True" : "False",
      sec: year === 2024 ? this.left(s) : String(this.left(s)) };
    return year === 2024 ? { status: "0", message: "", time: this.time(s), data: state }
      : { status: "ok", time: this.time(s), event: state };
  }

  // One action of `year`; refusal(text) shapes the year's refusal.
  act(account, year, method, data) {
    const s = this.state(account, year);
    const lookOk = year === 2024 ? "0" : "ok";
    const no = (message) => (year === 2024 && (method === "XemQua" || method === "HuyNhiemVu") ? { status: "1", message } : { status: message });
    const node = Number.parseInt(text(data.vitri), 10);
    switch (method) {
      case "GetData":
        return this.load(s, year);
      case "XemQua": {
        if (!(node >= 0 && node < NODES)) return no("Mốc không tồn tại");
        const { thongtin, ...qua } = GIFTS[node % GIFTS.length];
        return { status: lookOk, thongtin, qua, duocnhan: String(node === s.done && !s.taken) };
      }
      case "NhanNV":
        if (node !== s.done || s.taken || s.done >= NODES) return no("Chưa thể nhận nhiệm vụ mốc này");
        s.taken = true;
        return { status: "ok", mocnhiemvu: this.requirements(s), time: this.time(s) };
      case "ThucHienNV": {
        const r = REQUIREMENTS.find((x) => x.key === text(data.key));
        if (!s.taken || !r) return { status: "1", message: "Không có nhiệm vụ này" };
        if (s.met.has(r.key)) return { status: "1", message: "Nhiệm vụ đã hoàn thành" };
        if (r.item) {
          s.met.add(r.key);
          return { status: "Item", message: "Hoàn thành nhiệm vụ", info: `${r.what} (1/1)` };
        }
        return { status: "Rong", soluongyeucau: String(r.count), RongYeuCau: r.kind };
      }
      case "XacNhanRong": {
        const r = REQUIREMENTS.find((x) => x.key === text(data.nhiemvu) && x.kind);
        if (!s.taken || !r || s.met.has(r.key)) return no("Không có nhiệm vụ này");
        const ids = text(data.allrong).split("*").filter((id) => id);
        const dragons = this.bag ? this.bag.state(account).dragons : [];
        const fit = ids.filter((id) => dragons.some((d) => text(d.id) === id && d.nameobject === r.kind));
        if (fit.length < r.count || fit.length !== ids.length) return no("Chưa đủ rồng yêu cầu");
        if (this.bag) this.bag.state(account).dragons = dragons.filter((d) => !fit.includes(text(d.id)));
        s.met.add(r.key);
        return { status: "ok", nhiemvu: r.key, info: `${r.what} (1/1)` };
      }
      case "BatDau":
        if (!s.taken || s.met.size < REQUIREMENTS.length) return no("Chưa hoàn thành yêu cầu");
        if (s.startedAt !== null) return no("Hành trình đã bắt đầu");
        s.startedAt = this.now();
        s.stamina = Math.max(0, s.stamina - 10);
        return { status: "ok", timeSec: this.seconds(s), theluc: String(s.stamina) };
      case "HoanThanh": {
        if (s.startedAt === null || this.left(s) > 0) return no("Hành trình chưa kết thúc");
        const vitri = s.done;
        const { loaiitem, nameitem } = GIFTS[vitri % GIFTS.length];
        s.done += 1;
        s.taken = false;
        s.met = new Set();
        s.startedAt = null;
        s.cut = 0;
        return { status: "ok", vitri: String(vitri), quatang: { loaiitem, nameitem }, infomocnv: this.nodes(s) };
      }
      case "GetBinhNangLuong":
        return { status: "ok", max: String(s.maxCut), BinhNangLuong: String(s.bottles), giamthoigian: String(s.cut) };
      case "SuDungBinhNangLuong": {
        const n = /^[0-9]+$/.test(text(data.sobinh)) ? Number(data.sobinh) : 0;
        if (n < 1 || n > s.bottles) return no("Không đủ bình năng lượng");
        if (s.cut + n > s.maxCut) return no("Đã giảm tối đa thời gian");
        s.bottles -= n;
        s.cut += n;
        return { status: "ok", time: this.time(s) };
      }
      case "HuyNhiemVu":
        if (year !== 2024 || !s.taken) return no("Không có nhiệm vụ để hủy");
        s.taken = false;
        s.met = new Set();
        s.startedAt = null;
        return { status: "0", message: "" };
      default:
        return null;
    }
  }

  // A road request's answer, or null for another class or method.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    if (cls !== CLASS || !METHODS.includes(method)) return null;
    return this.act(account, 2024, method, data || {});
  }

  // A plain GET's answer, or undefined for another action.
  plain(account, action, fields = {}) {
    if (!Object.prototype.hasOwnProperty.call(PLAIN, action)) return undefined;
    return this.act(account, 2023, PLAIN[action], fields || {});
  }
}

module.exports = { SinhNhat, CLASS, NODES };
