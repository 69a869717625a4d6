"use strict";
// The challenge arena: the ladder, the challenges and their purchase, the
// ranking pages and the fight log.

const test = require("node:test");
const assert = require("node:assert");
const { LoiDai, LADDER, FREE } = require("../lib/loidai");

const SCENARIO = {
  pushes: { DoiHinhDanh: [{ event: "VienChinh", data: { doihinh: [{ id: "c1" }], skill: [{ nameskill: "SamNo" }] } }] },
};

test("the lobby's list holds the eleven ladder players and the free challenges", () => {
  const arena = new LoiDai();
  const [push] = arena.answer(SCENARIO, "a", "getUserLoiDai");
  assert.strictEqual(push.event, "LoiDai");
  assert.strictEqual(push.data.usertop.usertop.length, 11);
  assert.strictEqual(push.data.usertop.usertop[0].tenhienthi, LADDER[0]);
  assert.strictEqual(push.data.usertop.soluotdauloidai, String(FREE));
  assert.strictEqual(arena.answer(SCENARIO, "a", "Login"), null);
});

test("a challenge is set up recorded with the scenario's line-up until the free ones run out", () => {
  const arena = new LoiDai();
  for (let k = 0; k < FREE; k++) {
    assert.strictEqual(arena.request("a", "Main/xemdauloidai").status, "0");
    const [push] = arena.answer(SCENARIO, "a", "DanhLoiDai", LADDER[3]);
    assert.strictEqual(push.data.Record, "True");
    assert.deepStrictEqual(push.data.danhloidai.doihinh, [{ id: "c1" }]);
    assert.strictEqual(push.data.danhloidai.doihinhfriend.length, 3);
  }
  assert.strictEqual(arena.request("a", "Main/xemdauloidai").status, "1");
  assert.deepStrictEqual(arena.answer(SCENARIO, "a", "DanhLoiDai", LADDER[3]), []);
  assert.strictEqual(arena.request("a", "Main/MuaLuotDau2kc").status, "0");
  assert.strictEqual(arena.request("a", "Main/xemdauloidai").status, "0");
  assert.strictEqual(arena.answer(SCENARIO, "a", "DanhLoiDai", LADDER[3]).length, 1);
  // The top of the ladder and unknown names are never set up.
  assert.deepStrictEqual(arena.answer(SCENARIO, "b", "DanhLoiDai", LADDER[0]), []);
  assert.deepStrictEqual(arena.answer(SCENARIO, "b", "DanhLoiDai", "nobody"), []);
  assert.strictEqual(arena.request("a", "ReplayData/GetNhatKiLoiDai"), null, "the record store's");
});

test("ranking pages of ten, empty past the ladder, refused outside 0 to 99", () => {
  const arena = new LoiDai();
  const first = arena.request("a", "Main/GetTopLoiDai", { top: "0" });
  assert.strictEqual(first.data.length, 10);
  assert.deepStrictEqual(first.data[0], { idfb: "bot", Top: "1", Name: LADDER[0] });
  assert.strictEqual(arena.request("a", "Main/GetTopLoiDai", { top: "1" }).data.length, 1);
  assert.deepStrictEqual(arena.request("a", "Main/GetTopLoiDai", { top: "99" }).data, []);
  assert.strictEqual(arena.request("a", "Main/GetTopLoiDai", { top: "100" }).status, "1");
  assert.strictEqual(arena.request("a", "Main/GetTopLoiDai", {}).status, "1");
  assert.strictEqual(arena.request("a", "Main/XemShop", {}), null);
});
