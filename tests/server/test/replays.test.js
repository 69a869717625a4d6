"use strict";
// Stored fight records: ids, one upload per id, the download.

const test = require("node:test");
const assert = require("node:assert");
const { Replays } = require("../lib/replays");

test("a closed fight gets an id that takes one upload, served back exactly", () => {
  const r = new Replays();
  const a = r.request("acc-1", "ReplayData/UpdateReplayData", { thangthua: "Thang" });
  assert.strictEqual(a.status, "0");
  assert.match(a.idtrandau, /^tran-\d+$/);
  assert.strictEqual(r.download(a.idtrandau), null, "nothing before the upload");
  const text = '{"DataTrieuHoi":[],"DataPosition":{},"thangthua":"Thắng"}';
  assert.ok(r.upload(a.idtrandau, text));
  assert.strictEqual(r.upload(a.idtrandau, "again"), false, "one upload");
  assert.strictEqual(r.download(a.idtrandau), text);
});

test("unknown ids, odd ids and a bad result are refused", () => {
  const r = new Replays();
  assert.strictEqual(r.upload("tran-9", "x"), false);
  assert.strictEqual(r.upload("../x", "x"), false);
  assert.strictEqual(r.download("../tran-1"), null);
  assert.strictEqual(r.request("a", "ReplayData/UpdateReplayData", { thangthua: "Hoa" }).status, "1");
  assert.strictEqual(r.request("a", "ReplayData/UpdateReplayData", undefined).status, "1");
  assert.strictEqual(r.request("a", "ReplayData/GetTranDauReplay", { idtrandau: "t" }).status, "0");
  assert.strictEqual(r.request("a", "Main/XemShop", {}), null);
});
