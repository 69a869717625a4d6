"use strict";
// The event screens' check-in and shard exchange, per account and event
// class in memory. Any class starting with "Event" is an event screen's own
// class (its template's nameEvent); the scenario's `events` ({Class: {...}})
// shapes one, every other class starts from the defaults below.
//   Class/GetData: the screen's loading answer (status "0").
//   Class/GetDiemDanh: the check-in state {nhandiemdanh [4], landiemdanh, diemdanh}.
//   Class/DiemDanhEvent: today's check-in (once a day): one more day.
//   Class/NhanQuaDiemDanh {vitri}: a reached row ("duocnhan") pays its shards
//     once; "dataupdate" carries the shard counts.
//   Class/MenuDoiManh: the goods {itemgi, nameitem, namekey} ("ManhDoi").
//   Class/XemManhDoi {namemanh}: the good's requirements, the owned/needed
//     counts and whether it can be exchanged now.
//   Class/DoiQua, Class/DoiQua2 {namemanh}: the exchange; spends the shards once.
//   Class/XemGiaMua {soluong, nameitem}: the price of soluong of a shop item
//     ("gia", a text); the unit price rises with what was bought today.
//   Class/MuaXeng {soluong, nameitem}: buys them; "soitem" the new count.
//   Class/GetNhiemVu: the tasks {namenhiemvu, dalam, maxnhiemvu, qua} ("allNhiemvu").
//   Class/MenuDoiManh2, Class/XemManhDoi2: the shared exchange's second-phase
//     names, the same goods here (the mid-autumn 2024 event has its own).
//   Class/Getitem {item}: the counts of the asked items ("allitem");
//   Class/TangBanh: refused, no cakes to give in these events.
//   EventHalloween2024: its stages and three-squirrel shop (lib/halloween.js).
// A row's state: "danhan" claimed, "duocnhan" reached (daily: checked in
// today; then 7, 14 and `goal4` days), "chuanhan" not yet.

const { text, kept } = require("./util");
const { Halloween } = require("./halloween");

const METHODS = ["GetData", "GetDiemDanh", "DiemDanhEvent", "NhanQuaDiemDanh", "MenuDoiManh", "XemManhDoi",
  "DoiQua", "DoiQua2", "XemGiaMua", "MuaXeng", "GetNhiemVu", "MenuDoiManh2", "XemManhDoi2", "Getitem", "TangBanh"];

const DEFAULTS = {
  landiemdanh: 13,
  diemdanh: true, // today's check-in still open
  goal4: 30,
  rewards: [1, 5, 10, 20], // shards "ManhBi" paid by the rows
  manh: { ManhBi: 4, KeoMa: 1 },
  goods: [
    { itemgi: "itemevent", nameitem: "ManhBi", namekey: "HopQuaBi", thongtin: "Hộp quà bí ẩn", can: { ManhBi: 5 } },
    { itemgi: "item", nameitem: "Vang", namekey: "Vang10K", thongtin: "10.000 vàng", can: { ManhBi: 2 } },
    { itemgi: "rong", nameitem: "RongLua", namekey: "RongLua", thongtin: "Rồng Lửa 1 sao", can: { ManhBi: 10, KeoMa: 3 } },
  ],
  items: { BuaTrang: 0, BuaXanh: 3, BuaVang: 2, BuaDo: 1 }, // charm counts ("allItem" of GetData)
  shop: { BuaTrang: 5 }, // diamonds per item bought, before today's rise
  boughtToday: 0,
  tasks: [
    { namenhiemvu: "Đăng nhập mỗi ngày", dalam: 1, maxnhiemvu: 1, qua: { name: "BuaTrang", soluong: 1 } },
    { namenhiemvu: "Thu hoạch vàng", dalam: 1500, maxnhiemvu: 2500000, qua: { name: "BuaXanh", soluong: 5 } },
    { namenhiemvu: "Đánh boss Halloween", dalam: 0, maxnhiemvu: 3, qua: { name: "BuaDo", soluong: 2 } },
  ],
};

// The quantity of a shop request: a whole number 1-32767, else null.
function quantity(data) {
  const t = text(data.soluong);
  const n = /^[0-9]{1,5}$/.test(t) ? Number(t) : 0;
  return n >= 1 && n <= 32767 ? n : null;
}

// Requirement names that are bag items show the bag's picture; the others are event items.
const BAG_ITEMS = new Set(["Vang", "KimCuong"]);

