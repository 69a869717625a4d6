"use strict";
// The mid-autumn 2023 event (class "EventTrungThu2023") per account in
// memory: the catch game's record, the mooncakes of phase one and their
// milestone track, quick-play tickets and diamonds, and the moon dragon.
// The check-in and the quest list of the class ("GetNhiemVu", which the
// Christmas 2023 and Lunar New Year 2024 screens ask too) stay with
// events.js; this area answers, after it:
//   EventTrungThu2023/GetData: {status "0", allMocDiemGD1, data: {KyLuc,
//     QuaTichLuyGD1, BanhTrungThu, nhannguyetlong}}.
//   EventTrungThu2023/XnChoiNhanh {itemdung "Ve" | "Kc"}: a game's result
//     without playing, for one ticket or 20 diamonds: "info" and the track
//     (QuaTichLuyGD1, allMocDiemGD1, BanhTrungThu) at the top level.
//   EventTrungThu2023/NhanQuaTichLuyGd1 {mocqua}: claims a reached milestone.
//   EventTrungThu2023/SendKQ {Diem, allitemnhan?}: a played catch game: one
//     mooncake per 10 points, the record raised, the haul kept; "info" and
//     the track at the top level. A score that is not a whole number is refused.
//   EventTrungThu2023/GetDataGD2, ThapLongDen {solanquay}, NhanQuaTichLuyGd2
//     {mocqua}, XemBXH {top, trang}, NhanQuaTichLuyBXH {mocqua}, Getitem
//     {item}, TangBanh {taikhoanban, tenban, soluong, namephao}: the
//     lantern-lighting panel, the gift ranking and the cake gifting of the
//     mid-autumn 2024 area (lib/trungthu-gd2.js) on this account's own
//     phase-two state; a gift here succeeds with status "ok" and a refusal
//     carries its text as the status.
//   EventTrungThu2023/MenuDoiManh, XemManhDoi {namemanh}, DoiQua {namemanh}:
//     this event's exchange: requirements {nameitem, loaiitem "ItemEvent" |
//     "ItemNgoc" | "Item", soluong}, the event items held at the top level
//     (the client counts gems and bag items itself); an exchange spends
//     mooncakes held (gathered minus spent), moon stones, the login bag's
//     gems and items, and answers the moon stones left ("DaMatTrang").
// The scenario's `trungThu2023` replaces the defaults below.

const { text, kept } = require("./util");
const { TrungThuGd2 } = require("./trungthu-gd2");

const CLASS = "EventTrungThu2023";
const DEFAULTS = {
  KyLuc: 1250,
  BanhTrungThu: 12,
  nhannguyetlong: false,
  ve: 1, // quick-play tickets
  KimCuong: 100,
  claimed: [],
  items: {},
  banhDaDoi: 0, // mooncakes spent in the exchange
  spent: {}, // login-bag gems and items spent in the exchange
};
const GD2_METHODS = ["GetDataGD2", "ThapLongDen", "NhanQuaTichLuyGd2", "XemBXH", "NhanQuaTichLuyBXH", "Getitem",
  "TangBanh"];
const EXCHANGES = [
  { namekey: "DoiLongDenGiay", itemgi: "itemevent", nameitem: "LongDenGiay", thongtin: "Đổi 5 Lồng Đèn Giấy",
    itemcan: [["BanhTrungThu", "ItemEvent", 10], ["HoaCuc", "Item", 5]], gives: ["LongDenGiay", 5] },
  { namekey: "DoiHopBanh", itemgi: "itemevent", nameitem: "HopBanhTrungThuThuongHang",
    thongtin: "Đổi 1 Hộp Bánh Trung Thu Thượng Hạng",
    itemcan: [["DaMatTrang", "ItemEvent", 3], ["ngocdo", "ItemNgoc", 2], ["HoaHong", "Item", 5]],
    gives: ["HopBanhTrungThuThuongHang", 1] },
];
const MOC = [10, 30, 60, 100, 150];
const QUICK_CAKES = 5; // mooncakes of a quick play
const QUICK_DIAMONDS = 20;
const POINTS_PER_CAKE = 10;
const MAX_SCORE = 100000; // far above what 95 s of catching can reach

