"use strict";
// A Game over the demo scenario that scripts/run plays (no server started).

const path = require("node:path");
const { Scenario } = require("../lib/scenario");
const { Game } = require("../lib/game");

function demoGame(merge) {
  const scenario = new Scenario(path.join(__dirname, "..", "scenarios"));
  scenario.load(path.join(__dirname, "..", "scenarios", "demo.json"));
  if (merge) scenario.merge(merge);
  return new Game(scenario);
}

module.exports = { demoGame };
