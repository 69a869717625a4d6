"use strict";
// The sea-monster war's state: the opening, releases paid in squirrels that
// move the milestone track, and claims.

const test = require("node:test");
const assert = require("node:assert/strict");
const { ThuyQuai } = require("../lib/thuyquai");

const ask = (t, method, data, account = "acc") => t.request(account, `EventDaiChienThuyQuai/${method}`, data);

test("releases cost three squirrels each, move the track and stop when too few are left", () => {
  const t = new ThuyQuai();
  const open = ask(t, "GetData");
  assert.equal(open.status, "0");
  assert.equal(open.data.SocCon, "9");
  assert.equal(open.HpXucTu.length, 5);
  assert.deepEqual(open.data.QuaTichLuyGD1, ["chuaduocnhan", "chuaduocnhan", "chuaduocnhan"]);
  const first = ask(t, "ThaSocCon");
  assert.equal(first.status, "0");
  assert.equal(first.data.SocCon, "6");
  assert.equal(first.SoSocTha, 3);
  assert.deepEqual(first.QuaTichLuyGD1, ["duocnhan", "chuaduocnhan", "chuaduocnhan"]);
  ask(t, "ThaSocCon");
  ask(t, "ThaSocCon");
  const refused = ask(t, "ThaSocCon");
  assert.equal(refused.status, "1");
  assert.equal(typeof refused.message, "string");
  assert.equal(ask(t, "GetData").data.SocCon, "0");
  assert.equal(ask(t, "GetData", {}, "ban").data.SocCon, "9", "another account keeps its own");
});

test("a milestone is claimed once, only when reached", () => {
  const t = new ThuyQuai(() => ({ thuyquai: { released: 10 } }));
  assert.equal(ask(t, "NhanQuaTichLuyGd1", { mocqua: "2" }).status, "1", "not reached");
  assert.equal(ask(t, "NhanQuaTichLuyGd1", { mocqua: "x" }).status, "1");
  const claim = ask(t, "NhanQuaTichLuyGd1", { mocqua: "1" });
  assert.equal(claim.status, "0");
  assert.deepEqual(claim.QuaTichLuyGD1, ["duocnhan", "danhan", "chuaduocnhan"]);
  assert.equal(ask(t, "NhanQuaTichLuyGd1", { mocqua: "1" }).status, "1", "claimed already");
  assert.equal(typeof ask(t, "XemBonus").str, "string");
  assert.equal(t.request("acc", "EventDaiChienThuyQuai/GetDiemDanh"), null, "the check-in stays with the common events");
});
