"use strict";
// The dungeon map's level answers.

const test = require("node:test");
const assert = require("node:assert");
const phoban = require("../lib/phoban");

test("a level, a two-floor level, a locked one and an unknown name", () => {
  const one = phoban.request("Main/xemLevelPhoBan", { name: "PhoBan1", cap: "0", idcongtrinh: "0" });
  assert.strictEqual(one.status, "0");
  assert.strictEqual(one.data.somanhvothunguyen, "5");
  assert.ok(!("tang" in one.data));
  const two = phoban.request("Main/xemLevelPhoBan", { name: "PhoBan2" });
  assert.deepStrictEqual([two.data.tang, two.data.nameboss1, two.data.nameboss2], ["1", "BossRongDa", "BossRongLua"]);
  assert.strictEqual(phoban.request("Main/xemLevelPhoBan", { name: "PhoBan4" }).data, "khoa");
  assert.strictEqual(phoban.request("Main/xemLevelPhoBan", { name: "toString" }).status, "1");
  assert.strictEqual(phoban.request("Main/xemLevelPhoBan", undefined).status, "1");
  assert.strictEqual(phoban.request("Main/XemShop", {}), null);
});

test("an answer is a copy: changing it leaves the level as it was", () => {
  phoban.request("Main/xemLevelPhoBan", { name: "PhoBan1" }).data.vatphamcothethuduoc.length = 0;
  assert.strictEqual(phoban.request("Main/xemLevelPhoBan", { name: "PhoBan1" }).data.vatphamcothethuduoc.length, 2);
});