class Events {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account, cls) {
    return kept(this.states, `${account}/${cls}`, () => {
      const own = (this.data().events || {})[cls] || {};
      const s = structuredClone({ ...DEFAULTS, ...own });
      s.claimed = new Set(own.claimed || []);
      return s;
    });
  }

  rows(s) {
    const reached = [!s.diemdanh, s.landiemdanh >= 7, s.landiemdanh >= 14, s.landiemdanh >= s.goal4];
    return reached.map((r, i) => (s.claimed.has(i) ? "danhan" : r ? "duocnhan" : "chuanhan"));
  }

  checkIn(s, message = "") {
    return { status: "0", message, nhandiemdanh: this.rows(s), landiemdanh: s.landiemdanh, diemdanh: s.diemdanh };
  }

  // An answer when `name` is an event screen's request, else null.
  request(account, name, data = {}) {
    const i = name.indexOf("/");
    const cls = name.slice(0, i);
    const method = name.slice(i + 1);
    const halloween = cls === Halloween.CLASS && Halloween.METHODS.includes(method);
    if (!cls.startsWith("Event") || !(METHODS.includes(method) || halloween)) return null;
    const s = this.state(account, cls);
    if (halloween) return Halloween.request(s, method, data);
    switch (method) {
      case "GetData": {
        const own = cls === Halloween.CLASS ? Halloween.data(Halloween.of(s)) : {};
        return { status: "0", message: "", manh: s.manh, data: { allItem: { ...s.items }, ...own } };
      }
      case "XemGiaMua":
      case "MuaXeng": {
        const n = quantity(data);
        const item = text(data.nameitem);
        if (n === null) return { status: "2", message: "Số lượng không hợp lệ" };
        if (!(item in s.shop)) return { status: "2", message: "Vật phẩm này không bán" };
        const gia = this.price(s, item, n);
        if (method === "XemGiaMua") return { status: "0", message: "", gia: `${gia} kim cương` };
        s.boughtToday += n;
        s.items[item] = (s.items[item] || 0) + n;
        return { status: "0", message: "", soitem: s.items[item] };
      }
      case "GetNhiemVu":
        return { status: "0", message: "", allNhiemvu: s.tasks.map((t) => ({ ...t, dalam: String(t.dalam), maxnhiemvu: String(t.maxnhiemvu) })) };
      case "GetDiemDanh":
        return this.checkIn(s);
      case "DiemDanhEvent":
        if (!s.diemdanh) return { status: "2", message: "Hôm nay bạn đã điểm danh rồi" };
        s.diemdanh = false;
        s.landiemdanh += 1;
        return this.checkIn(s);
      case "NhanQuaDiemDanh": {
        const vitri = /^[0-3]$/.test(text(data.vitri)) ? Number(data.vitri) : -1;
        if (vitri < 0 || this.rows(s)[vitri] !== "duocnhan") return { status: "2", message: "Chưa thể nhận quà này" };
        s.claimed.add(vitri);
        s.manh.ManhBi = (s.manh.ManhBi || 0) + s.rewards[vitri];
        return { ...this.checkIn(s, `Nhận được ${s.rewards[vitri]} Mảnh bí ẩn`), dataupdate: { manh: { ...s.manh } } };
      }
      case "Getitem": {
        const asked = Array.isArray(data.item) ? data.item.map(text) : [];
        return { status: "0", message: "", allitem: Object.fromEntries(asked.map((n) => [n, String(s.items[n] || 0)])) };
      }
      case "TangBanh":
        return { status: "2", message: "Sự kiện này không có bánh để tặng" };
      case "MenuDoiManh":
      case "MenuDoiManh2":
        return { status: "0", message: "", ManhDoi: s.goods.map(({ itemgi, nameitem, namekey }) => ({ itemgi, nameitem, namekey })) };
      case "XemManhDoi":
      case "XemManhDoi2": {
        const good = s.goods.find((g) => g.namekey === text(data.namemanh));
        if (!good) return { status: "2", message: "Không có vật phẩm này" };
        const itemcan = Object.keys(good.can).map((n) => ({ nameitem: n, loaiitem: BAG_ITEMS.has(n) ? "Item" : "ItemEvent" }));
        const hienthisoitemco = Object.fromEntries(Object.entries(good.can).map(([n, need]) => [n, `${s.manh[n] || 0}/${need}`]));
        return { status: "0", manhdoi: { itemcan, thongtin: good.thongtin }, hienthisoitemco, duocdoi: this.enough(s, good) };
      }
      default: { // DoiQua, DoiQua2
        const good = s.goods.find((g) => g.namekey === text(data.namemanh));
        if (!good) return { status: "2", message: "Không có vật phẩm này" };
        if (!this.enough(s, good)) return { status: "2", message: "Không đủ mảnh để đổi" };
        for (const [n, need] of Object.entries(good.can)) s.manh[n] -= need;
        return { status: "0", message: `Đổi thành công ${good.thongtin}` };
      }
    }
  }

  // Diamonds for n more of item: each one costs a diamond more for every 100
  // already bought today.
  price(s, item, n) {
    let total = 0;
    for (let k = s.boughtToday; k < s.boughtToday + n; k++) total += s.shop[item] + Math.floor(k / 100);
    return total;
  }

  enough(s, good) {
    return Object.entries(good.can).every(([n, need]) => (s.manh[n] || 0) >= need);
  }
}

module.exports = { Events };
