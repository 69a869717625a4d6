"use strict";
// The Valentine 2024 eggs: hits to 20 break an egg, the peacock opens once
// every egg is broken and is won once, the black egg's cycles pay; the hammer
// shop and the star-up gifts claimed once.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Valentine } = require("../lib/valentine");

const C = "EventValentine2024";
const ask = (e, method, data) => e.request("acc", `${C}/${method}`, data);

test("eggs break at 20, the peacock follows, then the black egg's cycles", () => {
  const e = new Valentine(() => ({ valentine: { quetinhyeu: 60, peacockHits: 2, cycleHits: 2 } }));
  assert.equal(e.request("acc", "EventTest/DapTrung", { nametrung: "trung8" }), null, "only this class");
  const open = ask(e, "GetData");
  assert.deepEqual([open.data.AllTrung.trung1, open.data.AllTrung.trung8, open.data.nhankhongtuoc, open.TimeKetThucEvent],
    ["20", "19", false, "23:59 14/02/2024"]);

  assert.equal(ask(e, "DapTrung", { nametrung: "KhongTuoc" }).message, "Hãy đập vỡ hết trứng trước");
  assert.equal(ask(e, "DapTrung", { nametrung: "trung1" }).message, "Quả trứng này đã vỡ");
  assert.equal(ask(e, "DapTrung", { nametrung: "TrungDen" }).status, "3", "no black egg before the peacock");
  assert.equal(ask(e, "DapTrung", { nametrung: "../x" }).status, "3");
  const broke = ask(e, "DapTrung", { nametrung: "trung8" });
  assert.deepEqual([broke.status, broke.sotrungdadap, broke.quetinhyeu], ["0", "20", "50"]);

  assert.equal(ask(e, "DapTrung", { nametrung: "KhongTuoc" }).status, "0");
  const won = ask(e, "DapTrung", { nametrung: "KhongTuoc" });
  assert.deepEqual([won.status, won.message], ["2", "Bạn nhận được Huy Hiệu Khổng Tước"]);
  assert.equal(ask(e, "DapTrung", { nametrung: "KhongTuoc" }).status, "3", "won once");
  assert.equal(ask(e, "GetData").data.nhankhongtuoc, true);

  assert.equal(ask(e, "DapTrung", { nametrung: "TrungDen" }).soVongTrungDen, "0");
  assert.equal(ask(e, "DapTrung", { nametrung: "TrungDen" }).soVongTrungDen, "1", "every second hit a cycle");
  ask(e, "DapTrung", { nametrung: "TrungDen" });
  assert.equal(ask(e, "DapTrung", { nametrung: "TrungDen" }).message, "Không đủ búa tình yêu", "60 hammers: 6 hits");
  assert.match(ask(e, "GetThongTinTrung", { nametrung: "trung8" }).info, /20\/20/);
});

test("the hammer shop and the star-up gifts", () => {
  const e = new Valentine(() => ({ valentine: { kimCuong: 10 } }));
  assert.deepEqual(ask(e, "XemGiaMuaQueThu", { soluong: "3" }), { status: "0", message: "", gia: "6 kim cương" });
  assert.equal(ask(e, "MuaQueThu", { soluong: "0" }).status, "2");
  assert.equal(ask(e, "MuaQueThu", { soluong: "6" }).message, "Không đủ kim cương");
  assert.equal(ask(e, "MuaQueThu", { soluong: "5" }).quetinhyeu, "105");

  assert.deepEqual(ask(e, "GetGiaoDienThangSaoKhongTuoc").quathangsaokhongtuoc,
    ["danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"]);
  assert.equal(ask(e, "NhanQuaNhanKhongTuoc", { vitri: "1" }).status, "0");
  assert.equal(ask(e, "NhanQuaNhanKhongTuoc", { vitri: "1" }).status, "2", "claimed once");
  assert.equal(ask(e, "NhanQuaNhanKhongTuoc", { vitri: "2" }).status, "2", "not reached");
});
