"use strict";
// The Christmas 2023 journey (class "EventNoel2023") per account in memory:
// the lap number, the stations of the map and their states, the current
// station and whether the lap reward may be claimed. The check-in, the shard
// exchange and the task list ("EventTrungThu2023"/"GetNhiemVu") stay with
// events.js; this area answers, after it:
//   EventNoel2023/GetData: the opening answer {time, data: {luotquavong,
//     tongsolancheckin, XuThamHiem, mocnhiemvu, infomocnv, odanglam,
//     batdaunhiemvu, sec, duocquavong, ngaydangnhap}}.
//   EventNoel2023/QuaVong: a finished lap's reward (status "ok"): the next
//     lap on a fresh map, {luotquavong, tongsolancheckin, mocnhiemvu, time};
//     before the lap is finished the refusal's status is the player's text.
//   EventNoel2023/ThucHienNv {key}: a task of the current station: "Item"
//     (done with bag items, {message, info}), "Rong" (dragons wanted,
//     {soluongyeucau, RongYeuCau}) or "1" with the refusal's {message}.
//   EventNoel2023/XacNhanRong {allrong ("id*id*"), nhiemvu}: the dragons
//     handed over for a "Rong" task: "ok" {nhiemvu, info} when enough.
//   EventNoel2023/BatDauNhiemVu: the journey starts once every task is done:
//     "ok" {timeSec, XuThamHiem}; it lasts the scenario's `journeySec`.
//   EventNoel2023/HoanThanhNhiemVu: a journey whose time is up: the station
//     done, "ok" {vitri, quatang, duocquavong, luotquavong, tongsolancheckin,
//     infomocnv}.
//   EventNoel2023/XemQua {vitri}: a station's gift box "ok" {thongtin, qua,
//     duocnhan ("true" for the next station to go to)}.
//   EventNoel2023/NhanNV {vitri}: that station accepted: "ok" {mocnhiemvu, time}.
//   EventNoel2023/GetBinhNangLuong: the energy bottles "ok" {max,
//     BinhNangLuongCap1, BinhNangLuongCap2, GiamThoiGian (minutes taken off
//     this journey)}.
//   EventNoel2023/SuDungBinhNangLuong {BinhNangLuongCap1, BinhNangLuongCap2}:
//     bottles used: "ok" {timeCong (minutes), time}; a level-1 bottle takes 1
//     minute off the running journey, a level-2 bottle 2.
//   EventNoel2023/GetDataGiaoDienCayThong: the tree {TraiChau, HopQuaGiangSinh,
//     QuaTichLuyGD2, allMocDiemGD2, solantrangtricaythong, YeuCau}.
//   EventNoel2023/TrangTriCayThong {solanquay "1" | "10"}: decorations paid
//     with baubles, or diamonds each without enough; the tree again with
//     "allqua" (a gift box and gold per decoration).
//   EventNoel2023/NhanQuaTichLuyGd2 {mocqua}: a reached decoration milestone
//     pays 2 gift boxes once; the tree again.
//   EventNoel2023/MenuDoiManh, XemManhDoi {namemanh}, DoiQua {namemanh}: the
//     event's shard exchange, paid with gift boxes; the exchange answers the
//     boxes left. (They take over the shared exchange of lib/events.js.)
//   EventNoel2023/GetGiaoDienThangSaoTuanLong: the star-up rewards' states
//     (quathangsaotuanlong); NhanQuaNhanTuanLong {vitri}: a claimable one.
//   EventNoel2023/XemBXH {top, trang}: the card-giving ranking, page trang's
//     ten rows and the next one as the cursor, the player among the rivals.
// These answer "status" "0"; their refusals carry a "message" (the ranking's
// its text as the status). The journey's refusals carry the player's text as
// their status.
// The scenario's `noel2023` shapes the state.

const { kept } = require("./util");

