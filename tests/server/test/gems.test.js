"use strict";
// Gems over the demo's state: inlaying takes a gem of the bag into a free
// socket and removing gives it back, the third socket opens once for its
// diamonds, and an absorption spends its gems once.

const test = require("node:test");
const assert = require("node:assert/strict");
const { demoGame } = require("./demo-game");

test("inlaying and removing move one gem between the bag and a socket", () => {
  const game = demoGame();
  const ask = (name, data) => game.request("test", name, data).answer;
  const bag = () => ask("Palvenor/XemKhamNgoc", { idrong: "r1", dao: "0" }).data.allngoc;
  assert.deepEqual(bag(), [{ namengoc: "ngocdo-1", soluong: "3" }], "the demo's three red gems");
  const inlaid = ask("Palvenor/KhamNgoc", { idrong: "r1", ngoc: "ngocdo-1" });
  assert.deepEqual([inlaid.ngocrong.ngoc1.name, inlaid.ngocrong.ngoc2.name, inlaid.chisongoc.sucdanh], ["ngocdo-1", "", "15"]);
  ask("Palvenor/KhamNgoc", { idrong: "r1", ngoc: "ngocdo-1" });
  assert.equal(ask("Palvenor/KhamNgoc", { idrong: "r1", ngoc: "ngocdo-1" }).message, "Không còn ô trống để khảm");
  assert.deepEqual(bag(), [{ namengoc: "ngocdo-1", soluong: "1" }], "the refused inlay took nothing");
  assert.equal(ask("Palvenor/KhamNgoc", { idrong: "r1", ngoc: "ngoclam-1" }).message, "Không có ngọc này");
  const removed = ask("Palvenor/ThaoNgoc", { idrong: "r1", vitri: "1" });
  assert.equal(removed.ngocrong.ngoc1.name, "");
  assert.equal(ask("Palvenor/ThaoNgoc", { idrong: "r1", vitri: "1" }).status, "1", "an empty socket");
  assert.deepEqual(bag(), [{ namengoc: "ngocdo-1", soluong: "2" }]);
  game.close();
});

test("the third socket opens once for 50 diamonds; without them nothing is taken", () => {
  const game = demoGame();
  const wallet = game.islands.state("test");
  const unlock = () => game.request("test", "Main/unlockNgoc", { idrong: "r2" }).answer.status;
  wallet.diamonds = 49;
  assert.equal(unlock(), "1");
  assert.equal(wallet.diamonds, 49);
  wallet.diamonds = 120;
  assert.equal(unlock(), "0");
  assert.equal(unlock(), "1", "already open");
  assert.equal(wallet.diamonds, 70);
  game.close();
});

test("an absorption spends its gems once and runs for their time", () => {
  let now = 5000;
  const game = demoGame();
  game.gems.now = () => now;
  const ask = (name, data) => game.request("test", name, data).answer;
  assert.deepEqual(ask("HapThuNgoc/HapThu", { namengoc: "ngocdo-1", soluong: "2" }), { status: "0", time: 600 });
  assert.equal(ask("HapThuNgoc/HapThu", { namengoc: "ngocdo-1", soluong: "1" }).status, "1", "one at a time");
  now += 100 * 1000;
  const view = ask("HapThuNgoc/GetData", {});
  assert.deepEqual([view.HapThuNgoc.ngoc, view.time, view.dataa.allngoc[0].soluong], ["ngocdo-1", 500, "1"]);
  now += 500 * 1000;
  assert.equal(ask("HapThuNgoc/HapThu", { namengoc: "ngocdo-1", soluong: "2" }).message, "Không đủ ngọc");
  game.close();
});
