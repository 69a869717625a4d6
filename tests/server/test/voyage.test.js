"use strict";
// The Halloween voyage: moves to neighbour islands for food, the octopus's
// ambush, the treasure and the refusals.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Voyage } = require("../lib/voyage");

const ask = (v, method, data, account = "acc") => v.request(account, `EventHalloween2024/${method}`, data);
const move = (v, hang, cot) => ask(v, "ChonDao", { hang: String(hang), cot: String(cot) });

test("a move costs a food bag, pays a coin and is kept for the next load", () => {
  const v = new Voyage(() => ({ voyage: { ambushEvery: 0 } }));
  const start = ask(v, "GetDataRaKhoi");
  assert.deepEqual([start.status, start.TuiLuongThuc, start.DongXuCo], ["0", 10, 0]);
  assert.deepEqual([start.vitriThuyen, start.vitriKhoBau, start.vitriThuyenTruocDo], [[2, 4], [0, 8], [-1, -1]]);
  assert.deepEqual(start.XucTu.xuathien, false);
  assert.deepEqual(move(v, 2, 5), { status: "0", message: "", xuctu: false, TuiLuongThuc: 9, DongXuCo: 1 });
  const after = ask(v, "GetDataRaKhoi");
  assert.deepEqual([after.vitriThuyen, after.vitriThuyenTruocDo, after.TuiLuongThuc], [[2, 5], [2, 4], 9]);
  assert.equal(ask(v, "GetDataRaKhoi", {}, "ban").TuiLuongThuc, 10, "another account keeps its own");
});

test("refused moves change nothing", () => {
  const v = new Voyage(() => ({ voyage: { food: 1, ambushEvery: 0 } }));
  for (const [hang, cot] of [[2, 6], [3, 5], [2, 4], [5, 4], [2, 9], ["x", 1], [-1, 4]]) {
    assert.equal(move(v, hang, cot).status, "2", `to ${hang}, ${cot}`);
  }
  assert.equal(ask(v, "ChonDao", {}).status, "2");
  assert.equal(move(v, 1, 4).status, "0");
  assert.equal(move(v, 0, 4).message, "Không đủ túi lương thực");
  assert.deepEqual(ask(v, "GetDataRaKhoi").vitriThuyen, [1, 4]);
});

test("the octopus stops every third move and blocks the map", () => {
  const v = new Voyage();
  move(v, 2, 5);
  move(v, 2, 6);
  const third = move(v, 1, 6);
  assert.equal(third.xuctu, true);
  const load = ask(v, "GetDataRaKhoi");
  assert.deepEqual([load.vitriThuyen, load.XucTu], [[2, 6], { xuathien: true, vitriDangDen: [1, 6] }]);
  assert.equal(move(v, 3, 6).message, "Bạch Tuộc Ma đang chặn đường");
});

test("the treasure brings the boat home and names the next one", () => {
  const v = new Voyage(() => ({ voyage: { treasures: [[2, 5], [4, 0]], ambushEvery: 0 } }));
  const found = move(v, 2, 5);
  assert.deepEqual([found.status, found.vitriKhoBau], ["0", [4, 0]]);
  const load = ask(v, "GetDataRaKhoi");
  assert.deepEqual([load.vitriThuyen, load.vitriKhoBau, load.vitriThuyenTruocDo], [[2, 4], [4, 0], [-1, -1]]);
  assert.equal(v.request("acc", "EventHalloween2024/GetData", {}), null, "not the voyage's");
});

test("the egg hatches a day after it was started, on the server's clock", () => {
  let now = 1000;
  const v = new Voyage(() => ({}), () => now);
  assert.equal(ask(v, "NhanRongRua").status, "2", "no egg yet");
  assert.equal(ask(v, "ApTrung").status, "0");
  assert.equal(ask(v, "ApTrung").status, "2", "one egg at a time");
  now += 86399 * 1000;
  assert.equal(ask(v, "NhanRongRua").message, "Trứng chưa nở");
  now += 1000;
  assert.equal(ask(v, "NhanRongRua").status, "0");
  assert.equal(ask(v, "NhanRongRua").status, "2", "received once");
  assert.equal(ask(v, "ApTrung").status, "0", "a new egg after that");
});

