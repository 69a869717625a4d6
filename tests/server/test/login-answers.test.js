"use strict";
// What each stored scenario answers to a game login: the game-scene tests'
// client reads any "LoginSuccess" with "trangthai" as a refusal and quits,
// so only an account meant to be refused may get one.

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { Scenario } = require("../lib/scenario");
const { Game } = require("../lib/game");

function gameOn(file) {
  const scenario = new Scenario(path.join(__dirname, "..", "scenarios"));
  scenario.load(path.join(__dirname, "..", "scenarios", file));
  return new Game(scenario);
}

const logins = (game, account) =>
  game.emit(account, "Login", account).pushes.filter((p) => p.event === "LoginSuccess").map((p) => p.data);

test("a game login is refused only for an account whose own pushes refuse it", () => {
  const cases = [
    // scenario, account, refused, answered with a snapshot
    ["default.json", "island-player", false, false],
    ["default.json", "u1", true, false],
    ["demo.json", "test", false, true],
    ["login-snapshot.json", "login-player", false, true],
    ["new-player.json", "moi", false, true],
  ];
  for (const [file, account, refused, snapshot] of cases) {
    const game = gameOn(file);
    const got = logins(game, account);
    const what = `${file} ${account}: ${JSON.stringify(got).slice(0, 120)}`;
    assert.equal(got.some((d) => d && Object.hasOwn(d, "trangthai")), refused, what);
    assert.equal(got.some((d) => d && Array.isArray(d.dao)), snapshot, what);
    game.close();
  }
});

test("an account's own pushes stand in place of the scenario's, the others keep the scenario's", () => {
  const game = gameOn("default.json");
  game.scenario.merge({ pushes: { Ping: [{ event: "Pong", data: "all" }] },
    perAccount: { u2: { pushes: { Ping: [{ event: "Pong", data: "own" }] } } } });
  assert.deepEqual(game.emit("u2", "Ping").pushes.map((p) => p.data), ["own"]);
  assert.deepEqual(game.emit("u3", "Ping").pushes.map((p) => p.data), ["all"]);
  assert.deepEqual(game.emit("u2", "DoiHinhDanh").pushes, [], "none of the scenario's for u2");
  game.close();
});
