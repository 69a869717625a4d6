"use strict";
// The seal, blessing and pearl stage the event screens host: locks, slots
// and attempts of the seal, a blessing win, and a pearl stage to its
// golden pearl and the next stage.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Hosted } = require("../lib/hosted");

const C = "EventTest";
const ask = (e, method, data) => e.request("acc", `${C}/${method}`, data);

test("the seal locks one treasure, fills three slots, fails below the rate and unseals at it", () => {
  const e = new Hosted();
  assert.equal(e.request("acc", "Main/GiaiPhongAn"), null, "only event classes");
  const open = ask(e, "GetGiaoDienPhongAn");
  assert.deepEqual(open.GiaoDienPhongAn.allitemCongHien, [false, false, false]);
  assert.deepEqual(open.yeucaungoctraiKhoBau, { Vang: 5, KimCuong: 8, RongLua: 10 });
  assert.ok(open.GiaoDienPhongAn.DanhSachKhoBau.every((t) => !("gia" in t)));
  assert.equal(ask(e, "KhoaItemPhongAn", { nameitem: "KimCuong" }).message, "Vật phẩm này đã hết lượt");
  assert.equal(ask(e, "GiaiPhongAn").status, "1", "nothing contributed: not a failed unseal");
  assert.deepEqual(ask(e, "KhoaItemPhongAn", { nameitem: "Vang" }), { status: "0", message: "", itemkhoa: "Vang", tylePhongAn: 0 });
  assert.equal(ask(e, "KhoaItemPhongAn", { nameitem: "RongLua" }).status, "2", "one target at a time");

  const given = [1, 2, 3].map(() => ask(e, "CongHienPhongAn"));
  assert.deepEqual(given.map((a) => [a.giaCongHien, a.NgocTraiVang, a.tylePhongAn]), [[5, 25, 10], [5, 20, 20], [5, 15, 30]]);
  assert.equal(ask(e, "CongHienPhongAn").status, "2", "three slots at most");
  const failed = ask(e, "GiaiPhongAn");
  assert.deepEqual([failed.status, failed.lanGiaiPhongAn, failed.ManhNgocTrai], ["2", 2, 7]);
  const after = ask(e, "GetGiaoDienPhongAn");
  assert.deepEqual([after.GiaoDienPhongAn.itemkhoa, after.GiaoDienPhongAn.allitemCongHien], ["Vang", [false, false, false]]);

  for (let k = 0; k < 3; k++) ask(e, "CongHienPhongAn");
  assert.equal(ask(e, "GetGiaoDienPhongAn").tylePhongAn, 60);
  const won = ask(e, "GiaiPhongAn");
  assert.deepEqual([won.status, won.lanGiaiPhongAn], ["0", 1]);
  const reset = ask(e, "GetGiaoDienPhongAn").GiaoDienPhongAn;
  assert.equal(reset.itemkhoa, "");
  assert.equal(reset.DanhSachKhoBau[0].soluongdadoi, 1);
  assert.equal(ask(e, "KhoaItemPhongAn", { nameitem: "Vang" }).status, "0");
  assert.equal(ask(e, "CongHienPhongAn").message, "Không đủ Ngọc Trai Vàng", "30 gold pearls gave six contributions");
});

test("blessing a locked treasure fills its bar and a full bar wins it once", () => {
  const e = new Hosted(() => ({ hosted: { [C]: { traitimphale: 6 } } }));
  assert.equal(ask(e, "ChucPhuc", { solanquay: "1" }).status, "2", "no target");
  assert.equal(ask(e, "KhoaItemPhongAn", { nameitem: "ChucPhucVang" }).itemkhoa, "ChucPhucVang");
  assert.equal(ask(e, "KhoaItemPhongAn", { nameitem: "Vang" }).status, "0", "the seal's own target");
  assert.equal(ask(e, "ChucPhuc", { solanquay: "3" }).status, "2");
  const one = ask(e, "ChucPhuc", { solanquay: "1" });
  assert.deepEqual([one.dachucphuc, one.maxchucphuc, one.traitimphale, one.thanhcong], [10, 30, 5, false]);
  const five = ask(e, "ChucPhuc", { solanquay: "5" });
  assert.deepEqual([five.dachucphuc, five.traitimphale, five.thanhcong], [30, 0, true]);
  const open = ask(e, "GetGiaoDienChucPhuc");
  assert.deepEqual([open.GiaoDienChucPhuc.itemkhoa, open.GiaoDienChucPhuc.dachucphuc, open.traitimphale], ["", 0, 0]);
  assert.equal(open.yeucauChucPhuc.ChucPhucVang, 30);
  assert.equal(open.GiaoDienChucPhuc.DanhSachKhoBau[0].soluongdadoi, 1);
  ask(e, "KhoaItemPhongAn", { nameitem: "ChucPhucVang" });
  assert.equal(ask(e, "ChucPhuc", { solanquay: "1" }).message, "Không đủ Trái Tim Pha Lê");
});

test("a pearl stage pays with pearls then diamonds, finds its golden pearl and passes", () => {
  const e = new Hosted(() => ({ hosted: { [C]: { kimCuong: 200 } } }));
  const open = ask(e, "GetGiaoDienNgocTrai");
  assert.equal(open.GiaoDienNgocTrai.OQuaNgocTrai.length, 9);
  assert.ok(open.GiaoDienNgocTrai.OQuaNgocTrai.every((c) => c.namequa === "chuamo"));
  assert.deepEqual([open.NgocTrai, open.GiaoDienNgocTrai.aihientai], ["2", 1]);
  assert.equal(ask(e, "QuaAi").status, "2", "no golden pearl yet");
  for (const vitri of ["9", "-1", "x", undefined]) assert.equal(ask(e, "ChonNgocTrai", { vitri }).status, "2", `vitri ${vitri}`);

  const first = ask(e, "ChonNgocTrai", { vitri: "4" });
  assert.deepEqual([first.vitri, first.QuaRandom.namequa, first.NgocTrai], [4, "Vang", "1"]);
  assert.equal(ask(e, "ChonNgocTrai", { vitri: "4" }).message, "Viên ngọc trai này đã mở");
  ask(e, "ChonNgocTrai", { vitri: "0" });
  const golden = ask(e, "ChonNgocTrai", { vitri: "8" }); // the third, paid with 200 diamonds
  assert.deepEqual([golden.QuaRandom.namequa, golden.NgocTraiVang, golden.NgocTrai], ["NgocTraiVang", "31", "0"]);
  assert.equal(ask(e, "ChonNgocTrai", { vitri: "1" }).message, "Không đủ Kim Cương");
  assert.equal(ask(e, "GetGiaoDienNgocTrai").GiaoDienNgocTrai.OQuaNgocTrai[8].namequa, "NgocTraiVang");

  const next = ask(e, "QuaAi");
  assert.deepEqual([next.status, next.aihientai], ["0", 2]);
  assert.deepEqual(next.quatichluyNgocTrai, ["duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"]);
  assert.ok(ask(e, "GetGiaoDienNgocTrai").GiaoDienNgocTrai.OQuaNgocTrai.every((c) => c.namequa === "chuamo"));
  assert.equal(ask(e, "QuaAi").status, "2", "the new stage needs its own golden pearl");
});
