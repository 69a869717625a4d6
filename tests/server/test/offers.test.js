"use strict";
// The limited-time event and the achievements behind the demo scenario.

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { Offers } = require("../lib/offers");

const demo = require(path.join(__dirname, "..", "scenarios", "demo.json"));

function demoRewards() {
  return new Offers(() => demo);
}

test("the screen answer names every tab and fills the first", () => {
  const r = demoRewards().plain("test", "GetDataEventGioiHan", {});
  assert.equal(r.status, "ok");
  assert.deepEqual(r.tab.map((t) => t.key), ["NhiemVuGioiHan", "DoiQuaGioiHan"]);
  assert.equal(r.data.loai, "NhiemVu");
  assert.equal(demoRewards().plain("test", "SomethingElse", {}), undefined, "other actions are the scenario's");
});

test("an exchange spends the currency until the offer's limit, then refuses", () => {
  const rewards = demoRewards();
  const first = rewards.plain("test", "DoiQuaGioiHan", { tab: "1", namequa: "RongLua" });
  assert.deepEqual(first, { status: "ok", soitemcan: "30", txtdadoi: "1/1", btn: "false" });
  assert.notEqual(rewards.plain("test", "DoiQuaGioiHan", { tab: "1", namequa: "RongLua" }).status, "ok");
  assert.notEqual(rewards.plain("test", "DoiQuaGioiHan", { tab: "1", namequa: "../x" }).status, "ok");
  assert.equal(demoRewards().plain("other", "DoiQuaGioiHan", { tab: "1", namequa: "RongLua" }).soitemcan, "30",
    "each account has its own state");
});

test("a claim takes a finished mission once", () => {
  const rewards = demoRewards();
  assert.equal(rewards.plain("test", "NhanQuaGioiHan", { tab: "0", vitri: "0" }).status, "ok");
  assert.notEqual(rewards.plain("test", "NhanQuaGioiHan", { tab: "0", vitri: "0" }).status, "ok");
  assert.notEqual(rewards.plain("test", "NhanQuaGioiHan", { tab: "0", vitri: "1" }).status, "ok", "unfinished");
  assert.notEqual(rewards.plain("test", "OpenTabSkGioiHan", { tab: "9" }).status, "ok");
});

test("achievements page by the last row's key and a claim moves the row to the completed tab", () => {
  const rewards = demoRewards();
  const page = (tab, next) => rewards.request("test", "GetDataThanhTuu", { tab, next }).listThanhTuu;
  const first = page("thanhtuuEvent", "");
  assert.equal(first.length, 10);
  const second = page("thanhtuuEvent", "tt9*1");
  assert.equal(second[0].key, "tt10");
  assert.deepEqual(page("thanhtuuEvent", "nope*1"), []);
  assert.equal(rewards.request("test", "NhanQuaThanhTuu", { tab: "thanhtuuEvent", namethanhtuu: "tt0*1" }).status, "0");
  assert.equal(rewards.request("test", "NhanQuaThanhTuu", { tab: "thanhtuuEvent", namethanhtuu: "tt1*1" }).status, "1",
    "not claimable");
  const done = page("thanhtuuHoanThanh", "");
  assert.equal(done.at(-1).key, "tt0");
  assert.deepEqual(page("thanhtuuHoanThanh", "thanhtuuEvent*tt900*1").map((r) => r.key), ["tt0"]);
});
