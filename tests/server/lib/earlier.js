"use strict";
// The earlier event screens' state per account, in memory, over their plain
// GETs (/<action>/taikhoan/<id>/key/value...). The Lunar New Year 2023 screen
// is the first on it; the scenario's `earlierEvents.Tet2023` shapes it, else
// the defaults below.
//
//   GetDataEvent                      -> {status "ok", event}
//   MenuDoiManh                       -> {status "ok", ManhDoi [{itemgi, nameitem, namekey}]}
//   XemManhDoi {namemanh}             -> {BaoLiXi, HuyChuongDungKhi (needed, "" when not), thongtin}
//   DoiManh {namemanh}                -> {status "ok", BaoLiXi, phaohoanho, phaohoalon}: envelopes spent once
//   TrieuHoiRongEventTet {namerong}   -> {status "0", namerong}: the five parts of the bag taken,
//                                        else {status "1", thongbao}
//   NhanQuaTichLuyEvent {qua}         -> {status "ok", BaoLiXi, event}: a reached watering milestone, once
//   NhanQuaTichLuyPhao {qua}          -> {status "ok"}: a reached fireworks-gift milestone, once
//   DiemDanhEvent                     -> {status "ok", event}: today's check-in, once a day
//   NhanQuaDiemDanh {vitri}           -> {status "ok", phaohoalon, SieuThanhThuy}: a reached row, once
//   GetTopEvent {top, trang}          -> {alltop (page trang's ten rows and the next one), nhatki,
//                                        duoctangphao, quaphaohoa}
//   XemGiaMuaBinh                     -> the price of a watering without holy water, as plain text
//   TuoiCay                           -> {status "ok", event}: one holy water taken when owned, else
//                                        the price paid; the watering count goes up by one
//   GetListFriend (after "/id/")      -> {status "ok", data {allfriend}}: the player first, then the friends
//   DotPhaoHoa {namephao, soluong, taikhoanban}
//                                     -> {status "ok", phaohoanho, phaohoalon}: "Phao1Diem" small ones
//                                        (1 point each), "Phao10Diem" big ones (10 points) given to a friend
// "event": {diemphaohoa, allNhiemvu, SieuThanhThuy, BaoLiXi, phaohoanho,
// phaohoalon, soluottuoicay, QuaTichLuy, landiemdanh, diemdanh ("True" while
// open), nhandiemdanh}. Milestone states: "danhan" claimed, "duocnhan"
// reached, "chuaduocnhan" still ahead.

const { text } = require("./util");
const { EarlierHalloween } = require("./earlier-halloween");
const { EarlierNoel } = require("./earlier-noel");
const { EarlierRongThan } = require("./earlier-rongthan");

const DEFAULTS = {
  SieuThanhThuy: 2,
  BaoLiXi: 12,
  phaohoanho: 3,
  phaohoalon: 1,
  diemphaohoa: 40,
  soluottuoicay: 120, // waterings: milestones every 50
  milestones: 5,
  claimed: [], // watering milestones claimed
  quests: [
    { namenhiemvu: "Tưới cây mai 10 lần", dalam: 3, maxnhiemvu: 10 },
    { namenhiemvu: "Đốt 5 pháo hoa", dalam: 5, maxnhiemvu: 5 },
    { namenhiemvu: "Điểm danh 3 ngày", dalam: 1, maxnhiemvu: 3 },
  ],
  landiemdanh: 6,
  diemdanh: true, // today's check-in still open
  checkInGoals: [1, 7, 14, 30],
  checkInClaimed: [],
  goods: [
    { itemgi: "itemevent", nameitem: "PhaoHoaLon", namekey: "PhaoHoaLon", thongtin: "1 pháo hoa lớn", BaoLiXi: 5 },
    { itemgi: "item", nameitem: "Vang", namekey: "Vang10K", thongtin: "10.000 vàng", BaoLiXi: 3, HuyChuongDungKhi: 0 },
    { itemgi: "rong", nameitem: "RongLua", namekey: "RongLua", thongtin: "Rồng Lửa 1 sao", BaoLiXi: 20 },
  ],
  top: [
    { idobject: "p1", Name: "Hằng Nga", Toc: "Lua", diemphaohoa: 320 },
    { idobject: "p2", Name: "Bạn Thử", Toc: "Bang", diemphaohoa: 150 },
  ],
  nhatki: ["Bạn Thử tặng bạn 2 pháo hoa nhỏ"],
  duoctangphao: 60,
  giftGoals: [50, 100, 150, 200],
  giftClaimed: [],
  wateringPrice: 20, // diamonds
};

