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

test("the fight log holds the account's fights on both sides, served by the given host", () => {
  const r = new Replays();
  const a = r.request("acc-1", "ReplayData/UpdateReplayData", { thangthua: "Thang" });
  r.upload(a.idtrandau, '{"DataTrieuHoi":[],"DataPosition":{}}');
  r.request("acc-2", "ReplayData/UpdateReplayData", { thangthua: "Thua" }); // another account's
  const log = r.request("acc-1", "ReplayData/GetNhatKiLoiDai", undefined, "127.0.0.1:9");
  assert.strictEqual(log.status, "0");
  const fights = log.data.alltrandau;
  assert.deepStrictEqual(fights.map((f) => f.player1.player), ["2", "1"], "defence, then attack");
  assert.ok(fights.every((f) => f.serverData === "127.0.0.1:9"));
  assert.strictEqual(fights[1].idtrandau, a.idtrandau);
  assert.strictEqual(fights[1].player1.thangthua, "Thang");
  assert.strictEqual(fights[1].player2.thangthua, "Thua");
  for (const f of fights) {
    const text = r.download(f.idtrandau);
    assert.ok(text, `${f.idtrandau} can be replayed`);
    assert.ok(JSON.parse(text).DataPosition);
  }
});

test("sharing answers a message for a fight of the log and for an unknown one", () => {
  const r = new Replays();
  const ok = r.request("acc-1", "ReplayData/ShareTranDau", { idtrandau: "tran-phongthu" });
  assert.deepStrictEqual([ok.status, typeof ok.message], ["0", "string"]);
  const unknown = r.request("acc-1", "ReplayData/ShareTranDau", { idtrandau: "tran-99" });
  assert.strictEqual(unknown.status, "1");
  assert.ok(unknown.message.length > 0);
  assert.strictEqual(r.request("acc-1", "ReplayData/ShareTranDau", undefined).status, "1");
});

test("a shared fight becomes one of the player's moments, seen by anyone", () => {
  const r = new Replays();
  const moments = (who) => r.request("viewer", "ReplayData/GetKhoanhKhacTranDau", { idxem: who }, "h:1");
  assert.deepStrictEqual(moments("acc-1"), { status: "2" }, "nothing shared yet");
  const id = r.request("acc-1", "ReplayData/UpdateReplayData", { thangthua: "Thang" }).idtrandau;
  r.upload(id, "{}");
  r.request("acc-1", "ReplayData/ShareTranDau", { idtrandau: id });
  r.request("acc-1", "ReplayData/ShareTranDau", { idtrandau: id });
  const shown = moments("acc-1");
  assert.strictEqual(shown.status, "0");
  assert.deepStrictEqual(shown.data.alltrandau.map((f) => [f.idtrandau, f.serverData]), [[id, "h:1"]]);
  assert.deepStrictEqual(moments("acc-2"), { status: "2" });
});
