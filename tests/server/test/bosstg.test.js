"use strict";
// The world boss's lobby: zones and who is in them, chat, buffs, rankings
// and the hit points the fight's blows lower.

const test = require("node:test");
const assert = require("node:assert");
const { BossTheGioi, BOSS } = require("../lib/bosstg");

function lobby() {
  const sent = [];
  const boss = new BossTheGioi((account, event, data) => sent.push({ account, event, data }));
  const ask = (account, method, data) => boss.request(account, `BossTheGioi/${method}`, data);
  return { boss, sent, ask };
}

test("entering and moving tell the others of each zone, and the lobby lists who is there", () => {
  const { boss, sent, ask } = lobby();
  const a = ask("a", "XemBoss");
  assert.strictEqual(a.status, "ok");
  assert.strictEqual(a.nameboss, BOSS.name);
  assert.deepStrictEqual(a.users.all.map((u) => u.id), ["a"]);
  assert.strictEqual(a.users.my.chientuong.name, "RongCay");
  const b = ask("b", "XemBoss");
  assert.deepStrictEqual(b.users.all.map((u) => u.id), ["a", "b"]);
  assert.deepStrictEqual(sent.map((s) => [s.account, s.event, s.data.id]), [["a", "usersOn", "b"]]);
  sent.length = 0;
  const moved = ask("b", "VaoKhuVuc", { khu: "1" });
  assert.strictEqual(moved.namekhuvuc, "Khu 2");
  assert.deepStrictEqual(sent.map((s) => [s.account, s.event, s.data.id]), [["a", "usersOut", "b"]]);
  const zones = ask("b", "XemKhuVuc").allkhu;
  assert.deepStrictEqual(zones.map((z) => z.dangoday), ["", "1", ""]);
  assert.strictEqual(ask("b", "VaoKhuVuc", { khu: "9" }).status, "Khu vực không tồn tại");
  sent.length = 0;
  boss.answer("b", "outbosstg");
  ask("a", "ChatbossTG", { noidung: "  xin chào " });
  assert.deepStrictEqual(sent.map((s) => [s.account, s.event]), [["a", "usersChat"]]);
  assert.strictEqual(sent[0].data.message, "a: xin chào");
  assert.strictEqual(ask("a", "ChatbossTG", { noidung: "   " }).status, "Tin nhắn trống");
  assert.strictEqual(boss.request("a", "Main/XemShop", {}), null);
});

test("blows lower the shared hit points, the last one names the killer; rankings page by six", () => {
  const { boss, sent, ask } = lobby();
  for (const p of ["a", "b"]) ask(p, "XemBoss");
  sent.length = 0;
  boss.answer("a", "DanhBossTG", "400000");
  assert.deepStrictEqual(sent.map((s) => [s.account, s.event, s.data.hp, s.data.maxhp]),
    [["a", "UpdateHpBoss", "600000", BOSS.maxhp], ["b", "UpdateHpBoss", "600000", BOSS.maxhp]]);
  boss.answer("b", "DanhBossTG", "abc");
  boss.answer("b", "DanhBossTG", "900000");
  assert.deepStrictEqual(sent.filter((s) => s.event === "BossDie").map((s) => s.data.nguoitieudietboss), ["b", "b"]);
  assert.strictEqual(ask("a", "DanhBossTG").status, "Boss đã bị tiêu diệt");
  const short = ask("a", "GetTopBossTG", { top: "0", trang: "0" });
  assert.deepStrictEqual(short.alltop.map((e) => [e.idfb, e.tongsatthuong]), [["b", "900000"], ["a", "400000"]]);
  const page = ask("a", "GetTopBossTG", { top: "0", trang: "1" });
  assert.strictEqual(page.dungsitienphong.idfb, "b");
  assert.deepStrictEqual(ask("a", "GetTopBossTG", { top: "0", trang: "2" }).alltop, []);
});

test("a buff is offered, bought once and held in the fight's answer", () => {
  const { ask } = lobby();
  ask("a", "XemBoss");
  assert.strictEqual(ask("a", "XemBuffchisoboss", { chiso: "buffdame" }).status, "ok");
  assert.strictEqual(ask("a", "XemBuffchisoboss", { chiso: "toString" }).status, "Chỉ số không tồn tại");
  assert.strictEqual(ask("a", "MuaBuffchisoboss", { chiso: "buffdame" }).status, "Mua thành công");
  assert.strictEqual(ask("a", "MuaBuffchisoboss", { chiso: "buffdame" }).status, "Bạn đã mua chỉ số này");
  const fight = ask("a", "DanhBossTG");
  assert.deepStrictEqual([fight.status, fight.buffdame, fight.buffxuyengiap], ["ok", "1", "0"]);
});

test("the summary after a fight names the killer and the account's own damage", () => {
  const { boss, ask } = lobby();
  ask("a", "XemBoss");
  boss.answer("a", "DanhBossTG", "1234.4");
  assert.deepStrictEqual(ask("a", "XemDameBossTG"), {
    status: "ok", nguoitieudietboss: "", thongtin: "Bạn đã gây 1234 sát thương cho Boss Thế Giới" });
  boss.answer("b", "DanhBossTG", String(BOSS.maxhp));
  assert.strictEqual(ask("a", "XemDameBossTG").nguoitieudietboss, "b");
});
