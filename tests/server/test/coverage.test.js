"use strict";
// Every request, emit and plain path the client's code can send (read from
// game/ by client-names.js) is answered by the demo server that scripts/run
// and the end-to-end walks play: a road request from an area's state (a
// fixed scenario answer counts only where the request carries no state), an
// emit by an area or the scenario's pushes, a plain path by a route or the
// scenario's `plain` table.

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { extract } = require("../client-names");
const { demoGame } = require("./demo-game");

const ROOT = path.join(__dirname, "..", "..", "..");
const names = extract(path.join(ROOT, "game"));

// Requests whose answer carries no state of the account: a fixed answer is enough.
const STATELESS = new Set(["Main/CloseBiaGame"]);
// What the client sends with requests whose answer depends on it (a probe with no data is refused).
const SAMPLE = { "Main/UseItem": { nameitem: "RuongGo" }, "Main/XemShop": { nameitem: "HuyenTinh" } };

test("the client's names are found in its code", () => {
  // A few of each way of sending, so that a broken reader cannot pass the checks below empty-handed.
  for (const name of ["Main/MuaDao", "Skill/XemSkill", "LanSu/GetData", "BossTheGioi/XemBoss", "HomThu/XemHomThu",
    "DauTruongThuThach/GetDataDauTruongThuThach", "Palvenor/DoiTenRong", "DauTruongThuThach/WinDauTruongThuThach",
    "DauTruongThuThach/ThuaDauTruongThuThach", "TrungSinh/ChuyenHoa"]) {
    assert.ok(names.requests.includes(name), name);
  }
  for (const event of ["AddSlot", "trieuhoirong", "useskill", "QuaDao", "Login", "nangcapcongtrinh", "NangCapNhaApTrung"]) {
    assert.ok(names.emits.includes(event), event);
  }
  for (const p of ["DangNhapp", "Napthe", "XemSkill", "GetDataEventGioiHan", "TrieuHoiRongEventTet", "NhanQuaTichLuyPhao"]) assert.ok(names.plain.includes(p), p);
});

test("every road request of the client is answered from state", () => {
  const game = demoGame();
  const unanswered = [];
  for (const name of names.requests) {
    const { source } = game.request("test", name, SAMPLE[name] || {});
    const ok = source === "state" || (source === "scenario" && STATELESS.has(name));
    if (!ok) unanswered.push(`${name} (${source})`);
  }
  game.close();
  assert.deepEqual(unanswered, []);
});

test("every emit of the client is taken", () => {
  const game = demoGame();
  // the name prompt's "SetName" comes only from the demo's new player
  const untaken = names.emits.filter((event) => !["test", "moi"].some((account) => game.emit(account, event, "").handled));
  game.close();
  assert.deepEqual(untaken, []);
});

test("every plain path of the client is served", () => {
  const server = fs.readFileSync(path.join(__dirname, "..", "server.js"), "utf8");
  const demo = JSON.parse(fs.readFileSync(path.join(__dirname, "..", "scenarios", "demo.json"), "utf8"));
  const game = demoGame();
  const unserved = names.plain.filter((p) => !server.includes(`"/${p}`) &&
    !Object.prototype.hasOwnProperty.call(demo.plain || {}, p) && game.offers.plain("test", p, {}) === undefined &&
    game.earlier.plain("test", p, {}) === undefined &&
    game.envelopeTree.plain("test", p, {}) === undefined &&
    game.earlier.plain("test", p, {}) === undefined && game.sinhNhat.plain("test", p, {}) === undefined &&
    game.friendBook.plain(game.scenario.forAccount("test"), "test", p) === undefined);
  game.close();
  assert.deepEqual(unserved, []);
});
