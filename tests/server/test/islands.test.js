"use strict";
// The island state behind the demo scenario: a start from the scenario's
// owned islands, the login snapshot built from it, and the gold that a
// harvest adds and a purchase spends.

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { Islands, formatGold } = require("../lib/islands");

const demo = require(path.join(__dirname, "..", "scenarios", "demo.json"));

function demoIslands() {
  return new Islands(demo.islands);
}

test("the snapshot carries island 0 of the owned start and the gold", () => {
  const islands = demoIslands();
  const s = islands.snapshot("test", demo.loginSnapshot);
  const home = demo.islands.owned[0];
  assert.equal(s.dao.length, 1);
  assert.deepEqual(s.dao[0].rong, home.rong);
  assert.deepEqual(s.dao[0].congtrinh.map((p) => p.cap), home.congtrinh.map((p) => p.cap));
  assert.deepEqual(s.dao[0].trangtri, home.trangtri);
  assert.equal(s.vangformat, "12.500");
  assert.deepEqual(s.item, demo.loginSnapshot.item, "the rest of the snapshot as the scenario gives it");
});

test("owned islands switch with their record, the others are offered", () => {
  const islands = demoIslands();
  const [owned] = islands.answer("test", "QuaDao", "2+khongcodao");
  assert.equal(owned.data.quadao, "thanhcong");
  assert.deepEqual(owned.data.datadao.trangtri, demo.islands.owned[2].trangtri);
  const [offer] = islands.answer("test", "QuaDao", "3");
  assert.equal(offer.data.quadao.giamodaovang, "5000");
});

test("a harvest adds gold and a purchase spends it, and the next snapshot shows both", () => {
  const islands = demoIslands();
  const [harvest] = islands.answer("test", "ThuHoachCT", "0"); // the level-3 gold mine
  assert.deepEqual(harvest.data, { quacongtrinh: { name: "Vang", soluong: 300 } });
  const bought = islands.buy("test", { dao: "3", tienmua: "vang" });
  assert.deepEqual(bought.answer, { status: "ok" });
  assert.deepEqual(bought.pushes[0], { event: "updateMoney", data: { updatevang: "7.800" } });
  assert.equal(islands.snapshot("test", {}).vangformat, "7.800");
  assert.deepEqual(islands.buy("test", { dao: "3", tienmua: "vang" }).answer, { status: "Bạn đã có đảo này" });
});

test("changes to one state leave the scenario and other accounts alone", () => {
  const islands = demoIslands();
  islands.answer("test", "TrongCongTrinh", "MoVang+2");
  islands.snapshot("test", demo.loginSnapshot).dao[0].rong.push({ id: "x" });
  assert.equal(demo.islands.owned[0].congtrinh[2].cap, 0);
  assert.equal(islands.snapshot("test", {}).dao[0].rong.length, 3);
  assert.equal(islands.snapshot("other", {}).dao[0].congtrinh[2].cap, 0);
});

test("gold is shown in groups of three digits", () => {
  const cases = [[0, "0"], [999, "999"], [1000, "1.000"], [12500, "12.500"], [1234567, "1.234.567"]];
  for (const [n, shown] of cases) assert.equal(formatGold(n), shown, `${n}`);
});
