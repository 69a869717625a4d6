"use strict";
// The Halloween 2024 screen's stages, peeks and shop: the stage bar from the
// state, a locked stage refused, a purchase spending its currency once and
// raising the price.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Events } = require("../lib/events");

const C = "EventHalloween2024";
const ask = (e, method, data = {}) => e.request("acc", `${C}/${method}`, data);

test("the load gives the bar, the current stage and its seals; only opened stages can be viewed", () => {
  const e = new Events();
  const { data } = ask(e, "GetData");
  assert.equal(data.ThanhTienDo.Cong.length, 20);
  assert.equal(data.ThanhTienDo.SoAiDaXong, 5);
  assert.deepEqual(data.ThanhTienDo.Cong.slice(4, 7), [{ trangthai: "aidamo", sao: 2 }, { trangthai: "aidamo" }, { trangthai: "aichuamo" }]);
  assert.equal(data.AiDangChon, 5);
  assert.deepEqual(Object.values(data.allAi).slice(0, 3).map((s) => s.phongan), [false, true, true]);
  assert.ok("sao" in data.allAi, "the stage under way shows its boss");

  const switched = ask(e, "XemAi", { AiChon: "2" });
  assert.deepEqual([switched.status, switched.Ai, switched.dataAi.sao, switched.dataAi[2].name], ["0", 2, 3, "cot"]);
  assert.equal(ask(e, "GetData").data.AiDangChon, 2, "the switch is kept");
  for (const AiChon of ["6", "20", "-1", "x", undefined]) assert.equal(ask(e, "XemAi", { AiChon }).status, "2", `AiChon ${AiChon}`);
  assert.equal(ask(e, "GetData").data.AiDangChon, 2, "refusals change nothing");
});

test("the peeks answer per seal and reward and refuse other names", () => {
  const e = new Events();
  assert.deepEqual(ask(e, "XemYeuCau", { DaChon: "1" }).data, ["6", "2", "3"]);
  assert.deepEqual(ask(e, "XemYeuCau", { DaChon: "2" }).data.map((r) => r.loaiitem), ["itemevent", "item"]);
  const dragon = ask(e, "XemQua", { QuaChon: "QuaCucHiem" }).data[0];
  assert.deepEqual([dragon.loaiitem, dragon.sao], ["rong", "6"]);
  assert.equal(ask(e, "XemYeuCau", { DaChon: "3" }).status, "2");
  assert.equal(ask(e, "XemQua", { QuaChon: "Khac" }).status, "2");
});

test("the shop sells for each tab's currency; a purchase spends once and raises the price", () => {
  const e = new Events();
  const shop = ask(e, "OpenMenu3ConSoc");
  assert.deepEqual([shop.ItemYeuCau, shop.soItemYeuCau], [["XuMaQuai", "XuBiNgo"], ["30", "12"]]);
  assert.deepEqual(shop.allItemQuan3ConSoc[1][0], { loaiitem: "itemevent", nameitem: "BuaTrang", giaxuco: "3" });
  assert.equal(ask(e, "XemXacNhan", { nameitem: "BuaTrang", tabchon: "1" }).status, "0");
  assert.equal(ask(e, "OpenMenu3ConSoc").soItemYeuCau[1], "12", "asking spends nothing");
  const bought = ask(e, "MuaItem", { nameitem: "BuaTrang", tabchon: "1" });
  assert.deepEqual([bought.soitem, bought.gianew], ["9", "4"]);
  assert.equal(ask(e, "GetData").data.allItem.BuaTrang, 1, "a bought charm is counted");
  assert.equal(ask(e, "MuaItem", { nameitem: "BuaTrang", tabchon: "0" }).status, "2", "not sold on tab 0");
  assert.equal(ask(e, "XemInfoItem", { nameitem: "Khac", tabchon: "1" }).status, "2");
  // 9 coins left for a dragon of 10: refused, nothing spent
  assert.equal(ask(e, "MuaItem", { nameitem: "RongDat", tabchon: "1" }).status, "2");
  assert.equal(ask(e, "OpenMenu3ConSoc").soItemYeuCau[1], "9");
  assert.equal(ask(e, "XemXacNhan", { nameitem: "RongDat", tabchon: "1" }).message, "Không đủ Xu bí ngô");
});

