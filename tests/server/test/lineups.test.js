"use strict";
// A battle's red side follows its map: each dungeon level has its own
// monsters, the world boss comes with the HP it has left, the set-up (the
// player's cards) stays the scenario's; other maps, and a scenario that
// spawns its own red side, keep the scenario's pushes.

const test = require("node:test");
const assert = require("node:assert/strict");
const { demoGame } = require("./demo-game");

const reds = (pushes) => pushes.filter((p) => p.data.dotrieuhoi).map((p) => p.data.dotrieuhoi);

test("each map sends its own red fighters after the player's set-up", () => {
  const game = demoGame();
  const battle = (arg) => game.emit("test", "DoiHinhDanh", arg).pushes;
  const first = battle("PhoBan1/VienChinh");
  assert.ok(Array.isArray(first[0].data.doihinh), "the set-up comes first");
  const kinds = (arg) => reds(battle(arg)).map((r) => `${r.nameobject}:${r.sao}`);
  assert.deepEqual(kinds("PhoBan1/VienChinh"), ["QuaiVienChinhNew:1", "QuaiVienChinhNew:1"]);
  assert.deepEqual(kinds("PhoBan3/VienChinh"), ["QuaiVienChinhNew:3", "QuaiVienChinhNew:3", "BossHnew:5"]);
  const ids = reds(battle("PhoBan3/VienChinh")).map((r) => r.id);
  assert.equal(new Set(ids).size, ids.length, "distinct ids");
  assert.deepEqual(kinds("BossLanSu/LanSu"), [], "the lion-dance boss is the screen's own");
  assert.deepEqual(kinds("BossHalloween/Halloween"), ["BossHnew:1"]);
  assert.deepEqual(kinds("BossXucTu/XucTu"), [], "the tentacle unit is the starting screen's own");
  const delays = battle("PhoBan2/VienChinh").filter((p) => p.data.dotrieuhoi).map((p) => p.delayMs);
  assert.ok(delays.every((d, i) => i === 0 || d > delays[i - 1]), "one after the other");
  game.close();
});

test("the world boss spawns with the HP it has left", () => {
  const game = demoGame();
  game.emit("test", "DanhBossTG", "250000");
  const [boss] = reds(game.emit("test", "DoiHinhDanh", "BossTG/BossTG").pushes);
  assert.equal(boss.nameobject, "BossTGAttack");
  assert.equal(boss.chiso.hp, 750000);
  game.close();
});

test("another map, or a scenario that spawns its own red side, keeps the scenario's pushes", () => {
  const own = { event: "VienChinh", delayMs: 5000, data: { dotrieuhoi: { id: "quai1", nameobject: "RongDiChuan", sao: 1 } } };
  const cases = [
    ["MapKhac/VienChinh", null],
    ["PhoBan1/VienChinh", own],
  ];
  for (const [arg, red] of cases) {
    const game = demoGame();
    if (red) game.scenario.merge({ pushes: { DoiHinhDanh: [...game.scenario.data.pushes.DoiHinhDanh, red] } });
    const pushes = game.emit("test", "DoiHinhDanh", arg).pushes;
    assert.deepEqual(pushes.map((p) => p.data), game.scenario.data.pushes.DoiHinhDanh.map((p) => p.data), arg);
    game.close();
  }
});
