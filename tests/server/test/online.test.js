"use strict";
// The online arena: matchmaking and rooms, the set-up to both phones, the
// relay of every mirror message to both and the end when a tower falls.

const test = require("node:test");
const assert = require("node:assert");
const { Online } = require("../lib/online");

const LINE_UP = { doihinh: [{ id: "rong1", nameobject: "RongDiChuan", sao: 3, tienhoa: 1 }], skill: [] };

function arena(accounts = ["a", "b"]) {
  const sent = [];
  const o = new Online((to, event, data) => sent.push({ to, event, data }), () => accounts, () => LINE_UP,
    { spawnDelayMs: 0 });
  return { o, sent };
}

test("matchmaking pairs the first two players; the first one is the updater", async () => {
  const { o, sent } = arena();
  assert.strictEqual(o.request("a", "DauTruongOnline/VaoDanhOnline").status, "3");
  assert.strictEqual(o.request("b", "DauTruongOnline/VaoDanhOnline").status, "ok");
  const loads = sent.filter((s) => s.event === "DauTruongOnline").map((s) => [s.to, s.data.LoadTeam.updateData,
    s.data.LoadTeam.nameid2, s.data.LoadTeam.doihinh[0].id]);
  assert.deepStrictEqual(loads, [["a", "true", "b", "p1rong1"], ["b", "False", "a", "p2rong1"]]);
  await new Promise((r) => setTimeout(r, 10));
  const spawns = sent.filter((s) => s.event === "VienChinh").map((s) => [s.to, Object.keys(s.data)[0], Object.values(s.data)[0].id]);
  assert.deepStrictEqual(spawns, [["a", "xanhtrieuhoi", "p1rong1"], ["b", "dotrieuhoi", "p1rong1"],
    ["a", "dotrieuhoi", "p2rong1"], ["b", "xanhtrieuhoi", "p2rong1"]]);
  o.close();
});

test("every message goes back to both phones and the third tower bar ends the fight", () => {
  const { o, sent } = arena();
  o.request("a", "DauTruongOnline/VaoDanhOnline");
  o.request("b", "DauTruongOnline/VaoDanhOnline");
  o.close();
  sent.length = 0;
  o.answer("b", "UpdateDra", { id: "p1rong1", hp: "10" });
  assert.deepStrictEqual(sent.map((s) => s.to), ["a", "b"]);
  sent.length = 0;
  o.answer("a", "UpdateDra", { hieuungskill: "SkillBangGia", dame: "300", level: "1", team: "b" });
  assert.deepStrictEqual(sent.map((s) => s.to), ["b"], "a team skill reaches the other phone only");
  for (let i = 0; i < 3; i++) o.answer("a", "UpdateDra", { truhptru: "12000", team: "b" });
  const ends = sent.filter((s) => s.data.KetQua).map((s) => [s.to, s.data.KetQua.KetQua]);
  assert.deepStrictEqual(ends, [["a", "Win"], ["b", "Thua"]]);
  const before = sent.length;
  o.answer("a", "UpdateDra", { id: "p1rong1", hp: "5" });
  assert.strictEqual(sent.length, before, "nothing is relayed after the end");
});

test("rooms: a joined guest fills place 1, invitations reach connected players only", () => {
  const { o, sent } = arena(["a", "b"]);
  assert.strictEqual(o.request("a", "DauTruongOnline/CreateRoomDauTruong", { kq: "" }).status, "0");
  assert.deepStrictEqual(o.request("a", "DauTruongOnline/GetFriendOnline").friendonline, [{ idfb: "b", name: "b" }]);
  assert.strictEqual(o.request("a", "DauTruongOnline/MoiBanDanh", { taikhoanban: "c+C" }).status, "1");
  assert.strictEqual(o.request("a", "DauTruongOnline/MoiBanDanh", { taikhoanban: "b+b" }).status, "0");
  const invite = sent.find((s) => s.data.moidanhdautruong);
  assert.strictEqual(invite.to, "b");
  assert.strictEqual(o.request("b", "DauTruongOnline/VaoRoomDauTruong", { id: invite.data.moidanhdautruong.id }).status, "0");
  const room = sent.filter((s) => s.data.RoomDauTruong);
  assert.deepStrictEqual(room.map((s) => s.to), ["a", "b"]);
  assert.strictEqual(o.request("b", "DauTruongOnline/ThoatRoomDauTruong").status, "0");
  assert.deepStrictEqual(sent.at(-1), { to: "a", event: "Friend", data: { ThoatRoom: "1" } });
  assert.strictEqual(o.request("a", "Main/XemShop", {}), null);
});

