"use strict";
// The island dragons' care over the demo's state: a food drop takes one food
// of the bag, a dragon eats once an hour and levels at a full bar, storing
// and releasing move a dragon between the island and the bag, within their
// room.

const test = require("node:test");
const assert = require("node:assert/strict");
const { demoGame } = require("./demo-game");

test("a food drop takes one food; a dragon eats, digests for an hour and levels at a full bar", () => {
  let now = 1000000;
  const game = demoGame();
  game.palvenor.now = () => now;
  const ask = (method, data) => game.request("test", `Palvenor/${method}`, data).answer;
  const food = () => game.bag.state("test").items.get("ThucAnCo").soluong;
  assert.equal(food(), 5);
  assert.deepEqual(ask("ThaThucAn", { namethucan: "ThucAnCo", dangodao: "0" }), { status: "0", dropthucan: { soluong: "1" } });
  assert.equal(food(), 4);
  assert.equal(ask("ThaThucAn", { namethucan: "KhongCo", dangodao: "0" }).status, "1");
  // ThucAnCo is a level-2 food: 20 experience a meal, 100 to the next level
  const eat = () => ask("RongAn", { namerong: "r1", namethucan: "ThucAnCo", dangodao: "0" });
  assert.deepEqual(eat().qua, { exp: "+20", exprongcong: "+40" });
  assert.equal(eat().message, "Rồng đang tiêu hóa");
  assert.equal(ask("XemTimeTieuHoa", { idrong: "r1", dao: "0" }).timeconlai, "3600");
  let last;
  for (let meal = 2; meal <= 5; meal++) {
    now += 3600 * 1000;
    last = eat();
  }
  assert.equal(last.lencap, true);
  assert.equal(last.rong.id, "r1");
  const view = ask("XemTimeTieuHoa", { idrong: "r1", dao: "0" });
  assert.deepEqual([view.level, view.exp, view.maxexp], ["2", "0", "200"]);
  assert.equal(ask("RongAn", { namerong: "nope", dangodao: "0" }).status, "1");
  game.close();
});

test("storing and releasing move a dragon between the island and the bag, within their room", () => {
  const game = demoGame();
  const ask = (method, data) => game.request("test", `Palvenor/${method}`, data).answer;
  const island = () => game.islands.state("test").islands[0].rong.map((r) => r.id);
  const bag = () => game.bag.state("test").dragons.map((r) => r.id);
  const stored = ask("CatRong", { idrong: "r2", dao: "0" });
  assert.equal(stored.Dra.id, "r2");
  assert.deepEqual(island(), ["r1", "r3"]);
  assert.ok(bag().includes("r2"));
  assert.equal(ask("CatRong", { idrong: "r2", dao: "0" }).status, "1", "not on the island any more");
  const released = ask("ThaRong", { idrong: "b3" });
  assert.deepEqual([released.status, released.dragon.id], ["0", "b3"]);
  assert.deepEqual(island(), ["r1", "r3", "b3"]);
  assert.ok(!bag().includes("b3"));
  // island 0 is at level 2 and holds 8 dragons
  game.islands.state("test").islands[0].rong.push(...["x1", "x2", "x3", "x4", "x5"].map((id) => ({ id, nameobject: "RongLua" })));
  const full = ask("ThaRong", { idrong: "b2" });
  assert.equal(full.status, "1");
  assert.equal(full.openmenudoirong.length, 8, "the swap list");
  assert.ok(bag().includes("b2"));
  game.bag.state("test").slots.tuirong = game.bag.state("test").dragons.length;
  assert.equal(ask("CatRong", { idrong: "r1", dao: "0" }).message, "Túi rồng đã đầy");
  game.close();
});

test("a new player's island holds its three starting dragons, then two more once upgraded", () => {
  const game = demoGame();
  const ask = (method, data) => game.request("moi", `Palvenor/${method}`, data).answer;
  for (const id of ["tt1", "tt2", "tt3"]) assert.equal(ask("ThaRong", { idrong: id }).status, "0", id);
  game.bag.state("moi").dragons.push({ id: "laimoi1", nameobject: "RongLua", namerong: "Rồng Lửa", sao: 2 });
  const full = ask("ThaRong", { idrong: "laimoi1" });
  assert.equal(full.status, "1", "the island of level 1 is full");
  assert.deepEqual(full.openmenudoirong.map((r) => r.id), ["tt1", "tt2", "tt3"]);
  const view = game.request("moi", "Main/xemGiaNangCapDao", {}).answer.data;
  assert.deepEqual([view.sorongtoida, view.sorongtoidanew], ["3", "5"]);
  game.emit("moi", "NangCapDao", { name: "NhaApTrung", cap: 1, idcongtrinh: 0, tienmua: "kimcuong" });
  assert.equal(game.islands.state("moi").islands[0].level, 2);
  assert.equal(ask("ThaRong", { idrong: "laimoi1" }).status, "0", "room after the upgrade");
  game.close();
});
