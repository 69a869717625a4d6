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
//
// The 2023 screen's own plain paths (the scenario's `sinhNhat2023` shapes the
// start; its friends are the account's friend list, the player first):
//   MenuCauNguyen (after "/id/"): the wish well {status "ok", NgoiSaoUocNguyen,
//     QuaCauMongUoc, solanuoc, quatichluyuoc (20 states, every 50 wishes),
//     yeucauX1, yeucauX10 ({name "QuaCauMongUoc" or "KimCuong", soluong})}.
//   CauNguyen (after "/id/") {quayx "X1" or "X10"}: that many wishes paid with
//     wish orbs: the same plus VatPhamQuayDuoc [{loai, name, soluong, sao}];
//     the prizes come in a fixed turn and go into the event's counts.
//   MenuDoiManhh: {status "ok", ManhDoi [{itemgi, nameitem, namekey}]}.
//   XemManhDoii {namemanh}: {manhdoi {itemcan [{nameitem, soluong, loaiitem}],
//     thongtin}, allitemevent {ThiepHong, ThiepVang, BanhKem, NgoiSaoUocNguyen}}.
//   DoiManhh {namemanh}: the event items paid: {status "ok", NgoiSaoUocNguyen,
//     ThiepHong, ThiepVang}.
//   TangThiep {namephao, soluong, taikhoanban}: cards to a friend: {status "ok",
//     ThiepHong, ThiepVang}.
//   NhanQuaTichLuyThiep {qua}: a reached cards-received milestone, once.
// The paths it shares with the other earlier screens (GetDataEvent, the
// check-in claim and GetTopEvent) are answered there; `alongside` adds the
// 2023 birthday's keys to those answers.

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

const BIRTHDAY = {
  ThiepHong: 6, ThiepVang: 2, BanhKem: 3, NgoiSaoUocNguyen: 5, QuaCauMongUoc: 12, wishes: 340,
  received: 120, // cards received from friends
  scores: { "Hằng Nga": 45, "Bạn Thử": 12 }, // cards sent, by ranking row name
};
const WISH_GOALS = 20;
const CARD_GOALS = [50, 100, 150, 200, 250];
// The wish well's prizes, in turn.
const PRIZES = [
  { loai: "ItemEvent", name: "ThiepHong", soluong: "3" },
  { loai: "Item", name: "Vang", soluong: "5000" },
  { loai: "ItemEvent", name: "NgoiSaoUocNguyen", soluong: "1" },
  { loai: "ItemRong", name: "RongLua", sao: "1" },
  { loai: "ItemEvent", name: "ThiepVang", soluong: "1" },
];
const GOODS = [
  { itemgi: "item", nameitem: "Vang", namekey: "Vang10K", thongtin: "10.000 vàng",
    itemcan: [{ nameitem: "ThiepHong", soluong: 5, loaiitem: "ItemEvent" }] },
  { itemgi: "itemevent", nameitem: "ThiepVang", namekey: "ThiepVang", thongtin: "1 thiệp vàng", gives: "ThiepVang",
    itemcan: [{ nameitem: "ThiepHong", soluong: 4, loaiitem: "ItemEvent" }, { nameitem: "BanhKem", soluong: 2, loaiitem: "ItemEvent" }] },
  { itemgi: "rong", nameitem: "RongLua", namekey: "RongLua", thongtin: "Rồng Lửa 1 sao",
    itemcan: [{ nameitem: "ThiepVang", soluong: 3, loaiitem: "ItemEvent" }, { nameitem: "ngoclam", soluong: 1, loaiitem: "ItemNgoc" }] },
];
const EVENT_ITEMS = ["ThiepHong", "ThiepVang", "BanhKem", "NgoiSaoUocNguyen"];

function whole(v) {
  return /^[0-9]{1,6}$/.test(text(v)) ? Number(text(v)) : -1;
}

class SinhNhat {
  // bag: the bag state (lib/bag.js); now(): the clock in ms; friends(account):
  // the account's friend list, the player first ({name, idfb, objectId}).
  constructor(data = () => ({}), bag = null, now = () => Date.now(), friends = null) {
    this.data = data;
    this.bag = bag;
    this.now = now;
    this.friends = friends || ((account) => [{ name: account, idfb: account, objectId: account }]);
    this.states = new Map();
    this.birthdays = new Map();
  }

  // The 2023 birthday's own counts.
  birthday(account) {
    return kept(this.birthdays, account, () => ({ ...structuredClone(BIRTHDAY),
      ...structuredClone(this.data(account).sinhNhat2023 || {}), made: 0, wishClaimed: [], cardClaimed: [] }));
  }

  wishTrack(b) {
    return Array.from({ length: WISH_GOALS }, (_, i) => (b.wishClaimed.includes(i) ? "danhan" : b.wishes >= 50 * (i + 1) ? "duocnhan" : "chuaduocnhan"));
  }

  cardTrack(b) {
    return CARD_GOALS.map((goal, i) => (b.cardClaimed.includes(i) ? "danhan" : b.received >= goal ? "duocnhan" : "chuaduocnhan"));
  }

