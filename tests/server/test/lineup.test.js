"use strict";
// The line-up and team-skill state answering the client's emits and requests.

const test = require("node:test");
const assert = require("node:assert");
const { LineUp } = require("../lib/lineup");

test("an add, a remove and a clear answer with their edit keys", () => {
  const l = new LineUp();
  assert.deepStrictEqual(l.answer("a", "xepdoihinh", "them-dh-2-0"), [
    { event: "itemlairong", data: { editdoihinh: { them: true } } },
  ]);
  assert.strictEqual(l.lineUp(l.state("a")).doihinh[0].id, "dh-2");
  assert.deepStrictEqual(l.answer("a", "xepdoihinh", "them-dh-2-1"), []);  // already placed
  assert.deepStrictEqual(l.answer("a", "xepdoihinh", "xoa-dh-2-0")[0].data, { editdoihinh: { xoa: true } });
  assert.strictEqual(l.answer("a", "xepdoihinh", "xoahet")[0].data.editdoihinh.xoahet.length, 3);
  assert.deepStrictEqual(l.answer("a", "xepdoihinh", "them-nope-0"), []);
  assert.strictEqual(l.answer("a", "other", "x"), null);
});

test("skills: add fills the first open slot, unlock opens the locked one", () => {
  const l = new LineUp();
  assert.strictEqual(l.request("a", "Skill/XemSkill", undefined).status, "ok");
  assert.deepStrictEqual(l.request("a", "Skill/AddSkill", { nameSkill: "HoiMau" }).skill,
    { skill1: "HoiMau", skill2: "", skill3: "Khoa" });
  assert.strictEqual(l.request("a", "Skill/AddSkill", { nameSkill: "LoiPhat" }).status, "Chưa có kỹ năng này");
  assert.strictEqual(l.request("a", "Skill/MoKhoaKyNang", undefined).status, "0");
  assert.strictEqual(l.request("a", "Skill/MoKhoaKyNang", undefined).status, "1");
  assert.strictEqual(l.request("a", "Skill/XoaSkill", { oskill: "1" }).status, "0");
  assert.strictEqual(l.request("a", "Skill/XeminfoSkill", { nameSkill: "TocBien" }).status, "2");
  assert.strictEqual(l.request("a", "Main/XemShop", {}), null);
});
