"use strict";
// The sub-screens that event screens host: the treasure seal, the blessing
// and the pearl stage, per account and event class in memory (the host's
// class: any class starting with "Event"). The scenario's `hosted`
// ({Class: {...}}) shapes one, every other class starts from the defaults.
//   Class/GetGiaoDienPhongAn: the seal {GiaoDienPhongAn {DanhSachKhoBau,
//     itemkhoa, allitemCongHien [3], lanGiaiPhongAn}, yeucaungoctraiKhoBau,
//     tylePhongAn, NgocTraiVang, ManhNgocTrai}.
//   Class/KhoaItemPhongAn {nameitem}: locks a seal treasure (by "nameitem")
//     or a blessing treasure (by "namekey"); one target each at a time.
//   Class/CongHienPhongAn: fills the next slot with the locked treasure's
//     gold pearls; the rate is slots x 10 x the attempt number.
//   Class/GiaiPhongAn: a rate of 50 or more unseals ("0": the treasure
//     taken once more, attempt 1 again); less fails ("2": the next attempt,
//     a pearl shard per filled slot). Both empty the slots.
//   Class/GetGiaoDienChucPhuc: the blessing {GiaoDienChucPhuc
//     {DanhSachKhoBau, itemkhoa, dachucphuc}, yeucauChucPhuc, traitimphale}.
//   Class/ChucPhuc {solanquay "1" or "5"}: a heart and 10 points each; a
//     full bar wins ("thanhcong") and frees the target.
//   Class/GetGiaoDienNgocTrai: the stage {GiaoDienNgocTrai {OQuaNgocTrai,
//     aihientai, quatichluyNgocTrai}, NgocTraiVang, NgocTrai, allMocDiem}.
//   Class/ChonNgocTrai {vitri}: opens a closed pearl for a pearl, or 200
//     diamonds without one; the stage's prizes come in a fixed order, the
//     golden pearl third.
//   Class/QuaAi: once the golden pearl is found, the next stage.
// Every answer is the state's own; nothing is random.

const { text, kept } = require("./util");

const METHODS = ["GetGiaoDienPhongAn", "KhoaItemPhongAn", "CongHienPhongAn", "GiaiPhongAn", "GetGiaoDienChucPhuc",
  "ChucPhuc", "GetGiaoDienNgocTrai", "ChonNgocTrai", "QuaAi"];

const PEARLS = 9;

const DEFAULTS = {
  // Seal treasures and the gold pearls one contribution takes.
  seal: [
    { nameitem: "Vang", nametv: "100.000 Vàng", itemgi: "item", soluong: "100K", soluongdadoi: 0, maxsoluongdoi: 3, gia: 5 },
    { nameitem: "KimCuong", nametv: "500 Kim Cương", itemgi: "item", soluong: "500", soluongdadoi: 1, maxsoluongdoi: 1, gia: 8 },
    { nameitem: "RongLua", nametv: "Rồng Lửa", itemgi: "rong", sao: 3, soluongdadoi: 0, maxsoluongdoi: 1, gia: 10 },
  ],
  // Blessing treasures by "namekey" and the points they need.
  blessing: [
    { nameitem: "Vang", namekey: "ChucPhucVang", nametv: "200.000 Vàng", itemgi: "item", soluong: "200K", soluongdadoi: 0, maxsoluongdoi: 2, diem: 30 },
    { nameitem: "ManhNgocTrai", namekey: "ChucPhucManh", nametv: "Mảnh Ngọc Trai", itemgi: "itemevent", soluong: "20", soluongdadoi: 0, maxsoluongdoi: 5, diem: 50 },
    { nameitem: "RongLua", namekey: "ChucPhucRong", nametv: "Rồng Lửa", itemgi: "rong", sao: 5, soluongdadoi: 0, maxsoluongdoi: 1, diem: 100 },
  ],
  ngocTraiVang: 30,
  manhNgocTrai: 4,
  traitimphale: 12,
  ngocTrai: 2,
  kimCuong: 1000,
  // Prizes of a stage's pearls in the order they are opened.
  prizes: [
    { namequa: "Vang", loaiitem: "Item", soluong: "5000" },
    { namequa: "ManhNgocTrai", loaiitem: "ItemEvent", soluong: "2" },
    { namequa: "NgocTraiVang", loaiitem: "ItemEvent", soluong: "1" },
    { namequa: "KimCuong", loaiitem: "Item", soluong: "10" },
  ],
  mocDiem: [2, 4, 6, 8, 10],
};

