"use strict";
// The hatchery upgrade and the egg wheel of the local server: the upgrade
// holds only for the record of the current level, and a spin wins an entry
// of each listed reel's own list.

const test = require("node:test");
const assert = require("node:assert/strict");
const { EggWheel, REELS } = require("../lib/eggwheel");

const record = (cap, tienmua = "vang") => ({ name: "NhaApTrung", cap, idcongtrinh: 0, tienmua });

test("the upgrade raises the level only for the record of the current level", () => {
  const w = new EggWheel();
  const status = (arg) => w.answer("a", "NangCapNhaApTrung", arg)[0].data.nhaaptrung.trangthai;
  assert.equal(status(record(1)), "Nâng cấp không hợp lệ");
  assert.equal(status(JSON.stringify(record(0))), "Nâng cấp không hợp lệ", "the record as JSON text");
  assert.equal(status(record(0, "bac")), "Nâng cấp không hợp lệ");
  assert.equal(status(record(0)), "thành công");
  assert.equal(status(record(1, "kimcuong")), "thành công");
  assert.equal(w.state("a").level, 2);
  assert.equal(w.request("a", "Main/xemGiaNangCapNhaApTrung", { name: "", cap: "2", idcongtrinh: "0" })
    .data.levelnang, "3");
  assert.equal(w.request("a", "Main/xemGiaNangCapNhaApTrung", { cap: "14" }).status, "1");
});

test("a spin wins one entry of each listed reel and nothing on the last", () => {
  const w = new EggWheel();
  assert.equal(w.request("a", "Main/xemTrungRong", { nametrung: "Vang" }).status, "1");
  const list = w.request("a", "Main/xemTrungRong", { nametrung: "TrungRong" }).data;
  for (let spin = 0; spin < 3; spin++) {
    const [r0, r1, r2] = w.answer("a", "QuayRong", "TrungRong")[0].data.rongquayra;
    assert.ok(list.OQuay0.some((e) => e.name === r0.nameobject));
    assert.ok(list.OQuay1.some((e) => e.name === r1.nameobject));
    assert.equal(r2, "null");
    assert.notEqual(r0.id, r1.id);
  }
  assert.deepEqual(w.answer("a", "QuayRong", "Vang"), []);
  assert.equal(Object.keys(REELS).length, 3);
});