const PARTS = ["DauRong", "CanhRong", "ChanRong", "ThanRong", "DuoiRong"];
const PAGE = 10;

function whole(v) {
  return /^[0-9]{1,6}$/.test(text(v)) ? Number(text(v)) : -1;
}

class Earlier {
  // data: the scenario's data; bag: the bag state (lib/bag.js), whose dragon parts a summon takes;
  // friends(account): the account's friend list, the player first ({name, idfb, objectId}).
  constructor(data, bag, friends) {
    this.data = data;
    this.bag = bag;
    this.friends = friends || ((account) => [{ name: account, idfb: account, objectId: account }]);
    this.states = new Map();
    this.halloween = new EarlierHalloween(data, bag); // the earlier Halloween screen's part of these GETs
    this.noel = new EarlierNoel(data, bag); // the earlier Christmas screen's part of these GETs
    this.rongThan = new EarlierRongThan(data, bag); // the earlier dragon-ball screen's part of these GETs
  }

  state(account) {
    if (!this.states.has(account)) {
      // the scenario's data, handed over as a function by the game (as an object by tests)
      const data = typeof this.data === "function" ? this.data() : this.data;
      const own = ((data && data.earlierEvents) || {}).Tet2023 || {};
      this.states.set(account, { ...structuredClone(DEFAULTS), ...structuredClone(own) });
    }
    return this.states.get(account);
  }

  track(s) {
    const out = [];
    for (let i = 0; i < s.milestones; i++) {
      out.push(s.claimed.includes(i) ? "danhan" : s.soluottuoicay >= 50 * (i + 1) ? "duocnhan" : "chuaduocnhan");
    }
    return out;
  }

  checkIn(s) {
    return s.checkInGoals.map((goal, i) => (s.checkInClaimed.includes(i) ? "danhan" : s.landiemdanh >= goal ? "duocnhan" : "chuanhan"));
  }

  event(s) {
    return {
      diemphaohoa: String(s.diemphaohoa),
      allNhiemvu: s.quests.map((q) => ({ namenhiemvu: q.namenhiemvu, dalam: String(q.dalam), maxnhiemvu: String(q.maxnhiemvu) })),
      SieuThanhThuy: String(s.SieuThanhThuy),
      BaoLiXi: String(s.BaoLiXi),
      phaohoanho: String(s.phaohoanho),
      phaohoalon: String(s.phaohoalon),
      soluottuoicay: s.soluottuoicay,
      QuaTichLuy: this.track(s),
      landiemdanh: s.landiemdanh,
      diemdanh: s.diemdanh ? "True" : "False",
      nhandiemdanh: this.checkIn(s),
    };
  }

  // The medals of the bag.
  medals(account) {
    const row = this.bag ? this.bag.state(account).items.get("HuyChuongDungKhi") : undefined;
    return row ? row.soluong : 0;
  }