const SUCCESS_RATE = 50;

class Hosted {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account, cls) {
    return kept(this.states, `${account}/${cls}`, () => {
      const s = structuredClone({ ...DEFAULTS, ...((this.data().hosted || {})[cls] || {}) });
      Object.assign(s, { sealLock: "", slots: [false, false, false], lan: 1, blessLock: "", dachucphuc: 0 });
      s.stage = 1;
      this.newStage(s);
      return s;
    });
  }

  newStage(s) {
    s.cells = Array.from({ length: PEARLS }, () => ({ namequa: "chuamo", loaiitem: "", soluong: "" }));
    s.opened = 0;
    s.golden = false;
  }

  // An answer when `name` is one of these sub-screens' requests, else null.
  request(account, name, data = {}) {
    const i = name.indexOf("/");
    const cls = name.slice(0, i);
    const method = name.slice(i + 1);
    if (!cls.startsWith("Event") || !METHODS.includes(method)) return null;
    const s = this.state(account, cls);
    return this[method](s, data || {});
  }

  entries(list) {
    return list.map(({ gia, diem, ...entry }) => entry);
  }

  rate(s) {
    return s.slots.filter(Boolean).length * 10 * s.lan;
  }

  GetGiaoDienPhongAn(s) {
    return {
      status: "0", message: "",
      GiaoDienPhongAn: { DanhSachKhoBau: this.entries(s.seal), itemkhoa: s.sealLock, allitemCongHien: [...s.slots], lanGiaiPhongAn: s.lan },
      yeucaungoctraiKhoBau: Object.fromEntries(s.seal.map((t) => [t.nameitem, t.gia])),
      tylePhongAn: this.rate(s), NgocTraiVang: s.ngocTraiVang, ManhNgocTrai: s.manhNgocTrai,
    };
  }

  KhoaItemPhongAn(s, data) {
    const name = text(data.nameitem);
    const sealed = s.seal.find((t) => t.nameitem === name);
    const blessed = s.blessing.find((t) => t.namekey === name);
    const treasure = sealed || blessed;
    if (!treasure) return { status: "2", message: "Không có vật phẩm này" };
    if (sealed ? s.sealLock : s.blessLock) return { status: "2", message: "Bạn đã khóa một vật phẩm khác" };
    if (treasure.soluongdadoi >= treasure.maxsoluongdoi) return { status: "2", message: "Vật phẩm này đã hết lượt" };
    if (sealed) s.sealLock = name;
    else s.blessLock = name;
    return { status: "0", message: "", itemkhoa: name, tylePhongAn: this.rate(s) };
  }

  CongHienPhongAn(s) {
    const treasure = s.seal.find((t) => t.nameitem === s.sealLock);
    if (!treasure) return { status: "2", message: "Hãy khóa một kho báu trước" };
    const slot = s.slots.indexOf(false);
    if (slot < 0) return { status: "2", message: "Đã cống hiến đủ ba lần" };
    if (s.ngocTraiVang < treasure.gia) return { status: "2", message: "Không đủ Ngọc Trai Vàng" };
    s.ngocTraiVang -= treasure.gia;
    s.slots[slot] = true;
    return { status: "0", message: "", giaCongHien: treasure.gia, NgocTraiVang: s.ngocTraiVang, tylePhongAn: this.rate(s) };
  }

  GiaiPhongAn(s) {
    const filled = s.slots.filter(Boolean).length;
    if (!s.sealLock || filled === 0) return { status: "1", message: "Hãy cống hiến trước khi giải phong ấn" }; // "2" is a failed unseal
    const success = this.rate(s) >= SUCCESS_RATE;
    s.slots = [false, false, false];
    if (success) {
      s.seal.find((t) => t.nameitem === s.sealLock).soluongdadoi += 1;
      s.sealLock = "";
      s.lan = 1;
      return { status: "0", message: "", lanGiaiPhongAn: s.lan, NgocTraiVang: s.ngocTraiVang, ManhNgocTrai: s.manhNgocTrai };
    }
    s.lan += 1;
    s.manhNgocTrai += filled;
    return { status: "2", message: "", lanGiaiPhongAn: s.lan, NgocTraiVang: s.ngocTraiVang, ManhNgocTrai: s.manhNgocTrai };
  }

  GetGiaoDienChucPhuc(s) {
    return {
      status: "0", message: "",
      GiaoDienChucPhuc: { DanhSachKhoBau: this.entries(s.blessing), itemkhoa: s.blessLock, dachucphuc: s.dachucphuc },
      yeucauChucPhuc: Object.fromEntries(s.blessing.map((t) => [t.namekey, t.diem])),
      traitimphale: s.traitimphale,
    };
  }

  ChucPhuc(s, data) {
    const n = { 1: 1, 5: 5 }[text(data.solanquay)];
    if (!n) return { status: "2", message: "Số lần chúc phúc không hợp lệ" };
    const treasure = s.blessing.find((t) => t.namekey === s.blessLock);
    if (!treasure) return { status: "2", message: "Hãy khóa một vật phẩm trước" };
    if (s.traitimphale < n) return { status: "2", message: "Không đủ Trái Tim Pha Lê" };
    s.traitimphale -= n;
    s.dachucphuc = Math.min(treasure.diem, s.dachucphuc + 10 * n);
    const answer = { status: "0", message: "", dachucphuc: s.dachucphuc, maxchucphuc: treasure.diem, traitimphale: s.traitimphale, thanhcong: false };
    if (s.dachucphuc >= treasure.diem) {
      treasure.soluongdadoi += 1;
      s.blessLock = "";
      s.dachucphuc = 0;
      answer.thanhcong = true;
    }
    return answer;
  }

  milestones(s) {
    // The protocol has no claim of these: a reached milestone stays claimable.
    return s.mocDiem.map((t) => (s.stage >= t ? "duocnhan" : "chuaduocnhan"));
  }

  GetGiaoDienNgocTrai(s) {
    return {
      status: "0", message: "",
      GiaoDienNgocTrai: { OQuaNgocTrai: s.cells.map((c) => ({ ...c })), aihientai: s.stage, quatichluyNgocTrai: this.milestones(s) },
      NgocTraiVang: String(s.ngocTraiVang), NgocTrai: String(s.ngocTrai), allMocDiem: [...s.mocDiem],
    };
  }

  ChonNgocTrai(s, data) {
    const t = text(data.vitri);
    const vitri = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
    if (vitri < 0 || vitri >= PEARLS) return { status: "2", message: "Không có viên ngọc trai này" };
    if (s.cells[vitri].namequa !== "chuamo") return { status: "2", message: "Viên ngọc trai này đã mở" };
    if (s.ngocTrai > 0) s.ngocTrai -= 1;
    else if (s.kimCuong >= 200) s.kimCuong -= 200;
    else return { status: "2", message: "Không đủ Kim Cương" };
    const prize = { ...s.prizes[s.opened % s.prizes.length] };
    s.opened += 1;
    if (prize.namequa === "NgocTraiVang" && prize.loaiitem === "ItemEvent") {
      s.golden = true;
      s.ngocTraiVang += Number(prize.soluong) || 0;
    }
    s.cells[vitri] = prize;
    return { status: "0", message: "", vitri, QuaRandom: prize, NgocTraiVang: String(s.ngocTraiVang), NgocTrai: String(s.ngocTrai) };
  }

  QuaAi(s) {
    if (!s.golden) return { status: "2", message: "Hãy tìm Ngọc Trai Vàng trước khi qua ải" };
    s.stage += 1;
    this.newStage(s);
    return {
      status: "0", message: "", aihientai: s.stage, NgocTraiVang: String(s.ngocTraiVang), NgocTrai: String(s.ngocTrai),
      quatichluyNgocTrai: this.milestones(s), allMocDiem: [...s.mocDiem],
    };
  }
}

module.exports = { Hosted };
