"use strict";
// The fame, tribe level and tribe damage rankings.

const test = require("node:test");
const assert = require("node:assert");
const rankings = require("../lib/rankings");

test("fame pages of six from the asked rank, with the season's seconds", () => {
  const first = rankings.request("Main/GetBXHDanhVong", { top: "0", trang: "1" });
  assert.strictEqual(first.status, "0");
  assert.strictEqual(first.time, "3725");
  assert.deepStrictEqual(first.alltop.map((e) => e.idfb), ["top-1", "top-2", "top-3", "top-4", "top-5", "top-6"]);
  const third = rankings.request("Main/GetBXHDanhVong", { top: "3750", trang: "13" });
  assert.deepStrictEqual(third.alltop.map((e) => e.DanhVong), ["2000", "1750"]);
  assert.deepStrictEqual(rankings.request("Main/GetBXHDanhVong", { trang: "19" }).alltop, []);
  for (const trang of ["0", "1.5", "x", undefined]) {
    assert.strictEqual(rankings.request("Main/GetBXHDanhVong", { trang }).status, "1", String(trang));
  }
});

test("tribe level pages of ten; an unknown tribe is refused in the status", () => {
  const two = rankings.request("LanSu/SwichBxhLevel", { trang: "2", toc: "Bang" });
  assert.strictEqual(two.status, "0");
  assert.deepStrictEqual(two.alltop.map((e) => e.top), [11, 12]);
  assert.strictEqual(two.alltop[0].idobject, "Bang-obj-11");
  assert.strictEqual(rankings.request("LanSu/SwichBxhLevel", { trang: "1", toc: "Sam" }).alltop.length, 10);
  assert.deepStrictEqual(rankings.request("LanSu/SwichBxhLevel", { trang: "3", toc: "Sam" }).alltop, []);
  assert.strictEqual(rankings.request("LanSu/SwichBxhLevel", { trang: "1", toc: "toString" }).status, "Không có tộc này");
  assert.strictEqual(rankings.request("LanSu/SwichBxhLevel", undefined).status, "Không có tộc này");
});

test("tribe damage with last season's champion; other requests are not the rankings'", () => {
  const b = rankings.request("LanSu/GetBXHBossTGTheoToc", undefined);
  assert.strictEqual(b.status, "0");
  assert.strictEqual(b.NameBossLanSu, "Lua");
  assert.deepStrictEqual(Object.keys(b.TopDameBossTheoToc), ["Sam", "Cay", "Bang", "Lua", "Dat"]);
  b.TopDameBossTheoToc.Sam = "1";
  assert.strictEqual(rankings.request("LanSu/GetBXHBossTGTheoToc").TopDameBossTheoToc.Sam, "120000");
  assert.strictEqual(rankings.request("LanSu/GetData", {}), null);
});
