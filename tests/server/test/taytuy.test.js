"use strict";
// The attribute reroll and dragon dust state answering the "TayTuy" class.

const test = require("node:test");
const assert = require("node:assert");
const { TayTuy, START_DUST, dustYield } = require("../lib/taytuy");

const scenario = {
  islands: { owned: [{ rong: [{ id: "r1", nameobject: "RongLua", tienhoa: "1", sao: "3" }] }] },
  loginSnapshot: { item: { itemrong: [{ maxslot: 12 },
    { id: "b1", nameitem: "RongDat-Hiem", nameobject: "RongDat", tienhoa: 1, sao: 4 }] } },
};

function fresh() {
  return new TayTuy(() => scenario);
}

test("the list holds the island dragons; choosing one shows its base set and no pending set", () => {
  const t = fresh();
  assert.deepStrictEqual(t.request("a", "TayTuy/XemRongTayTuy").rongdao.map((r) => r.id), ["r1"]);
  const chosen = t.request("a", "TayTuy/ChonRongTayTuy", { id: "b1" });
  assert.strictEqual(chosen.chisomoi, "null");
  assert.strictEqual(chosen.chisogoc.length, 4);
  assert.deepStrictEqual(fresh().request("a", "TayTuy/ChonRongTayTuy", { id: "b1" }).chisogoc, chosen.chisogoc);
  assert.strictEqual(t.request("a", "TayTuy/ChonRongTayTuy", { id: "x" }).status, "1");
  assert.strictEqual(t.request("a", "Skill/XemSkill", {}), null);
});

test("a reroll keeps the locked attributes, refuses bad locks and is accepted whole", () => {
  const t = fresh();
  const base = t.request("a", "TayTuy/ChonRongTayTuy", { id: "b1" }).chisogoc;
  const rolled = t.request("a", "TayTuy/TayTuy", { id: "b1", khoa: "hp-congphep" });
  assert.strictEqual(rolled.status, "0");
  assert.deepStrictEqual(rolled.data.find((a) => a.name === "hp"), base.find((a) => a.name === "hp"));
  assert.strictEqual(t.request("a", "TayTuy/TayTuy", { id: "b1", khoa: "nope" }).status, "1");
  assert.strictEqual(t.request("a", "TayTuy/TayTuy", { id: "b1", khoa: "hp-congvatly-congphep-giapvatly" }).status, "1");
  assert.deepStrictEqual(t.request("a", "TayTuy/ChonRongTayTuy", { id: "b1" }).chisomoi, rolled.data);
  assert.deepStrictEqual(t.request("a", "TayTuy/NhanThuocTinhMoi", { id: "b1" }).data, rolled.data);
  assert.strictEqual(t.request("a", "TayTuy/NhanThuocTinhMoi", { id: "b1" }).status, "1");
});

test("the dust runs out after its rerolls", () => {
  const t = fresh();
  let answered = 0;
  while (t.request("a", "TayTuy/TayTuy", { id: "b1", khoa: "null" }).status === "0") answered++;
  assert.strictEqual(answered, Math.floor(START_DUST / 8));
});

test("a conversion takes bag dragons only and yields by rarity", () => {
  const t = fresh();
  assert.strictEqual(t.request("a", "TayTuy/XemHoaBuiRong", { id: "r1", dao: "false" }).status, "1");
  assert.strictEqual(t.request("a", "TayTuy/XemHoaBuiRong", { id: "r1", dao: "true" }).status, "0");
  assert.strictEqual(t.request("a", "TayTuy/HoaBuiRong", { id: "r1" }).status, "1");
  assert.strictEqual(t.request("a", "TayTuy/HoaBuiRong", { id: "b1" }).status, "0");
  assert.strictEqual(t.request("a", "TayTuy/HoaBuiRong", { id: "b1" }).status, "1");
  assert.deepStrictEqual([dustYield("RongLua", 7), dustYield("RongLua-Hiem", 7), dustYield("RongLua-CucHiem", 7)],
    [7, 14, 21]);
});