const CLASS = "EventNoel2023";
const METHODS = ["GetData", "QuaVong", "ThucHienNv", "XacNhanRong", "BatDauNhiemVu", "HoanThanhNhiemVu",
  "XemQua", "NhanNV", "GetBinhNangLuong", "SuDungBinhNangLuong"];
const TREE_METHODS = ["GetDataGiaoDienCayThong", "TrangTriCayThong", "NhanQuaTichLuyGd2", "MenuDoiManh", "XemManhDoi",
  "DoiQua", "GetGiaoDienThangSaoTuanLong", "NhanQuaNhanTuanLong", "XemBXH"];
// The tree's own requests carry its host's class (any event screen's).
const HOSTED_TREE_METHODS = ["TrangTriCayThong", "GetGiaoDienThangSaoTuanLong", "NhanQuaNhanTuanLong"];
const TREE_DIAMONDS = 20;
const TOP_PAGE = 10;
// Twelve rivals, so that the ranking has a second page (two share a score).
const RIVALS = ["Ông Già Tuyết", "Tuần Lộc", "Bạch Tuyết", "Người Tuyết", "Chuông Bạc", "Sao Băng", "Tất Đỏ",
  "Kẹo Gậy", "Bánh Gừng", "Nến Thơm", "Quả Châu", "Vòng Nguyệt Quế"]
  .map((Name, i) => ({ idobject: `r${i + 1}`, idfb: `r${i + 1}`, Name, diem: 300 - 20 * i - (i === 10 ? 20 : 0) }));
// The exchange: goods, what they cost in gift boxes, and the baubles they give.
const TREE_GOODS = [
  { itemgi: "itemevent", nameitem: "TraiChau", namekey: "TraiChau5", thongtin: "5 Trái châu", can: 2, traichau: 5 },
  { itemgi: "rong", nameitem: "RongLua", namekey: "RongLua", thongtin: "Rồng Lửa 1 sao", can: 10, traichau: 0 },
];
const TREE = {
  traichau: 12,
  hopqua: 3,
  kimcuong: 1000,
  solan: 8,
  moc: [10, 30, 60, 100, 200],
  claimed: [],
  sao: ["danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"],
  diem: 150,
};
const STATIONS = 8;
const JOURNEY = "Thời gian: 8 giờ";

const DEFAULTS = {
  luotquavong: 1,
  tongsolancheckin: 6,
  xu: 40,
  tree: TREE,
  // the demo's first lap is done: every station reached, the lap reward waiting
  stations: Array(STATIONS).fill("dalam"),
  odanglam: STATIONS,
  ngaydangnhap: 6,
  journeySec: 2,
  bottles: { cap1: 3, cap2: 2 },
  maxBottles: 3,
};

// Every station's tasks: bag items, then dragons of one kind.
const TASKS = [
  { key: "ThuHoachVang", kind: "Item", tiendo: "Thu hoạch 1000 vàng (0/1000)", info: "Thu hoạch 1000 vàng (1000/1000)" },
  { key: "GiaoRongLua", kind: "Rong", rong: "RongLua", soluong: 1, tiendo: "Giao 1 Rồng Lửa (0/1)",
    info: "Giao 1 Rồng Lửa (1/1)" },
];
// A completed station's gifts, and what a station's gift box shows.
const GIFTS = [{ loaiitem: "Item", nameitem: "Vang" }, { loaiitem: "ItemEvent", nameitem: "XuThamHiem" },
  { loaiitem: "ItemRong", nameitem: "RongLua" }];
const BOX = [{ loaiitem: "Item", nameitem: "Vang", soluong: "1000" },
  { loaiitem: "ItemEvent", nameitem: "XuThamHiem", soluong: "10" }, { loaiitem: "ItemRong", nameitem: "RongLua", sao: "1" }];
const STATION_COINS = 10;