  // The answer of a plain GET of an earlier event screen, or undefined for another action.
  plain(account, action, fields) {
    // the dragon-ball screen first: it keeps the shared claim only after its own load
    const rongThan = this.rongThan.plain(account, action, fields);
    if (rongThan !== undefined) return rongThan;
    const noel = this.noel.plain(account, action, fields);
    if (noel !== undefined) return noel;
    const halloween = this.halloween.plain(account, action, fields);
    if (halloween !== undefined) return halloween;
    const s = this.state(account);
    const good = () => s.goods.find((g) => g.namekey === text(fields.namemanh));
    switch (action) {
      case "GetDataEvent": {
        // the keys two screens share are the season's (lib/earlier-noel.js)
        const noel = this.noel.load(account);
        const event = this.noel.season() ? { ...this.event(s), ...noel.event } : { ...noel.event, ...this.event(s) };
        return { status: "ok", event, infomotuyet: noel.infomotuyet, ...this.halloween.load(account) };
      }
      case "MenuDoiManh":
        return { status: "ok", ManhDoi: s.goods.map((g) => ({ itemgi: g.itemgi, nameitem: g.nameitem, namekey: g.namekey })) };
      case "XemManhDoi": {
        const g = good();
        if (!g) return { thongtin: "Không có món quà này" };
        const need = (v) => (v === undefined ? "" : String(v));
        return { BaoLiXi: need(g.BaoLiXi), HuyChuongDungKhi: need(g.HuyChuongDungKhi), thongtin: g.thongtin };
      }
      case "DoiManh": {
        const g = good();
        if (!g) return { status: "Không có món quà này" };
        if (s.BaoLiXi < (g.BaoLiXi || 0)) return { status: "Không đủ Bao Lì Xì" };
        if (this.medals(account) < (g.HuyChuongDungKhi || 0)) return { status: "Không đủ Huy Chương Dũng Khí" };
        s.BaoLiXi -= g.BaoLiXi || 0;
        if (g.namekey === "PhaoHoaLon") s.phaohoalon += 1;
        return { status: "ok", BaoLiXi: String(s.BaoLiXi), phaohoanho: String(s.phaohoanho), phaohoalon: String(s.phaohoalon) };
      }
      case "TrieuHoiRongEventTet": {
        const suffix = { vang: "Vang", bac: "Bac" }[text(fields.namerong)];
        if (!suffix) return { status: "1", thongbao: "Không có rồng này" };
        const items = this.bag ? this.bag.state(account).items : new Map();
        if (!PARTS.every((p) => (items.get(p + suffix) || { soluong: 0 }).soluong >= 1)) {
          return { status: "1", thongbao: "Chưa đủ 5 mảnh rồng" };
        }
        for (const p of PARTS) this.bag.take(account, p + suffix);
        return { status: "0", namerong: "Rong" + suffix + "1" };
      }
      case "NhanQuaTichLuyEvent": {
        const i = whole(fields.qua);
        if (i < 0 || i >= s.milestones || this.track(s)[i] !== "duocnhan") return { status: "Chưa đạt mốc này" };
        s.claimed.push(i);
        s.BaoLiXi += 5;
        return { status: "ok", BaoLiXi: String(s.BaoLiXi), event: this.event(s) };
      }
      case "NhanQuaTichLuyPhao": {
        const i = whole(fields.qua);
        if (i < 0 || i >= s.giftGoals.length || s.giftClaimed.includes(i) || s.duoctangphao < s.giftGoals[i]) {
          return { status: "Chưa đạt mốc này" };
        }
        s.giftClaimed.push(i);
        return { status: "ok" };
      }
      case "DiemDanhEvent":
        if (!s.diemdanh) return { status: "Hôm nay bạn đã điểm danh" };
        s.diemdanh = false;
        s.landiemdanh += 1;
        return { status: "ok", event: this.event(s) };
      case "NhanQuaDiemDanh": {
        const i = whole(fields.vitri);
        if (i < 0 || i >= s.checkInGoals.length || this.checkIn(s)[i] !== "duocnhan") return { status: "Chưa nhận được quà này" };
        s.checkInClaimed.push(i);
        if (i % 2 === 0) s.SieuThanhThuy += 1;
        else s.phaohoalon += 1;
        return { status: "ok", phaohoalon: String(s.phaohoalon), SieuThanhThuy: String(s.SieuThanhThuy) };
      }
      case "GetTopEvent": {
        const page = Math.max(1, whole(fields.trang));
        const rows = [...s.top].sort((a, b) => b.diemphaohoa - a.diemphaohoa);
        const gifts = s.giftGoals.map((goal, i) => (s.giftClaimed.includes(i) ? "danhan" : s.duoctangphao >= goal ? "duocnhan" : "chuaduocnhan"));
        return {
          alltop: rows.slice((page - 1) * PAGE, page * PAGE + 1),
          nhatki: s.nhatki,
          duoctangphao: String(s.duoctangphao),
          quaphaohoa: gifts,
        };
      }
      case "XemGiaMuaBinh":
        return `Bạn không có Siêu Thánh Thủy. Tưới cây mai mất ${s.wateringPrice} kim cương?`;
      case "TuoiCay":
        if (s.SieuThanhThuy > 0) s.SieuThanhThuy -= 1;
        s.soluottuoicay += 1;
        return { status: "ok", event: this.event(s) };
      case "GetListFriend":
        return { status: "ok", data: { allfriend: this.friends(account) } };
      case "DotPhaoHoa": {
        const kind = { Phao1Diem: ["phaohoanho", 1], Phao10Diem: ["phaohoalon", 10] }[text(fields.namephao)];
        const n = whole(fields.soluong);
        const friend = this.friends(account).slice(1).find((f) => f.idfb === text(fields.taikhoanban));
        if (!kind) return { status: "Không có loại pháo này" };
        if (n <= 0 || n > s[kind[0]]) return { status: "Không đủ pháo hoa" };
        if (!friend) return { status: "Không tìm thấy bạn bè này" };
        s[kind[0]] -= n;
        s.diemphaohoa += n * kind[1];
        s.nhatki.push(`Bạn tặng ${friend.name} ${n} pháo hoa`);
        return { status: "ok", phaohoanho: String(s.phaohoanho), phaohoalon: String(s.phaohoalon) };
      }
      default:
        return undefined;
    }
  }
}

module.exports = { Earlier };
