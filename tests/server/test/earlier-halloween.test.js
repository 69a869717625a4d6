"use strict";
// The earlier Halloween screen's plain GETs behind the demo scenario.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Earlier } = require("../lib/earlier");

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

test("the load carries both screens' keys; rolls walk the loop and pay the bonus cells", () => {
  const e = new Earlier({ earlierEvents: { Halloween: { diemquayden: 20, faces: [4, 1, 2] } } }, bagOf({}));
  const a = e.plain("test", "GetDataEvent", {});
  assert.equal(a.status, "ok");
  assert.ok(a.event, "the Tet 2023 block stays");
  assert.equal(a.boss.Map.length, 5);
  assert.equal(a.diemquayden, "20");
  const r1 = e.plain("test", "TungXucXac", {});
  assert.deepEqual([r1.xucxac, r1.bingo, r1.randombingo], ["4", "121", ""]);
  assert.equal(e.plain("test", "GetDataEvent", {}).diemquayden, "2", "21, 22, 1, 2");
  e.plain("test", "TungXucXac", {});
  const r3 = e.plain("test", "TungXucXac", {});
  assert.equal(r3.randombingo, "0", "every third roll wins a bonus cell");
  assert.equal(r3.bingo, String(120 + 3 + 5));
});

test("stages, the boss and the star milestones", () => {
  const e = new Earlier({ earlierEvents: { Halloween: { stars: [3, 2, 0, 1, 2] } } }, bagOf({}));
  assert.equal(e.plain("test", "LoadMap", { namemap: "HalloweenAi3" }), "ok");
  assert.equal(e.plain("test", "LoadMap", { namemap: "BossHalloween" }), "Boss chưa mở");
  assert.equal(e.plain("test", "LoadMap", { namemap: "../x" }), "Không có ải này");
  assert.deepEqual(e.plain("test", "GetDataEvent", {}).boss.QuaTichLuy, ["duocnhan", "chuaduocnhan", "chuaduocnhan"]);
  assert.equal(e.plain("test", "NhanQuaTichLuy", { qua: "0" }).status, "ok");
  assert.notEqual(e.plain("test", "NhanQuaTichLuy", { qua: "0" }).status, "ok", "once");
  assert.notEqual(e.plain("test", "NhanQuaTichLuy", { qua: "1" }).status, "ok", "not reached");
  const open = new Earlier({}, bagOf({}));
  assert.equal(open.plain("test", "LoadMap", { namemap: "BossHalloween" }), "ok", "every demo stage has a star");
});

test("the exchange names its rows and spends bingo and snowflakes; other prizes stay the other screens'", () => {
  const bag = bagOf({ HoaTuyet: 150 });
  const e = new Earlier({}, bag);
  assert.deepEqual(e.plain("test", "XemManhDoi", { namemanh: "VangHalloween" }),
    { BiNgo: "20", ngoc: { namengoc: "ngocdo" }, ngocdo: "2", HoaTuyet: "", thongtin: "10.000 vàng" });
  assert.equal(e.plain("test", "DoiManh", { namemanh: "RongBiNgo" }), "Không đủ điểm bingo");
  assert.equal(e.plain("test", "DoiManh", { namemanh: "VangHalloween" }), "0");
  assert.equal(e.plain("test", "GetDataEvent", {}).bingo, "100");
  assert.equal(e.plain("test", "XemManhDoi", { namemanh: "Vang10K" }).BaoLiXi, "3", "a Tet 2023 prize");
});

test("ranking pages: six rows and the next one above the cursor, the pioneer apart", () => {
  const e = new Earlier({}, bagOf({}));
  const first = e.halloween.top("0");
  assert.equal(first.alltop.length, 7);
  assert.equal(first.dungsitienphong.idfb, "ban");
  const next = e.halloween.top(String(first.alltop[5].timetop));
  assert.deepEqual(next.alltop.map((r) => r.idobject), ["p7", "p8"]);
  assert.equal(e.halloween.top("x").alltop.length, 7, "a cursor that is no number reads 0");
});
