"use strict";
// The dice board and card chest the event screens host: throws around the
// ring with laps and chance cards, the dice shop, and a chest opened card
// by card to a new one.

const test = require("node:test");
const assert = require("node:assert/strict");
const { DiceChest } = require("../lib/dicechest");

const C = "EventTest";
const ask = (e, method, data) => e.request("acc", `${C}/${method}`, data);

test("throws walk the ring: a lap, a multi throw and both chance cards", () => {
  const e = new DiceChest(() => ({ diceChest: { [C]: { dice: [4, 2, 6, 3, 5, 1, 3, 3, 4] } } }));
  assert.equal(e.request("acc", "Main/TungSucXac", { solanquay: "1" }), null, "only event classes");
  assert.deepEqual(ask(e, "GetGiaoDienSucXac"), { status: "0", message: "", sucxac: "10", GiaoDienSucXac: { Vong: "0", vitri: "17" } });
  assert.equal(ask(e, "TungSucXac", { solanquay: "2" }).status, "2", "1 or 5 throws");

  const one = ask(e, "TungSucXac", { solanquay: "1" });
  assert.deepEqual([one.congsucxac, one.vitri, one.Vong, one.sucxac, one.namethebairandom, one.allqua.length],
    ["4", "1", "1", "9", "", 1], "17 + 4 passes the start cell");
  const five = ask(e, "TungSucXac", { solanquay: "5" });
  // from 1: 2 + 6 + 3 + 5 + 1 more reach 18
  assert.deepEqual([five.vitri, five.congsucxac, five.namethebairandom, five.sucxac], ["18", "1", "", "4"]);
  assert.deepEqual(five.allqua.map((q) => q.sucxac), ["2", "6", "3", "5", "1"]);
  const e2 = new DiceChest(() => ({ diceChest: { [C]: { vitri: 6, dice: [4] } } }));
  const card1 = ask(e2, "TungSucXac", { solanquay: "1" });
  assert.deepEqual([card1.vitri, card1.namethebairandom, card1.sucxac], ["10", "sucxac", "10"]);
  ask(e2, "TungSucXac", { solanquay: "1" }); // 14
  ask(e2, "TungSucXac", { solanquay: "1" }); // 18
  ask(e2, "TungSucXac", { solanquay: "1" }); // 2
  const card2 = ask(e2, "TungSucXac", { solanquay: "1" }); // 6
  assert.equal(card2.vitri, "6");
  const back = ask(e2, "TungSucXac", { solanquay: "1" });
  assert.deepEqual([back.vitri, back.namethebairandom], ["10", "luibuoc"], "the walk ends on the card's cell");
  assert.equal(ask(e2, "GetGiaoDienSucXac").GiaoDienSucXac.vitri, "3", "then steps back to 3");
});

test("dice are bought for diamonds; a throw without dice is refused", () => {
  const e = new DiceChest(() => ({ diceChest: { [C]: { sucxac: 0, kimCuong: 25 } } }));
  assert.equal(ask(e, "TungSucXac", { solanquay: "1" }).message, "Không đủ xúc xắc");
  assert.equal(ask(e, "XemGiaMuaSucXac", { soluong: "2" }).gia, "20 kim cương");
  assert.equal(ask(e, "XemGiaMuaSucXac", { soluong: "0" }).status, "2");
  assert.equal(ask(e, "MuaSucXac", { soluong: "3" }).message, "Không đủ kim cương");
  assert.deepEqual(ask(e, "MuaSucXac", { soluong: "2" }), { status: "0", message: "", sucxac: "2" });
});

test("a chest opens card by card for a rising price, then a new one is dealt", () => {
  const e = new DiceChest(() => ({ diceChest: { [C]: { chests: 1 } } }));
  const first = ask(e, "GetDataRuong", { nameruong: "RuongThanBi" });
  assert.deepEqual([first.nameRuong, first.soRuongHoanThanh, first.soRuongDangCo], ["RuongThanBi", "0", "1"]);
  assert.ok(first.dataRuong.length === 9 && first.dataRuong.every((c) => c.name === "ChuaMo"));
  assert.match(ask(e, "GetGiaKc", { nameruong: "RuongThanBi" }).message, /10 kim cương/);
  assert.equal(ask(e, "BatDau", { nameruong: "RuongThanBi" }).status, "2", "not before the chest is done");
  assert.equal(ask(e, "MoLaBai", { nameruong: "RuongThanBi", index: "9" }).status, "2");
  const dragon = [0, 4].map((i) => ask(e, "MoLaBai", { nameruong: "RuongThanBi", index: String(i) }))[1];
  assert.deepEqual(dragon.qua, { name: "RongLua", itemgi: "itemrong", soluong: "1", sao: "5" });
  assert.equal(ask(e, "MoLaBai", { nameruong: "RuongThanBi", index: "4" }).message, "Lá bài này đã mở");
  assert.match(ask(e, "GetGiaKc", { nameruong: "RuongThanBi" }).message, /30 kim cương/);
  assert.equal(ask(e, "GetDataRuong", { nameruong: "RuongThanBi" }).dataRuong[4].name, "RongLua");
  let last;
  for (const i of [1, 2, 3, 5, 6, 7, 8]) last = ask(e, "MoLaBai", { nameruong: "RuongThanBi", index: String(i) });
  assert.equal(last.soRuongHoanThanh, "1");
  assert.equal(ask(e, "BatDau", { nameruong: "RuongThanBi" }).status, "0");
  const again = ask(e, "GetDataRuong", { nameruong: "RuongThanBi" });
  assert.deepEqual([again.soRuongDangCo, again.dataRuong.every((c) => c.name === "ChuaMo")], ["0", true]);
  assert.equal(ask(e, "BatDau", { nameruong: "RuongThanBi" }).status, "2", "no chest left");
});
