"use strict";
// The demo's accounts: the player, the friend to visit, gift and duel, and a
// new player for the first-play walk-through.

const test = require("node:test");
const assert = require("node:assert/strict");
const { demoGame } = require("./demo-game");

test("the demo's new player starts with its own islands, bag and no name, and keeps the name it chooses", () => {
  const game = demoGame();
  const login = () => game.emit("moi", "Login", "moi").pushes.find((p) => p.event === "LoginSuccess").data;
  const first = login();
  assert.equal(first.tenhienthi, "");
  assert.deepEqual(first.dao[0].rong, []);
  assert.deepEqual(first.dao[0].congtrinh.map((p) => p.cap), [0, 0, 0, 0]);
  assert.equal(game.bag.state("moi").dragons.length, 3);
  assert.equal(login().vangformat, "5.000");
  assert.deepEqual(game.emit("moi", "SetName", "Rồng Mới").pushes, [{ event: "Thongbao", data: { doiten: "Rồng Mới" } }]);
  assert.equal(login().tenhienthi, "Rồng Mới");
  assert.equal(game.emit("test", "Login", "test").pushes[0].data.tenhienthi, "Người thử", "the other accounts keep theirs");
  game.close();
});

test("the friend account is on the player's friend list and can be visited", () => {
  const game = demoGame();
  const friend = game.request("test", "Main/GetFriend", { id: "test", idfr: "ban" }).answer;
  assert.equal(friend.status, "0", JSON.stringify(friend).slice(0, 200));
  assert.ok(game.friendBook.state(game.scenario.data, "test").friends.includes("ban"));
  assert.ok(Object.keys(game.scenario.data.accounts).includes("ban"), "and signs in itself");
  assert.ok(!game.friendBook.state(game.scenario.data, "ban").friends.includes("ban"), "not its own friend");
  game.close();
});

test("a newborn of the breeding screen can be swapped onto the island", () => {
  const game = demoGame();
  game.emit("test", "GetItemRong", "false");
  const born = game.emit("test", "LaiRong", "laiA-laiB").pushes.find((p) => p.event === "laithanhcong").data.additem;
  const island = game.islands.state("test").islands[0];
  const before = island.rong[0].id;
  const [swap] = game.emit("test", "DoiRong", `0-${born.id}`).pushes;
  assert.equal(swap.event, "Tharongthanhcong");
  assert.equal(swap.data.DoiRong.RongCat.id, before);
  assert.equal(island.rong[0].id, born.id);
  assert.ok(game.bag.state("test").dragons.some((r) => r.id === before), "the island dragon went into the bag");
  game.close();
});
