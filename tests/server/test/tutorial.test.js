"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { Tutorial } = require("../lib/tutorial");

const scenario = { newPlayer: { levelGift: { qualevel: "Quà lên cấp 2", qua: [] } } };

test("the first valid name is accepted once; invalid and later names only get a notice", () => {
  const t = new Tutorial();
  for (const bad of [undefined, 7, "", "   ", "x".repeat(21)]) {
    const [push] = t.answer(scenario, "a", "SetName", bad);
    assert.ok(push.data.tbnhanh, `refused: ${JSON.stringify(bad)}`);
  }
  assert.deepStrictEqual(t.answer(scenario, "a", "SetName", " Rồng Nhỏ "), [
    { event: "Thongbao", data: { doiten: "Rồng Nhỏ" } },
  ]);
  assert.ok(t.answer(scenario, "a", "SetName", "Khác")[0].data.tbnhanh);
  assert.strictEqual(t.nameOf("a"), "Rồng Nhỏ");
  assert.strictEqual(t.answer({}, "b", "SetName", "Tên"), null, "only for a new-player scenario");
  assert.strictEqual(t.answer(scenario, "a", "Login"), null);
});

test("the level-up gift follows the first food drop after the name, once", () => {
  const t = new Tutorial();
  assert.strictEqual(t.request(scenario, "a", "Palvenor/ThaThucAn"), null, "no name yet");
  t.answer(scenario, "a", "SetName", "Tên");
  const fed = t.request(scenario, "a", "Palvenor/ThaThucAn");
  assert.deepStrictEqual(fed.pushes, [{ event: "Thongbao", data: scenario.newPlayer.levelGift, delayMs: 0 }]);
  assert.notStrictEqual(fed.pushes[0].data, scenario.newPlayer.levelGift, "a copy");
  assert.strictEqual(t.request(scenario, "a", "Palvenor/ThaThucAn"), null);
  assert.strictEqual(t.request(scenario, "b", "Palvenor/ThaThucAn"), null, "per account");
});
