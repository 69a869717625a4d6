"use strict";
// The incubator of the local server: a raising runs on the given clock and
// is collected once at most 1 s is left; potions walk the level bars; a
// breakthrough spends its requirement.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Incubator } = require("../lib/incubator");

function withClock() {
  const clock = { t: 1000000 };
  return { clock, inc: new Incubator({ now: () => clock.t }) };
}

test("a chosen dragon raises in a free cage and is collected when grown", () => {
  const { clock, inc } = withClock();
  const ask = (method, data) => inc.request("a", method, data);
  assert.equal(ask("NuoiRong", { idrong: "d1", LongAp: "0", ItemChon: "ThucAnKeoBonBon" }).status, "1",
    "nothing chosen");
  assert.equal(ask("ChonRong", { nameobject: "RongLua", sao: "3" }).giaKeoBonBon, 2);
  const fed = ask("NuoiRong", { idrong: "d1", LongAp: "0", ItemChon: "ThucAnKeoBonBon" });
  assert.deepEqual([fed.status, fed.timeap, fed.truitem], ["0", 120, 2]);
  assert.equal(ask("NuoiRong", { idrong: "d2", LongAp: "0", ItemChon: "ThucAnKeoBonBon" }).status, "1",
    "the cage is taken");
  assert.equal(ask("NuoiRong", { idrong: "d2", LongAp: "2", ItemChon: "ThucAnKeoBonBon" }).status, "1",
    "cage 2 is locked");
  const open = ask("GetData").data.LongAp0;
  assert.deepEqual(open.rong, { id: "d1", nameobject: "RongLua" });
  assert.equal(open.sec, 120);
  clock.t += 118000;
  assert.equal(ask("NhanRong", { vitrichon: "0" }).status, "1", "2 s left");
  clock.t += 1000;
  assert.deepEqual(ask("NhanRong", { vitrichon: "0" }).rong, { id: "d1" });
  assert.equal(ask("GetData").data.LongAp0.rong, null);
  assert.equal(ask("XemYeuCauMoKhoaLongAp", { LongAp: "2" }).TienDo.length, 3);
});

test("potions walk the level bars and a breakthrough spends its requirement", () => {
  const { inc } = withClock();
  const ask = (method, data) => inc.request("a", method, data);
  const one = ask("NangCap", { ItemChon: "ThuocTienThuong" });
  assert.deepEqual([one.leveltungcap, one.maxexptungcap, one.expLongAp], [[0], [100], 40]);
  const three = ask("NangCap", { ItemChon: "ThuocTienCucHiem" });
  assert.deepEqual([three.leveltungcap, three.maxexptungcap], [[1, 2, 2], [100, 200, 300]]);
  assert.deepEqual([three.expLongAp, three.maxExpLongAp], [40, 300]);
  assert.equal(ask("NangCap", { ItemChon: "Vang" }).status, "1");
  const up = ask("DotPha");
  assert.equal(up.levelDotPha, 1);
  assert.deepEqual(up.YeuCauDotPha, { BuiTienYeuCau: 10, DaDotPhaYeuCau: 1, LevelYeuCau: "10" });
  assert.equal(up.YeuCauDotPhanew.BuiTienYeuCau, 20);
  assert.equal(ask("GetData").allTxtDotPha.length, 8);
});
