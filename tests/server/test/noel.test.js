"use strict";
// The Christmas 2023 journey's state: the opening answer and the lap reward,
// paid once per finished lap.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Noel, STATIONS } = require("../lib/noel");

const ask = (n, method, account = "acc") => n.request(account, `EventNoel2023/${method}`);

test("the demo's finished lap opens with the lap reward and pays it once", () => {
  const n = new Noel();
  const open = ask(n, "GetData");
  assert.equal(open.status, "0");
  assert.equal(open.data.luotquavong, 1);
  assert.equal(open.data.duocquavong, true);
  assert.equal(open.data.infomocnv.length, STATIONS);
  assert.equal(open.data.odanglam, String(STATIONS));
  assert.equal(typeof open.time, "string");
  const lap = ask(n, "QuaVong");
  assert.equal(lap.status, "ok");
  assert.equal(lap.luotquavong, 2);
  assert.ok(Array.isArray(lap.mocnhiemvu));
  const again = ask(n, "GetData");
  assert.equal(again.data.duocquavong, false);
  assert.deepEqual(again.data.infomocnv.slice(0, 2), ["chualam", "chuaduoclam"]);
  assert.equal(again.data.odanglam, "1");
  const refused = ask(n, "QuaVong");
  assert.notEqual(refused.status, "ok", "a lap not finished pays nothing");
  assert.equal(ask(n, "GetData").data.luotquavong, 2);
  assert.equal(ask(n, "GetData", "ban").data.luotquavong, 1, "another account keeps its own");
  assert.equal(n.request("acc", "EventNoel2023/GetDiemDanh"), null, "the check-in stays with the common events");
});

test("the scenario shapes the journey", () => {
  const n = new Noel(() => ({ noel2023: { luotquavong: 4, stations: ["dalam", "danglam", "chuaduoclam"], odanglam: 2 } }));
  const open = ask(n, "GetData");
  assert.equal(open.data.luotquavong, 4);
  assert.equal(open.data.duocquavong, false);
  assert.equal(open.data.mocnhiemvu.length, 1);
});