// The tasks of the current station ("mocnhiemvu"): none once the lap is done
// or while the next station is being chosen.
function tasks(s) {
  if (Noel.lapDone(s) || Noel.choosing(s)) return [];
  return TASKS.map((t) => (s.done.includes(t.key)
    ? { key: t.key, tiendo: t.info, xong: "daxong" } : { key: t.key, tiendo: t.tiendo, xong: "chuaxong" }));
}

// A whole number written as text or a number, else NaN.
function whole(v) {
  const t = String(v ?? "");
  return /^\d+$/.test(t) ? Number(t) : NaN;
}

class Noel {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account) {
    return kept(this.states, account, () => ({
      ...structuredClone({ ...DEFAULTS, ...(this.data().noel2023 || {}) }),
      done: [], // the current station's tasks done
      endsAt: null, // when the running journey ends (ms)
      reduced: 0, // minutes taken off the running journey
      used: 0, // bottles used on it
    }));
  }

  static lapDone(s) {
    return s.stations.every((st) => st === "dalam");
  }

  // The current station is done and the next one is not accepted yet.
  static choosing(s) {
    return s.stations[s.odanglam - 1] === "dalam";
  }

  static left(s) {
    return s.endsAt === null ? 0 : Math.max(0, (s.endsAt - Date.now()) / 1000);
  }

  static timeText(s) {
    return s.reduced > 0 ? `${JOURNEY} (giảm ${s.reduced} phút)` : JOURNEY;
  }

  // The station the player may accept next: the one after the current.
  static next(s) {
    return Noel.choosing(s) && s.odanglam < s.stations.length ? s.odanglam : -1;
  }

  // An answer when `name` is one of this event's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    const hosted = cls.startsWith("Event") && HOSTED_TREE_METHODS.includes(method);
    if (!hosted && (cls !== CLASS || !(METHODS.includes(method) || TREE_METHODS.includes(method)))) return null;
    const s = this.state(account);
    if (TREE_METHODS.includes(method)) return Noel.tree(s.tree, method, data || {});
    if (method === "GetData") {
      return { status: "0", message: "", time: JOURNEY, data: {
        luotquavong: s.luotquavong,
        tongsolancheckin: String(s.tongsolancheckin),
        XuThamHiem: String(s.xu),
        mocnhiemvu: tasks(s),
        infomocnv: [...s.stations],
        odanglam: String(s.odanglam),
        batdaunhiemvu: s.endsAt !== null,
        sec: String(Noel.left(s)),
        duocquavong: Noel.lapDone(s),
        ngaydangnhap: String(s.ngaydangnhap),
      } };
    }
    if (method !== "QuaVong") return this.journey(s, method, data || {});
    if (!Noel.lapDone(s)) return { status: "Bạn chưa hoàn thành vòng này!" };
    s.luotquavong += 1;
    s.stations = ["chualam", ...Array(STATIONS - 1).fill("chuaduoclam")];
    s.odanglam = 1;
    s.done = [];
    return { status: "ok", luotquavong: s.luotquavong, tongsolancheckin: String(s.tongsolancheckin),
      mocnhiemvu: tasks(s), time: JOURNEY };
  }

  journey(s, method, data) {
    const task = TASKS.find((t) => t.key === data.key || t.key === data.nhiemvu);
    switch (method) {
      case "ThucHienNv": {
        if (!task || tasks(s).length === 0) return { status: "1", message: "Không có nhiệm vụ này!" };
        if (s.done.includes(task.key)) return { status: "1", message: "Nhiệm vụ đã hoàn thành!" };
        if (task.kind === "Rong") return { status: "Rong", soluongyeucau: String(task.soluong), RongYeuCau: task.rong };
        s.done.push(task.key);
        return { status: "Item", message: "Đã nộp vật phẩm!", info: task.info };
      }
      case "XacNhanRong": {
        if (!task || task.kind !== "Rong" || tasks(s).length === 0) return { status: "Không có nhiệm vụ này!" };
        if (s.done.includes(task.key)) return { status: "Nhiệm vụ đã hoàn thành!" };
        const ids = String(data.allrong ?? "").split("*").filter(Boolean);
        if (new Set(ids).size < task.soluong) return { status: "Chưa chọn đủ rồng!" };
        s.done.push(task.key);
        return { status: "ok", nhiemvu: task.key, info: task.info };
      }
      case "BatDauNhiemVu": {
        if (s.endsAt !== null) return { status: "Hành trình đang diễn ra!" };
        const open = tasks(s);
        if (open.length === 0 || open.some((t) => t.xong !== "daxong")) return { status: "Bạn chưa hoàn thành nhiệm vụ!" };
        s.endsAt = Date.now() + s.journeySec * 1000;
        s.reduced = 0;
        s.used = 0;
        return { status: "ok", timeSec: String(s.journeySec), XuThamHiem: String(s.xu) };
      }
      case "HoanThanhNhiemVu": {
        if (s.endsAt === null) return { status: "Bạn chưa bắt đầu hành trình!" };
        if (Noel.left(s) > 0) return { status: "Hành trình chưa kết thúc!" };
        const at = s.odanglam - 1;
        s.stations[at] = "dalam";
        if (at + 1 < s.stations.length) s.stations[at + 1] = "chualam";
        s.endsAt = null;
        s.done = [];
        s.xu += STATION_COINS;
        return { status: "ok", vitri: String(at), quatang: structuredClone(GIFTS), duocquavong: Noel.lapDone(s),
          luotquavong: s.luotquavong, tongsolancheckin: String(s.tongsolancheckin), infomocnv: [...s.stations] };
      }
      case "XemQua":
      case "NhanNV": {
        const v = whole(data.vitri);
        if (!(v < s.stations.length)) return { status: "Không có điểm đến này!" };
        if (method === "XemQua") {
          return { status: "ok", thongtin: `Điểm đến thứ ${v + 1}`, qua: structuredClone(BOX),
            duocnhan: String(v === Noel.next(s)) };
        }
        if (v !== Noel.next(s)) return { status: "Chưa thể đến điểm đến này!" };
        s.odanglam = v + 1;
        s.stations[v] = "danglam";
        s.done = [];
        return { status: "ok", mocnhiemvu: tasks(s), time: JOURNEY };
      }
      case "GetBinhNangLuong":
        return { status: "ok", max: String(s.maxBottles), BinhNangLuongCap1: String(s.bottles.cap1),
          BinhNangLuongCap2: String(s.bottles.cap2), GiamThoiGian: String(s.reduced) };
      default: {
        // SuDungBinhNangLuong
        const a = whole(data.BinhNangLuongCap1), b = whole(data.BinhNangLuongCap2);
        if (Number.isNaN(a) || Number.isNaN(b) || a + b === 0) return { status: "Chọn số lượng phù hợp!" };
        if (s.endsAt === null) return { status: "Bạn chưa bắt đầu hành trình!" };
        if (a > s.bottles.cap1 || b > s.bottles.cap2) return { status: "Không đủ bình năng lượng!" };
        if (s.used + a + b > s.maxBottles) return { status: "Vượt quá số bình được dùng!" };
        s.bottles.cap1 -= a;
        s.bottles.cap2 -= b;
        s.used += a + b;
        const minutes = a + 2 * b;
        s.reduced += minutes;
        s.endsAt -= minutes * 60000;
        return { status: "ok", timeCong: String(minutes), time: Noel.timeText(s) };
      }
    }
  }
}

