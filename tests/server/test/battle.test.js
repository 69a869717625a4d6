"use strict";
// The battle state answering the battle screen's emits.

const test = require("node:test");
const assert = require("node:assert");
const { Battle, roundHalfEven } = require("../lib/battle");

const scenario = {
  pushes: {
    DoiHinhDanh: [{
      event: "VienChinh",
      data: { doihinh: [{ id: "r-1", nameobject: "RongLua", sao: 5, tienhoa: 1 }], skill: [{ nameskill: "SamNo", level: "2" }] },
    }],
  },
};

test("a card is summoned, and after its death revived for its stars x 2.5", () => {
  const b = new Battle();
  const first = b.answer(scenario, "a", "trieuhoirong", "r-1");
  assert.strictEqual(first[0].event, "VienChinh");
  assert.strictEqual(first[0].data.xanhtrieuhoi.id, "r-1");
  assert.strictEqual(first[0].data.xanhtrieuhoi.chiso.hp, 2000);
  assert.ok(!("truhuyentinh" in first[0].data));
  assert.deepStrictEqual(b.answer(scenario, "a", "rongdie", "r-1"), []);
  assert.strictEqual(b.answer(scenario, "a", "trieuhoirong", "r-1")[0].data.truhuyentinh, 12);
  assert.deepStrictEqual(b.answer(scenario, "a", "trieuhoirong", "nope"), []);
  assert.deepStrictEqual(b.answer(scenario, "a", "trieuhoirong", "suphu"), []);
  assert.strictEqual(b.answer(scenario, "a", "other", "x"), null);
});

test("costs round halves to even", () => {
  assert.deepStrictEqual([1, 3, 5, 7].map((s) => roundHalfEven(s * 2.5)), [2, 8, 12, 18]);
});

test("skills spend rage; a purchase adds it back up to the top", () => {
  const b = new Battle();
  const used = b.answer(scenario, "a", "useskill", "SamNo+0");
  assert.deepStrictEqual(used[0].data.useskill, {
    index: 0, nameskill: "SamNo", sonokhi: 120, time: 10, satthuong: 200, level: 2, timeskill: 10,
  });
  assert.deepStrictEqual(b.answer(scenario, "a", "useskill", "Khac+1"), []);
  assert.deepStrictEqual(b.answer(scenario, "a", "useskill", "SamNo"), []);
  assert.deepStrictEqual(b.answer(scenario, "a", "MuaNoKhi")[0], { event: "updateMoney", data: { updateNoKhi: "150" } });
  for (let i = 0; i < 5; i++) b.answer(scenario, "a", "useskill", "SamNo+0");
  assert.deepStrictEqual(b.answer(scenario, "a", "useskill", "SamNo+0"), [], "no rage left");
  b.answer(scenario, "a", "DoiHinhDanh", "map/VienChinh");
  assert.strictEqual(b.answer(scenario, "a", "useskill", "SamNo+0")[0].data.useskill.sonokhi, 120, "a new battle");
});