test("opening seals spends their charms, gives their goods and the third clears the stage", () => {
  const e = new Events(() => ({ events: { [C]: { items: { BuaTrang: 0, BuaXanh: 20, BuaVang: 20, BuaDo: 20 } } } }));
  assert.deepEqual(ask(e, "XemMoPhongAn", { DaChon: "0" }).status, "2", "stone 0 of the stage under way is open");
  const preview = ask(e, "XemMoPhongAn", { DaChon: "1" });
  assert.deepEqual(preview.yeucau, ["6", "2", "3"]);
  assert.equal(preview.quaai[0].name, "BuaDo");

  const stone = ask(e, "MoPhongAn", { DaChon: "1" });
  assert.deepEqual([stone.status, stone.namedachon, stone.nameQua, stone.duocquaai], ["0", "2", "QuaHiem", false]);
  assert.deepEqual(stone.updateitem, { BuaTrang: 0, BuaXanh: 14, BuaVang: 17, BuaDo: 19 }, "6 blue, 2 red, 3 yellow, 1 red back");
  assert.equal(ask(e, "MoPhongAn", { DaChon: "1" }).status, "2", "a seal opens once");

  const pillar = ask(e, "MoPhongAn", { DaChon: "2" });
  assert.deepEqual([pillar.namedachon, pillar.duocquaai, pillar.ThanhTienDo.SoAiDaXong], ["cot", true, 6]);
  assert.equal(pillar.updateitem.BuaVang, 17 - 7 + 1);
  assert.equal(ask(e, "XemAi", { AiChon: "6" }).status, "0", "the next stage opens");

  const poor = new Events();
  assert.equal(ask(poor, "MoPhongAn", { DaChon: "1" }).status, "2", "the demo's 3 blue charms are too few");
  assert.equal(ask(poor, "GetData").data.allItem.BuaXanh, 3, "a refusal spends nothing");
});

test("enchanting takes a white charm for turning gains", () => {
  const e = new Events(() => ({ events: { [C]: { items: { BuaTrang: 2, BuaXanh: 0, BuaVang: 0, BuaDo: 0 } } } }));
  const first = ask(e, "YemBua");
  assert.deepEqual(first.RandomCongBua, ["2", "3", "1"]);
  assert.deepEqual(first.allitemUpdate, { BuaTrang: 1, BuaXanh: 2, BuaVang: 1, BuaDo: 3 });
  assert.deepEqual(ask(e, "YemBua").RandomCongBua, ["3", "1", "2"]);
  assert.equal(ask(e, "YemBua").status, "2", "no white charm left");
});

test("the boss: stars claimed once, fights counted and bought, a win earns the next star", () => {
  const e = new Events();
  const panel = ask(e, "XemAiBoss");
  assert.deepEqual([panel.allQuaAi, panel.txtluotdanh], [["2", "1", "1"], "Lượt đánh còn lại: 1"]);
  assert.equal(panel.allQua[2].loaiitem, "rong");
  assert.equal(ask(e, "NhanQuaAiBoss", { quachon: "1" }).status, "2", "star 1 is not earned");
  assert.equal(ask(e, "NhanQuaAiBoss", { quachon: "0" }).status, "0");
  assert.equal(ask(e, "NhanQuaAiBoss", { quachon: "0" }).status, "2", "claimed once");
  assert.equal(ask(e, "KetQuaBoss", { kq: "Thang" }).status, "2", "no fight under way");

  assert.equal(ask(e, "DanhBossHalloween").status, "0");
  assert.equal(ask(e, "DanhBossHalloween").status, "2", "no fight left");
  assert.equal(ask(e, "MuaLuotDanh").txtluotdanh, "Lượt đánh còn lại: 1");
  const won = ask(e, "KetQuaBoss", { kq: "Thang", time: "01:10" });
  assert.deepEqual([won.allQuaAi, won.sao], [["3", "2", "1"], 2]);
  assert.equal(ask(e, "GetData").data.allAi.sao, 2, "the stage keeps its stars");
  assert.equal(ask(e, "DanhBossHalloween").status, "0");
  assert.deepEqual(ask(e, "KetQuaBoss", { kq: "Thua" }).allQuaAi, ["3", "2", "1"], "a loss earns nothing");
});
