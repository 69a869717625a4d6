"use strict";
// The enchanted forest: which gift a pull takes, the stage clear with the
// next stage, the beetle cost, the egg claim and the beetle shop.

const test = require("node:test");
const assert = require("node:assert/strict");
const { RungTien } = require("../lib/rungtien");

const ask = (r, method, data, account = "acc") => r.request(account, `EventLacVaoRungTien/${method}`, data);

test("the demo's last gift clears the stage from any column and the next stage comes whole", () => {
  const r = new RungTien();
  const load = ask(r, "GetData");
  assert.equal(load.data.soQuaDaCau, 98);
  assert.equal(load.data.dataAi["1"]["2"], "0");
  const pull = ask(r, "Cau", { o: "4" });
  assert.deepEqual([pull.datacau.o, pull.datacau.hang, pull.datacau.duoccau, pull.datacau.quaai], ["2", "1", true, true]);
  assert.equal(pull.datacau.soQuaDaCau, 99);
  assert.equal(pull.datacau.CanhCam, 4);
  assert.equal(pull.dataAiHienTai.length, 3);
  // Covered cells carry no mark; every gift of the new stage is there.
  assert.deepEqual(pull.dataAi, { 0: { 0: "0", 1: "0", 2: "0", 3: "0", 4: "0" }, 1: { 0: "0", 3: "0", 4: "0" },
    2: { 2: "0", 4: "0" } });
  assert.deepEqual(ask(r, "GetData").data.dataAi, pull.dataAi);
});

test("a pull takes the topmost gift over its column, a wide gift counts for both its columns", () => {
  const r = new RungTien(() => ({ rungTien: { stage: 1, marks: { 0: { 0: "1", 1: "1", 2: "1", 3: "0", 4: "1" },
    1: { 0: "0", 3: "0", 4: "1" }, 2: { 2: "0", 4: "1" } } } }));
  const taken = (o) => { const a = ask(r, "Cau", { o }).datacau; return `${a.hang},${a.o}`; };
  assert.equal(taken("3"), "0,3");
  assert.equal(taken("3"), "1,3");
  assert.equal(taken("1"), "1,0", "the 2x2 gift at column 0 covers column 1");
  assert.equal(taken("4"), "2,2", "nearest: the wide gift covers column 3");
});

test("refusals: no beetles, a bad column, an early egg, a second claim; the shop sells beetles only", () => {
  const r = new RungTien(() => ({ rungTien: { canhCam: 0 } }));
  assert.equal(ask(r, "Cau", { o: "1" }).message, "Không đủ bọ cánh cam");
  assert.equal(ask(r, "Cau", { o: "7" }).status, "2");
  assert.equal(ask(r, "NhanTrung").status, "2");
  assert.equal(ask(r, "XemGiaMua", { soluong: "3", nameitem: "CanhCam" }).gia, "30 kim cương");
  assert.equal(ask(r, "MuaXeng", { soluong: "3", nameitem: "CanhCam" }).soitem, 3);
  assert.equal(ask(r, "MuaXeng", { soluong: "3", nameitem: "Vang" }).status, "2");
  assert.equal(ask(r, "Cau", { o: "1" }).status, "0");
  assert.equal(ask(r, "NhanTrung").status, "0");
  assert.equal(ask(r, "NhanTrung").status, "2");
  assert.equal(ask(r, "GetData").data.nhanrong, true);
});

const eggs = (r, method, data, account = "acc") => r.request(account, `EvenLacVaoRungTien/${method}`, data);

test("the egg panel: openings pay with colourless eggs then diamonds, fusion needs all five, conversion spends eggs", () => {
  const r = new RungTien();
  const load = ask(r, "GetDataGiaoDienMoTrung");
  assert.deepEqual(load.YeuCau.yeucauX10, { name: "KimCuong", soluong: "200" });
  assert.equal(eggs(r, "DungHopTrung").status, "2", "the tree egg is missing");
  const one = eggs(r, "MoTrung", { solanquay: "1" });
  assert.equal(one.TrungVoSac, "4");
  assert.deepEqual(one.allqua.map((q) => [q.nameitem, q.soluonghientai]), [["TrungRongCay", 1]]);
  assert.equal(eggs(r, "MoTrung", { solanquay: "10" }).allqua.length, 10);
  assert.equal(eggs(r, "MoTrung", { solanquay: "3" }).status, "2");
  const fused = eggs(r, "DungHopTrung");
  assert.equal(fused.TrungNguSac, "3");
  assert.equal(fused.solanquay, 20);
  assert.equal(eggs(r, "ChuyenDoiTrung", { nametrung: "TrungRongLua", soluong: "9" }).status, "2");
  assert.equal(eggs(r, "ChuyenDoiTrung", { nametrung: "TrungRongLua", soluong: "1" }).allItem.TrungRongLua, 1);
});

test("the egg shop keeps its offer order, its limits and its refusals as status texts", () => {
  const r = new RungTien();
  const shop = eggs(r, "GetGiaoDienThinhRong");
  assert.deepEqual(Object.keys(shop.AllQuaThinhRong), ["QuaVang", "QuaDa", "QuaRong"]);
  assert.deepEqual([shop.RongDaDoi, shop.LenhBai], ["0", "2"]);
  assert.equal(eggs(r, "DoiQuaGiaoDienThinhRong", { keyqua: "QuaRong" }).status, "Không đủ Trứng Ngũ Sắc");
  const done = eggs(r, "DoiQuaGiaoDienThinhRong", { keyqua: "QuaVang" });
  assert.deepEqual([done.status, done.txtdadoi, done.LenhBai], ["ok", "1/5", "1"]);
  assert.equal(eggs(r, "DoiQuaGiaoDienThinhRong", { keyqua: "nothing" }).status, "Không có quà này");
});

test("the forest's exchange spends colourless eggs and a stone for an element egg", () => {
  const r = new RungTien();
  assert.equal(ask(r, "MenuDoiManh").ManhDoi.length, 5);
  const look = ask(r, "XemManhDoi", { namemanh: "DoiTrungRongLua" });
  assert.deepEqual(look.hienthisoitemco, { TrungVoSac: "5/3", DaNguSac: "3/1" });
  const done = ask(r, "DoiQua", { namemanh: "DoiTrungRongLua" });
  assert.deepEqual([done.status, done.TrungVoSac], ["0", "2"]);
  assert.equal(ask(r, "DoiQua", { namemanh: "DoiTrungRongLua" }).status, "2");
  assert.equal(ask(r, "GetDataGiaoDienMoTrung").allItem.TrungRongLua, 2);
});
