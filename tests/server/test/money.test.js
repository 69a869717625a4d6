"use strict";
// Gold, diamonds and items through the game the demo server plays: a
// purchase or an upgrade takes exactly its price once, a refused one takes
// nothing, a sale or a reward is paid once.

const test = require("node:test");
const assert = require("node:assert/strict");
const { demoGame: demo } = require("./demo-game");
const { formatGold } = require("../lib/util");

const gold = (game) => game.islands.state("test").gold;
const record = (name, cap, idcongtrinh, tienmua = "vang") => ({ name, cap, idcongtrinh, tienmua });

test("building, island and slot purchases take their price once; a refused one takes nothing", () => {
  const game = demo();
  const start = gold(game); // 12 500 in the demo
  assert.equal(start, 12500);
  // plot 2 of island 0 is empty: a new building costs 1000, its first upgrade 2000
  game.emit("test", "nangcapcongtrinh", record("MoVang", 0, 2));
  assert.equal(gold(game), start - 1000);
  game.emit("test", "nangcapcongtrinh", record("MoVang", 0, 2)); // the level moved: the record is stale
  assert.equal(gold(game), start - 1000, "a stale record is not paid again");
  const { pushes } = game.emit("test", "nangcapcongtrinh", record("MoVang", 1, 2));
  assert.deepEqual(pushes[0], { event: "updateMoney", data: { updatevang: formatGold(start - 3000) } });
  // island 0 is at level 2: its upgrade costs 4000
  game.emit("test", "NangCapDao", record("NhaApTrung", 2, 0));
  assert.equal(gold(game), start - 7000);
  assert.equal(game.islands.state("test").islands[0].level, 3);
  game.emit("test", "NangCapDao", record("NhaApTrung", 3, 0));
  assert.equal(gold(game), start - 7000, "no upgrade above level 3");
  // one more item slot: 1000
  const slot = game.emit("test", "AddSlot", "tuithuong").pushes;
  assert.deepEqual(slot.map((p) => p.event), ["updateMoney", "laithanhcong"]);
  assert.deepEqual(slot[1].data, { addslottui: "tuithuong" });
  assert.equal(gold(game), start - 8000);
  game.close();
});

test("without the gold nothing is bought and nothing is taken", () => {
  const game = demo();
  game.islands.state("test").gold = 499; // below every price: a food upgrade costs 500
  const cases = [
    ["nangcapcongtrinh", record("MoVang", 0, 2)],
    ["AddSlot", "tuirong"],
    ["NangCapDao", record("NhaApTrung", 2, 0)],
    ["XemNangCapThucAn", "nangcap-ThucAnCo-vang"],
  ];
  for (const [event, arg] of cases) {
    const { pushes } = game.emit("test", event, arg);
    assert.equal(gold(game), 499, event);
    assert.ok(!pushes.some((p) => p.event === "updateMoney"), event);
    assert.ok(pushes.some((p) => JSON.stringify(p.data).includes("Không đủ vàng")), `${event} says why`);
  }
  assert.equal(game.islands.state("test").islands[0].plots[2].cap, 0);
  assert.equal(game.bag.state("test").slots.tuirong, 12);
  game.close();
});

test("a purchase record sent as JSON text is refused and pays nothing", () => {
  const game = demo();
  for (const event of ["nangcapcongtrinh", "NangCapDao", "NangCapNhaApTrung"]) {
    const cap = event === "NangCapDao" ? 2 : 0;
    const r = game.emit("test", event, JSON.stringify(record(event === "nangcapcongtrinh" ? "MoVang" : "NhaApTrung", cap, event === "nangcapcongtrinh" ? 2 : 0)));
    assert.deepEqual(r.pushes, [], event);
    assert.ok(r.refused, event);
  }
  assert.equal(gold(game), 12500);
  assert.equal(game.islands.state("test").islands[0].plots[2].cap, 0);
  assert.equal(game.eggWheel.state("test").level, 0);
  game.close();
});