  well(b) {
    const cost = (n, diamonds) => (b.QuaCauMongUoc >= n ? { name: "QuaCauMongUoc", soluong: String(n) } : { name: "KimCuong", soluong: String(diamonds) });
    return { status: "ok", NgoiSaoUocNguyen: String(b.NgoiSaoUocNguyen), QuaCauMongUoc: String(b.QuaCauMongUoc),
      solanuoc: String(b.wishes), quatichluyuoc: this.wishTrack(b), yeucauX1: cost(1, 10), yeucauX10: cost(10, 90) };
  }

  cards(b) {
    return { ThiepHong: String(b.ThiepHong), ThiepVang: String(b.ThiepVang) };
  }

  // A plain GET of the 2023 birthday screen alone, or undefined.
  birthdayPlain(account, action, fields) {
    const b = this.birthday(account);
    switch (action) {
      case "MenuCauNguyen":
        return this.well(b);
      case "CauNguyen": {
        const n = { X1: 1, X10: 10 }[text(fields.quayx)];
        if (!n) return { status: "Không có lượt ước này" };
        if (b.QuaCauMongUoc < n) return { status: "Không đủ Quả Cầu Mong Ước" };
        b.QuaCauMongUoc -= n;
        const prizes = [];
        for (let i = 0; i < n; i++) {
          const p = PRIZES[b.made % PRIZES.length];
          b.made += 1;
          b.wishes += 1;
          if (EVENT_ITEMS.includes(p.name)) b[p.name] += Number(p.soluong);
          prizes.push({ ...p, tuchat: "Khung1" });
        }
        const { NgoiSaoUocNguyen, ...rest } = this.well(b);
        return { ...rest, VatPhamQuayDuoc: prizes };
      }
      case "MenuDoiManhh":
        return { status: "ok", ManhDoi: GOODS.map((g) => ({ itemgi: g.itemgi, nameitem: g.nameitem, namekey: g.namekey })) };
      case "XemManhDoii": {
        const g = GOODS.find((x) => x.namekey === text(fields.namemanh));
        const owned = Object.fromEntries(EVENT_ITEMS.map((k) => [k, String(b[k])]));
        if (!g) return { manhdoi: { itemcan: [], thongtin: "Không có món quà này" }, allitemevent: owned };
        return { manhdoi: { itemcan: g.itemcan.map((c) => ({ ...c, soluong: String(c.soluong) })), thongtin: g.thongtin },
          allitemevent: owned };
      }
      case "DoiManhh": {
        const g = GOODS.find((x) => x.namekey === text(fields.namemanh));
        if (!g) return { status: "Không có món quà này" };
        const items = this.bag ? this.bag.state(account).items : new Map();
        const has = (c) => (c.loaiitem === "ItemEvent" ? b[c.nameitem] : (items.get(c.nameitem) || { soluong: 0 }).soluong) >= c.soluong;
        if (!g.itemcan.every(has)) return { status: "Không đủ vật phẩm để đổi" };
        for (const c of g.itemcan) if (c.loaiitem === "ItemEvent") b[c.nameitem] -= c.soluong;
        if (g.gives) b[g.gives] += 1;
        return { status: "ok", NgoiSaoUocNguyen: String(b.NgoiSaoUocNguyen), ...this.cards(b) };
      }
      case "TangThiep": {
        const kind = text(fields.namephao);
        const n = whole(fields.soluong);
        const friend = this.friends(account).slice(1).find((f) => f.idfb === text(fields.taikhoanban));
        if (kind !== "ThiepHong" && kind !== "ThiepVang") return { status: "Không có loại thiệp này" };
        if (n <= 0 || n > b[kind]) return { status: "Không đủ thiệp" };
        if (!friend) return { status: "Không tìm thấy bạn bè này" };
        b[kind] -= n;
        return { status: "ok", ...this.cards(b) };
      }
      case "NhanQuaTichLuyThiep": {
        const i = whole(fields.qua);
        if (i < 0 || i >= CARD_GOALS.length || this.cardTrack(b)[i] !== "duocnhan") return { status: "Chưa đạt mốc này" };
        b.cardClaimed.push(i);
        return { status: "ok" };
      }
      default:
        return undefined;
    }
  }

  // The 2023 birthday's keys added to an answer of a path it shares with
  // the other earlier screens (the answer itself for other paths).
  alongside(account, action, answer) {
    if (!answer || typeof answer !== "object") return answer;
    const b = this.birthday(account);
    switch (action) {
      case "GetDataEvent": {
        const own = this.load(this.state(account, 2023), 2023);
        return { ...answer, time: own.time, event: { ...answer.event, ...own.event, ...this.cards(b) } };
      }
      case "NhanQuaDiemDanh": {
        if (answer.status !== "ok") return answer;
        const s = this.state(account, 2023);
        s.stamina += 10;
        return { ...answer, theluc: String(s.stamina) };
      }
      case "GetTopEvent":
        return { ...answer, alltop: answer.alltop.map((r) => ({ ...r, idfb: r.idfb || r.idobject, diemtangthiep: String(b.scores[r.Name] || 0) })),
          duoctangthiep: String(b.received), quatichluythiep: this.cardTrack(b) };
      default:
        return answer;
    }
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
    const own = this.birthdayPlain(account, action, fields || {});
    if (own !== undefined) return own;
    if (!Object.prototype.hasOwnProperty.call(PLAIN, action)) return undefined;
    return this.act(account, 2023, PLAIN[action], fields || {});
  }
}

module.exports = { SinhNhat, CLASS, NODES };