class TrungThu2023 {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
    // The lighting panel keeps its running state on this area's own state.
    this.gd2 = new TrungThuGd2({ state: (account) => this.state(account), name: (account) => account,
      data: () => ({ trungThu2024: { gd2: (this.data().trungThu2023 || {}).gd2 }, friends: this.data().friends }) });
  }

  state(account) {
    return kept(this.states, account, () => structuredClone({ ...DEFAULTS, ...(this.data().trungThu2023 || {}) }));
  }

  track(s) {
    return {
      QuaTichLuyGD1: MOC.map((t, i) => (s.claimed.includes(i) ? "danhan" : s.BanhTrungThu >= t ? "duocnhan" : "chuaduocnhan")),
      allMocDiemGD1: MOC,
      BanhTrungThu: s.BanhTrungThu,
    };
  }

  // An answer when `name` is one of this class's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    if (cls !== CLASS) return null;
    const s = this.state(account);
    const q = data || {};
    const ok = (more) => ({ status: "0", message: "", ...more });
    const no = (message) => ({ status: "2", message });
    if (GD2_METHODS.includes(method)) {
      const a = this.gd2.request(account, method, q);
      if (method !== "TangBanh") return a;
      return a.status === "0" ? { ...a, status: "ok" } : { status: a.message };
    }
    switch (method) {
      case "GetData": {
        const { QuaTichLuyGD1, allMocDiemGD1, BanhTrungThu } = this.track(s);
        return ok({ allMocDiemGD1, data: { KyLuc: String(s.KyLuc), QuaTichLuyGD1, BanhTrungThu,
          nhannguyetlong: s.nhannguyetlong } });
      }
      case "XnChoiNhanh": {
        const pay = text(q.itemdung);
        if (pay === "Ve") {
          if (s.ve < 1) return no("Bạn không còn vé chơi nhanh");
          s.ve -= 1;
        } else if (pay === "Kc") {
          if (s.KimCuong < QUICK_DIAMONDS) return no("Không đủ kim cương");
          s.KimCuong -= QUICK_DIAMONDS;
        } else {
          return no("Cách trả không hợp lệ");
        }
        s.BanhTrungThu += QUICK_CAKES;
        return ok({ info: `Bạn nhận được ${QUICK_CAKES} Bánh Trung Thu`, ...this.track(s) });
      }
      case "SendKQ": {
        const t = text(q.Diem);
        const diem = /^[0-9]{1,6}$/.test(t) ? Number(t) : -1;
        if (!(diem >= 0 && diem <= MAX_SCORE)) return no("Kết quả không hợp lệ");
        const cakes = Math.floor(diem / POINTS_PER_CAKE);
        s.BanhTrungThu += cakes;
        s.KyLuc = Math.max(Number(s.KyLuc) || 0, diem);
        const haul = q.allitemnhan && typeof q.allitemnhan === "object" ? q.allitemnhan : {};
        for (const [name, amount] of Object.entries(haul)) {
          const n = /^[0-9]{1,7}$/.test(text(amount)) ? Number(text(amount)) : 0;
          s.items[name] = (s.items[name] || 0) + n;
        }
        return ok({ info: `Bạn đạt ${diem} điểm, nhận được ${cakes} Bánh Trung Thu`, ...this.track(s) });
      }
      case "NhanQuaTichLuyGd1": {
        const t = text(q.mocqua);
        const k = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
        if (!(k >= 0 && k < MOC.length) || s.BanhTrungThu < MOC[k] || s.claimed.includes(k)) {
          return no("Chưa đủ điều kiện nhận mốc này");
        }
        s.claimed.push(k);
        return ok(this.track(s));
      }
      case "MenuDoiManh":
        return ok({ ManhDoi: EXCHANGES.map(({ itemgi, nameitem, namekey }) => ({ itemgi, nameitem, namekey })) });
      case "XemManhDoi":
      case "DoiQua": {
        const e = EXCHANGES.find((x) => x.namekey === text(q.namemanh));
        if (!e) return no("Không có món đổi này");
        const g = this.gd2.state(account).gd2;
        if (method === "XemManhDoi") {
          const held = Object.fromEntries(e.itemcan.filter(([, kind]) => kind === "ItemEvent")
            .map(([n]) => [n, String(this.has(account, s, g, n, "ItemEvent"))]));
          return ok({ ...held, manhdoi: { thongtin: e.thongtin,
            itemcan: e.itemcan.map(([nameitem, loaiitem, c]) => ({ nameitem, loaiitem, soluong: String(c) })) } });
        }
        if (!e.itemcan.every(([n, kind, c]) => this.has(account, s, g, n, kind) >= c)) return no("Không đủ vật phẩm để đổi");
        for (const [n, kind, c] of e.itemcan) {
          if (n === "BanhTrungThu") s.banhDaDoi += c;
          else if (n === "DaMatTrang") g.DaMatTrang -= c;
          else s.spent[`${kind}/${n}`] = (s.spent[`${kind}/${n}`] || 0) + c;
        }
        const [name, n] = e.gives;
        if (name === "LongDenGiay") g.LongDenGiay += n;
        else g.gifts[name] += n;
        return ok({ message: `Đổi thành công ${e.thongtin.replace(/^Đổi /, "")}`, DaMatTrang: String(g.DaMatTrang) });
      }
      default:
        return null;
    }
  }

  // What the account holds of a requirement: mooncakes gathered and not
  // spent, moon stones, or the login bag's gems and items less those spent.
  has(account, s, g, name, kind) {
    if (name === "BanhTrungThu") return s.BanhTrungThu - s.banhDaDoi;
    if (name === "DaMatTrang") return g.DaMatTrang;
    const item = (this.data().loginSnapshot || {}).item || {};
    const rows = kind === "ItemNgoc" ? (item.itemngoc || []).map((r) => [r.namengoc, r.soluong])
      : (item.itemthuong || []).map((r) => [r.name, r.soluong]);
    const own = rows.filter(([n]) => n === name).reduce((sum, [, c]) => sum + (Number(c) || 0), 0);
    return own - (s.spent[`${kind}/${name}`] || 0);
  }
}

module.exports = { TrungThu2023, CLASS };