// The tree's answer: counters, milestones and costs.
function treeAnswer(t) {
  const cost = (n) => (t.traichau >= n ? { name: "TraiChau", soluong: String(n) }
    : { name: "KimCuong", soluong: String(n * TREE_DIAMONDS) });
  return { status: "0", message: "", TraiChau: String(t.traichau), HopQuaGiangSinh: String(t.hopqua),
    QuaTichLuyGD2: t.moc.map((m, j) => (t.claimed.includes(j) ? "danhan" : t.solan >= m ? "duocnhan" : "chuaduocnhan")),
    allMocDiemGD2: [...t.moc], solantrangtricaythong: t.solan, YeuCau: { yeucauX1: cost(1), yeucauX10: cost(10) } };
}

Noel.tree = (t, method, d) => {
  const good = TREE_GOODS.find((g) => g.namekey === String(d.namemanh ?? ""));
  switch (method) {
    case "GetDataGiaoDienCayThong":
      return treeAnswer(t);
    case "TrangTriCayThong": {
      const n = { 1: 1, 10: 10 }[String(d.solanquay ?? "")];
      if (!n) return { status: "2", message: "Số lần trang trí không hợp lệ" };
      if (t.traichau >= n) t.traichau -= n;
      else if (t.kimcuong >= n * TREE_DIAMONDS) t.kimcuong -= n * TREE_DIAMONDS;
      else return { status: "2", message: "Không đủ Kim Cương" };
      t.solan += n;
      t.hopqua += n;
      return { ...treeAnswer(t), allqua: [
        { loaiitem: "ItemEvent", nameitem: "HopQuaGiangSinh", txtsoluong: String(n), tuchat: "tuchat2" },
        { loaiitem: "Item", nameitem: "Vang", txtsoluong: String(1000 * n), tuchat: "tuchat1" }] };
    }
    case "NhanQuaTichLuyGd2": {
      const j = whole(d.mocqua);
      if (!(j < t.moc.length) || t.claimed.includes(j) || t.solan < t.moc[j]) {
        return { status: "2", message: "Chưa thể nhận mốc này" };
      }
      t.claimed.push(j);
      t.hopqua += 2;
      return treeAnswer(t);
    }
    case "MenuDoiManh":
      return { status: "0", message: "", ManhDoi: TREE_GOODS.map(({ itemgi, nameitem, namekey }) => ({ itemgi, nameitem, namekey })) };
    case "XemManhDoi":
      if (!good) return { status: "2", message: "Không có vật phẩm này" };
      return { status: "0", manhdoi: { itemcan: [{ nameitem: "HopQuaGiangSinh", loaiitem: "ItemEvent" }], thongtin: good.thongtin },
        hienthisoitemco: { HopQuaGiangSinh: `${t.hopqua}/${good.can}` }, duocdoi: t.hopqua >= good.can };
    case "DoiQua":
      if (!good) return { status: "2", message: "Không có vật phẩm này" };
      if (t.hopqua < good.can) return { status: "2", message: "Không đủ Hộp quà Giáng sinh" };
      t.hopqua -= good.can;
      t.traichau += good.traichau;
      return { status: "0", message: `Đổi thành công ${good.thongtin}`, HopQuaGiangSinh: String(t.hopqua) };
    case "GetGiaoDienThangSaoTuanLong":
      return { status: "0", message: "", quathangsaotuanlong: [...t.sao] };
    case "NhanQuaNhanTuanLong": {
      const v = whole(d.vitri);
      if (t.sao[v] !== "duocnhan") return { status: "2", message: "Chưa thể nhận quà này" };
      t.sao[v] = "danhan";
      return { status: "0", message: "" };
    }
    default: { // XemBXH
      const page = whole(d.trang) >= 1 ? whole(d.trang) : NaN;
      if (Number.isNaN(page)) return { status: "Trang không hợp lệ" };
      const rows = [...RIVALS, { idobject: "ban", idfb: "ban", Name: "Bạn", diem: t.diem }]
        .sort((a, b) => b.diem - a.diem)
        .map(({ diem, ...row }) => ({ ...row, diemtangthiep: String(diem) }));
      return { status: "0", message: "", alltop: rows.slice((page - 1) * TOP_PAGE, page * TOP_PAGE + 1) };
    }
  }
};

Noel.CLASS = CLASS;
Noel.METHODS = [...METHODS, ...TREE_METHODS];

module.exports = { Noel, STATIONS };