test("a sale pays once: a bag dragon, a building", () => {
  const game = demo();
  // b2, 2 stars: 1000 gold; b1 is locked
  assert.deepEqual(game.request("test", "Main/xemGiaBanRong", { sao: "2", name: "RongDat" }).answer,
    { status: "0", data: "RongDat-1000" });
  const sold = game.emit("test", "BanRong", "b2").pushes;
  assert.deepEqual(sold[1], { event: "laithanhcong", data: { banrong: "b2" } });
  assert.equal(gold(game), 13500);
  for (const id of ["b2", "b1", "nope"]) {
    const again = game.emit("test", "BanRong", id).pushes;
    assert.equal(again[0].event, "Thongbao", id);
  }
  assert.equal(gold(game), 13500);
  // plot 0 holds a level-3 gold mine: sold for 1000, then the plot is empty
  assert.equal(game.request("test", "Main/BanCongTrinh", { idcongtrinh: "0" }).answer.status, "0");
  assert.equal(gold(game), 14500);
  assert.equal(game.request("test", "Main/BanCongTrinh", { idcongtrinh: "0" }).answer.status, "1");
  assert.equal(gold(game), 14500);
  game.close();
});

test("divine dragons: an upgrade takes its diamonds once, feeding needs hunger", () => {
  const game = demo();
  const up = (name) => game.request("test", "Main/NangCapThanLong", { name }).answer;
  const diamonds = () => game.thanLong.state("test").diamonds;
  const view = game.request("test", "Main/XemNangCapThanLong", { name: "ThanLongVang" }).answer;
  assert.equal(view.giakimcuong, "50");
  assert.equal(up("ThanLongVang").status, "ok");
  assert.equal(diamonds(), 950);
  assert.equal(game.request("test", "Main/XemNangCapThanLong", { name: "ThanLongVang" }).answer.levelhientai, "Cấp 2");
  game.thanLong.state("test").diamonds = 99; // level 2 costs 100
  assert.equal(up("ThanLongVang").status, "Không đủ kim cương");
  assert.equal(diamonds(), 99);
  const feed = () => game.request("test", "Main/ThanLongBuSua", { name: "ThanLongVang" }).answer.status;
  assert.equal(feed(), "ok");
  assert.notEqual(feed(), "ok", "fed once");
  game.close();
});

test("rewards are granted once: an online gift, the dropped gold", () => {
  const game = demo();
  const gifts = game.request("test", "Main/XemQuaOnline", {}).answer.data;
  const ready = gifts.findIndex((g) => g.trangthai === "duocnhan");
  assert.ok(ready >= 0, "the demo has a gift ready");
  const claim = () => game.request("test", "Main/NhanQuaOnline", { qua: String(ready) }).answer.status;
  assert.equal(claim(), "0");
  assert.equal(claim(), "1");
  const before = gold(game);
  game.emit("test", "nhatvang", "");
  assert.equal(gold(game), before + 20, "two coins of 10");
  game.emit("test", "nhatvang", "");
  assert.equal(gold(game), before + 20);
  game.close();
});

test("a dragon summon takes one of each of its five parts once; a missing part takes nothing", () => {
  const game = demo();
  const items = game.bag.state("test").items;
  const gold = ["DauRongVang", "CanhRongVang", "ChanRongVang", "ThanRongVang", "DuoiRongVang"];
  for (const p of gold) items.set(p, { soluong: 1, level: 1 });
  items.set("DauRongVang", { soluong: 2, level: 1 });
  items.set("DauRongBac", { soluong: 1, level: 1 });
  const summon = (namerong) => game.request("test", "Main/TrieuHoiRongEventTet", { namerong }).answer;
  assert.equal(summon("bac").status, "1", "one silver part only");
  assert.deepEqual(summon("vang"), { status: "0", message: "", namerong: "RongVang" });
  assert.deepEqual(gold.map((p) => items.get(p).soluong), [1, 0, 0, 0, 0]);
  assert.equal(items.get("DauRongBac").soluong, 1);
  const again = summon("vang");
  assert.deepEqual([again.status, again.message], ["1", "Bạn chưa đủ 5 mảnh để triệu hồi"]);
  assert.equal(items.get("DauRongVang").soluong, 1, "a refused summon takes nothing");
  for (const namerong of ["tim", "", undefined, "constructor"]) assert.equal(summon(namerong).status, "1", `${namerong}`);
  game.close();
});
