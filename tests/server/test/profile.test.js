"use strict";
// The player profile from the demo's state: the page counts the account's
// islands and dragons, the note is saved for the account only, and only an
// owned avatar or frame can be put on.

const test = require("node:test");
const assert = require("node:assert/strict");
const { demoGame } = require("./demo-game");

test("the page, the note and the pictures follow the account's state", () => {
  const game = demoGame();
  const ask = (method, data) => game.request("test", `Main/${method}`, data).answer;
  const own = ask("GetTTNguoiChoi", { id: "test" }).info;
  // three owned islands; four island dragons (r1 to r4) and three bag dragons
  assert.deepEqual([own.tenhienthi, own.dao, own.soluongrong, own.toc], ["Người thử", "3", "7", "Lửa"]);
  assert.equal(ask("GetTTNguoiChoi", { id: "ban" }).info.tenhienthi, "Bạn Thử", "a friend's page");
  assert.equal(ask("GetTTNguoiChoi", { id: "nobody" }).status, "1");
  assert.equal(ask("SaveGhiChu", { id: "test", ghichu: "Xin chào" }).status, "0");
  assert.equal(ask("SaveGhiChu", { id: "ban", ghichu: "x" }).status, "1", "not another's note");
  assert.equal(ask("SaveGhiChu", { id: "test", ghichu: "x".repeat(101) }).status, "1");
  assert.equal(ask("GetTTNguoiChoi", { id: "test" }).info.ghichu, "Xin chào");
  const frames = ask("LoadAvt", { id: "test", loai: "khungavt" }).data;
  assert.ok(frames.allkhungavt.includes("khungbac"));
  assert.deepEqual(ask("ChonAvt", { id: "test", avtchon: "khungbac", loai: "khungavt" }), { status: "ok", name: "khungbac" });
  assert.equal(ask("LoadAvt", { id: "test", loai: "khungavt" }).data.khungavtsudung, "khungbac");
  assert.equal(ask("ChonAvt", { id: "test", avtchon: "khungvang", loai: "khungavt" }).status, "Ảnh không hợp lệ");
  assert.equal(ask("LoadAvt", { id: "test", loai: "../x" }).status, "Ảnh không hợp lệ");
  game.close();
});
