"use strict";
// The lucky wheel and chest spin state: the account binding, what a spin
// spends and returns, and the chest board and milestones.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Wheel } = require("../lib/wheel");

const spin = (w, quayx, vongquay = "vongquaythuong", id = "acc") =>
  w.request({}, "acc", "VongQuayMayMan/QuayVongQuayMayMan", { id, vongquay, quayx });

test("a wheel request for another account is refused", () => {
  const w = new Wheel();
  assert.equal(spin(w, "X1", "vongquaythuong", "someone-else").status, "1");
  assert.equal(w.request({}, "acc", "VongQuayMayMan/GetVongQuayMayMan", { vongquay: "vongquaythuong" }).status, "1");
});

test("spins draw slot positions, spend tickets and earn VIP tickets", () => {
  const w = new Wheel();
  const one = spin(w, "X1");
  assert.equal(one.vitriquay.length, 1);
  assert.equal(one.VatPhamQuayDuoc.length, 1);
  const ten = spin(w, "X10");
  assert.equal(ten.vitriquay.length, 11);
  assert.equal(ten.VatPhamQuayDuoc.length, 10);
  for (const k of [...one.vitriquay, ...ten.vitriquay]) assert.ok(k >= 0 && k < 8);
  assert.equal(ten.demnhanvequay, "11");
  spin(w, "X10"); // 21 of 30 tickets spent
  assert.equal(spin(w, "X10").message, "Không đủ vé quay");
  for (let i = 0; i < 9; i++) spin(w, "X1");
  for (let i = 0; i < 3; i++) spin(w, "X10", "vongquayvip");
  const earned = w.request({}, "acc", "VongQuayMayMan/GetVongQuayMayMan", { id: "acc", vongquay: "vongquayvip" });
  assert.equal(earned.data.VeQuayVipChuaNhan, "1");
  assert.equal(w.request({}, "acc", "VongQuayMayMan/NhanVeQuayVipTichLuy", { id: "acc" }).status, "0");
  assert.equal(w.request({}, "acc", "VongQuayMayMan/NhanVeQuayVipTichLuy", { id: "acc" }).status, "1");
});

test("a reset unlocks the slots", () => {
  const w = new Wheel();
  const reset = w.request({}, "acc", "VongQuayMayMan/ResetVongQuay", { id: "acc", vongquay: "vongquayvip" });
  assert.ok(reset.vongquay.every((s) => s.khoa === ""));
  assert.ok(reset.thongtinreset.length > 0);
});

test("a chest is spun until none is left and milestones follow the spins", () => {
  const scenario = { chests: { RuongGo: { count: 2 } } };
  const w = new Wheel();
  const board = w.request(scenario, "acc", "Main/UseItem", { nameitem: "RuongGo" });
  assert.equal(board.qua.length, 9);
  assert.deepEqual(board.quaRuong, ["chuaduocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"]);
  const won = w.request(scenario, "acc", "Main/QuayRuong", { nameRuong: "RuongGo" });
  assert.ok(board.qua.some((c) => (c.nameitem || c.namerong) === won.data.namee));
  w.request(scenario, "acc", "Main/QuayRuong", { nameRuong: "RuongGo" });
  assert.equal(w.request(scenario, "acc", "Main/QuayRuong", { nameRuong: "RuongGo" }).status, "1");
  assert.equal(w.request(scenario, "acc", "Main/UseItem", { nameitem: "RuongGo" }), null);
  assert.equal(w.request(scenario, "acc", "Main/NhanQuaRuong", { ruong: "0" }).status, "1");
});