test("food bags are priced and bought for the harbour; other items are not the voyage's", () => {
  const v = new Voyage();
  const bags = (method, soluong) => ask(v, method, { soluong, nameitem: "TuiLuongThuc" });
  assert.deepEqual(bags("XemGiaMua", "501"), { status: "0", message: "", gia: "1002 kim cương" });
  assert.deepEqual(bags("MuaXeng", "3"), { status: "0", message: "", soitem: 13 });
  assert.equal(ask(v, "GetDataRaKhoi").TuiLuongThuc, 13);
  for (const bad of ["0", "40000", "x", ""]) assert.equal(bags("MuaXeng", bad).status, "2", bad);
  assert.equal(ask(v, "MuaXeng", { soluong: "1", nameitem: "BuaTrang" }), null);
});

test("the merchant trades each treasure map once for a prize", () => {
  const v = new Voyage(() => ({ voyage: { maps: 1 } }));
  assert.equal(ask(v, "XemMuaKhoBau").status, "0");
  assert.equal(ask(v, "MuaKhoBau", { nameitem: "Khac" }).status, "2", "not a prize");
  assert.deepEqual(ask(v, "MuaKhoBau", { nameitem: "BuaVang" }), { status: "0", message: "", BanDoKhoBau: 0 });
  assert.equal(ask(v, "XemMuaKhoBau").status, "2", "no map left");
  assert.equal(ask(v, "MuaKhoBau", { nameitem: "BuaVang" }).status, "2");
  assert.equal(ask(v, "GetDataRaKhoi").BanDoKhoBau, 0);
});

test("fleeing the octopus costs a food bag and lands the boat on the blocked cell", () => {
  const v = new Voyage(() => ({ voyage: { food: 4 } }));
  assert.equal(ask(v, "BoChay").status, "2", "no octopus, no flight");
  move(v, 2, 5);
  move(v, 2, 6);
  move(v, 1, 6);
  assert.deepEqual(ask(v, "BoChay"), { status: "0", message: "", vitriThuyen: [1, 6], TuiLuongThuc: 0 });
  const after = ask(v, "GetDataRaKhoi");
  assert.deepEqual([after.vitriThuyen, after.vitriThuyenTruocDo, after.XucTu.xuathien], [[1, 6], [2, 6], false]);
  assert.equal(move(v, 0, 6).message, "Không đủ túi lương thực", "the map is open again");
});

test("the octopus's fight: its unit, then a loss keeps it and a win pays coins and opens the way", () => {
  const v = new Voyage(() => ({ voyage: { food: 4 } }));
  assert.equal(ask(v, "DanhXucTu").status, "2", "no octopus, no fight");
  assert.equal(ask(v, "KetQuaKetLieu", { kq: "Thang" }).status, "2", "no fight, no result");
  move(v, 2, 5);
  move(v, 2, 6);
  move(v, 1, 6);
  assert.deepEqual(ask(v, "DanhXucTu"), { status: "0", message: "", NameBoss: "BossXucTu", dame: 50, hp: 900 });
  assert.equal(ask(v, "KetQuaKetLieu", { kq: "Hoa" }).status, "2");
  assert.deepEqual(ask(v, "KetQuaKetLieu", { kq: "Thua" }), { status: "0", message: "" });
  assert.equal(ask(v, "KetQuaKetLieu", { kq: "Thang" }).status, "2", "one result a fight");
  assert.equal(ask(v, "GetDataRaKhoi").XucTu.xuathien, true, "a loss leaves the octopus");
  ask(v, "DanhXucTu");
  assert.deepEqual(ask(v, "KetQuaKetLieu", { kq: "Thang" }), { status: "0", message: "", infoqua: "Nhận được 5 Đồng Xu Cổ" });
  const after = ask(v, "GetDataRaKhoi");
  assert.deepEqual([after.vitriThuyen, after.XucTu.xuathien, after.DongXuCo, after.TuiLuongThuc], [[1, 6], false, 8, 1]);
});

test("fleeing onto the treasure brings the boat home with the next treasure", () => {
  const v = new Voyage(() => ({ voyage: { ambushEvery: 1, treasures: [[2, 5], [1, 1]] } }));
  move(v, 2, 5);
  const flight = ask(v, "BoChay");
  assert.deepEqual([flight.vitriThuyen, flight.vitriKhoBau], [[2, 5], [1, 1]]);
  assert.deepEqual(ask(v, "GetDataRaKhoi").vitriThuyen, [2, 4]);
});