test("in a fight the relay answers a team-skill button from the set-up while the rage lasts", () => {
  const sent = [];
  const setUp = { doihinh: LINE_UP.doihinh, skill: [{ nameskill: "BienCuu", level: "2" }] };
  const o = new Online((to, event, data) => sent.push({ to, event, data }), () => ["a", "b"], () => setUp,
    { spawnDelayMs: 0 });
  assert.strictEqual(o.answer("a", "useskill", "BienCuu+0"), null, "no fight, not the relay's");
  o.request("a", "DauTruongOnline/VaoDanhOnline");
  o.request("b", "DauTruongOnline/VaoDanhOnline");
  o.close();
  assert.deepStrictEqual(o.answer("b", "useskill", "BienCuu+0"), [{
    event: "updateMoney",
    data: { useskill: { index: 0, nameskill: "BienCuu", sonokhi: 120, time: 10, satthuong: 200, level: 2, timeskill: 10 } },
  }]);
  assert.deepStrictEqual(o.answer("b", "useskill", "SamNo+0"), [], "not in the set-up");
  assert.deepStrictEqual(o.answer("b", "useskill", "DienKienTuThan+1"), [], "no black dragon in the line-up");
  for (let i = 0; i < 4; i++) o.answer("b", "useskill", "BienCuu+0");
  assert.deepStrictEqual(o.answer("b", "useskill", "BienCuu+0"), [], "no rage left");
  assert.strictEqual(o.answer("a", "useskill", "BienCuu+0")[0].data.useskill.sonokhi, 120, "each player's own rage");
});

test("the server's fight takes the scenario's online line-up and answers its skill once", () => {
  const { Scenario } = require("../lib/scenario");
  const { Game } = require("../lib/game");
  const path = require("node:path");
  const scenario = new Scenario(path.join(__dirname, "..", "scenarios"));
  scenario.load(path.join(__dirname, "..", "scenarios", "default.json"));
  const onlineLineUp = {
    doihinh: [{ id: "hac", nameobject: "RongHacLong", sao: 16, tienhoa: 1 }],
    skill: [{ nameskill: "SamNo", level: "1" }, { nameskill: "BienCuu", level: "1" }],
  };
  scenario.merge({ onlineLineUp });
  const sent = [];
  const game = new Game(scenario, { deliver: (to, event, data) => sent.push({ to, event, data }), accounts: () => ["a", "b"] });
  game.request("a", "DauTruongOnline/VaoDanhOnline", {});
  game.request("b", "DauTruongOnline/VaoDanhOnline", {});
  const loads = sent.filter((s) => s.data.LoadTeam).map((s) => [s.to, s.data.LoadTeam.doihinh[0].id, s.data.LoadTeam.skill]);
  assert.deepStrictEqual(loads, [["a", "p1hac", onlineLineUp.skill], ["b", "p2hac", onlineLineUp.skill]]);
  // "SamNo" is also a skill of the scenario's dungeon set-up: still one answer.
  for (const word of ["BienCuu+1", "SamNo+0", "DienKienTuThan+2"]) {
    const used = game.emit("b", "useskill", word).pushes.filter((p) => p.data && p.data.useskill);
    assert.strictEqual(used.length, 1, word);
  }
  game.close();
});

test("a line-up given per place: each phone gets its own cards and skills, each spawn its owner's", async () => {
  const sides = [
    { doihinh: [{ id: "a1", nameobject: "RongLua", sao: 3 }], skill: [{ nameskill: "BienCuu", level: "1" }] },
    { doihinh: [{ id: "b1", nameobject: "RongDat", sao: 2 }, { id: "b2", nameobject: "RongDat", sao: 2 }], skill: [] },
  ];
  const sent = [];
  const o = new Online((to, event, data) => sent.push({ to, event, data }), () => ["a", "b"], () => sides,
    { spawnDelayMs: 0 });
  o.request("a", "DauTruongOnline/VaoDanhOnline");
  o.request("b", "DauTruongOnline/VaoDanhOnline");
  const loads = sent.filter((s) => s.data.LoadTeam).map((s) => [s.to, s.data.LoadTeam.doihinh.map((c) => c.id),
    s.data.LoadTeam.skill.length]);
  assert.deepStrictEqual(loads, [["a", ["p1a1"], 1], ["b", ["p2b1", "p2b2"], 0]]);
  await new Promise((r) => setTimeout(r, 10));
  const own = sent.filter((s) => s.data.xanhtrieuhoi).map((s) => [s.to, s.data.xanhtrieuhoi.id]);
  assert.deepStrictEqual(own, [["a", "p1a1"], ["b", "p2b1"], ["b", "p2b2"]]);
  assert.strictEqual(o.answer("a", "useskill", "BienCuu+0")[0].data.useskill.nameskill, "BienCuu");
  assert.deepStrictEqual(o.answer("b", "useskill", "BienCuu+0"), [], "not in place 1's set-up");
  o.close();
});

test("the demo's online fighters have battle templates and its two sides are unequal", () => {
  const fs = require("node:fs");
  const path = require("node:path");
  const demo = JSON.parse(fs.readFileSync(path.join(__dirname, "..", "scenarios", "demo.json"), "utf8"));
  const sides = demo.onlineLineUp;
  assert.ok(Array.isArray(sides) && sides.length === 2);
  // A fighter spawns from the kind's battle template, "<kind>2".
  const store = path.join(__dirname, "..", "..", "..", "assets", "GameData", "DragonChuaBuild");
  for (const card of sides.flatMap((s) => s.doihinh)) {
    assert.ok(fs.existsSync(path.join(store, `${card.nameobject}2.json`)), `${card.nameobject} has no battle template`);
  }
  const power = (s) => s.doihinh.reduce((n, c) => n + c.chiso.hp * c.chiso.sucdanh, 0);
  assert.notStrictEqual(power(sides[0]), power(sides[1]), "equal sides kill each other with no tower fallen");
});
