"use strict";
// The earlier Lunar New Year envelope tree's plain GETs behind the demo scenario.

const test = require("node:test");
const assert = require("node:assert/strict");
const { EnvelopeTree } = require("../lib/earlierTet");

function bagOf(items) {
  const state = { items: new Map(Object.entries(items).map(([k, n]) => [k, { soluong: n }])) };
  return {
    state: () => state,
    take: (account, name) => {
      const r = state.items.get(name);
      if (!r || r.soluong < 1) return false;
      r.soluong -= 1;
      return true;
    },
  };
}
const count = (bag, name) => (bag.state().items.get(name) || { soluong: 0 }).soluong;

test("the load names the envelopes, the quests and the prizes; harvests fill the bag until the tree is bare", () => {
  const bag = bagOf({});
  const tree = new EnvelopeTree(() => ({ earlierEvents: { Tet: { baolixi: 4 } } }), bag);
  const load = tree.plain("test", "GetDataEventTet", {});
  assert.equal(load.baolixi, "4");
  assert.equal(load.status, undefined, "the load has no status");
  assert.deepEqual(load.allNhiemvu[0], { dalam: "2", maxnhiemvu: "10" });
  assert.deepEqual(load.ManhDoi.map((g) => g.namekey), ["QuaTetMienPhi", "VangLiXi", "RongLuaLiXi"]);
  for (let i = 0; i < 4; i++) assert.equal(tree.plain("test", "ThuHoachLiXi", {}), "thuhoachok");
  assert.notEqual(tree.plain("test", "ThuHoachLiXi", {}), "thuhoachok", "nothing left");
  assert.equal(tree.plain("test", "GetDataEventTet", {}).baolixi, "0");
  assert.deepEqual(["BaoLiXiDo", "BaoLiXiVang", "BaoLiXiXanh"].map((k) => count(bag, k)), [2, 1, 1]);
});

test("an exchange shows the three needs and pays them from the bag once", () => {
  const bag = bagOf({ BaoLiXiDo: 3 });
  const tree = new EnvelopeTree(() => ({}), bag);
  assert.deepEqual(tree.plain("test", "XemManhDoi", { namemanh: "VangLiXi" }),
    { BaoLiXiDo: "2", BaoLiXiVang: "0", BaoLiXiXanh: "0" });
  assert.equal(tree.plain("test", "DoiManh", { namemanh: "VangLiXi" }), "0");
  assert.equal(count(bag, "BaoLiXiDo"), 1);
  assert.notEqual(tree.plain("test", "DoiManh", { namemanh: "VangLiXi" }), "0", "one red envelope is short");
  assert.equal(count(bag, "BaoLiXiDo"), 1);
  assert.equal(tree.plain("test", "DoiManh", { namemanh: "QuaTetMienPhi" }), "0");
  assert.equal(tree.plain("test", "XemManhDoi", { namemanh: "Vang10K" }), undefined, "another screen's prize");
});
