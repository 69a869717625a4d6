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

test("attacks: the free one asks nothing, later ones the price, locked modes and spent days are refused", () => {
  const t = new ThuyQuai(() => ({ thuyquai: { maxAttacks: 2 } }));
  assert.equal(ask(t, "GetGiaMuaLuot").message, "");
  assert.equal(ask(t, "DanhXucTu", { chedodanh: "kho" }).status, "1", "a locked mode");
  const fight = ask(t, "DanhXucTu", { chedodanh: "thuong" });
  assert.deepEqual([fight.status, fight.NameBoss, fight.hp], ["0", "BossXucTu", 900]);
  assert.equal(ask(t, "GetDoiHinhChienDau").luotdanh, 1);
  assert.match(ask(t, "GetGiaMuaLuot", { canquet: "" }).message, /Kim Cương/);
  assert.equal(ask(t, "KetQua", { kq: "Thang", chedodanh: "de" }).status, "1", "not the mode fought");
  assert.equal(ask(t, "KetQuaKetLieu", { kq: "Thang" }).status, "1", "not a final blow");
  assert.equal(ask(t, "KetQua", { kq: "Thang", chedodanh: "thuong" }).status, "0");
  assert.equal(ask(t, "KetQua", { kq: "Thang", chedodanh: "thuong" }).status, "1", "reported once");
  assert.equal(ask(t, "GetData").data.HpXucTu, 52.5, "the win's damage");
  const sweep = ask(t, "CanQuet", { chedodanh: "de" });
  assert.deepEqual([sweep.status, sweep.VeChoiNhanh, sweep.HuyHieuSocCon, sweep.luotdanh], ["0", 1, 5, 2]);
  assert.equal(ask(t, "GetGiaMuaLuot").status, "1", "out of attacks");
  assert.equal(ask(t, "CanQuet", { chedodanh: "de" }).status, "1");
});

test("the final blow waits for a tentacle without HP and moves to the next stage", () => {
  const t = new ThuyQuai(() => ({ thuyquai: { hp: 0 } }));
  const blow = ask(t, "DanhXucTuKetLieu");
  assert.equal(blow.status, "0");
  const won = ask(t, "KetQuaKetLieu", { kq: "Thang" });
  assert.equal(won.status, "0");
  assert.notEqual(won.infoqua, "");
  const open = ask(t, "GetData");
  assert.deepEqual([open.data.XucTuHienTai, open.data.HpXucTu], [2, 100]);
  assert.equal(ask(t, "DanhXucTuKetLieu").status, "1", "the new tentacle has its HP");
});

test("equipment and tickets are bought by quantity and counted", () => {
  const t = new ThuyQuai();
  assert.equal(ask(t, "XemGiaMua", { soluong: 2, nameitem: "AoGiap" }).gia, "20");
  assert.equal(ask(t, "MuaXeng", { soluong: 2, nameitem: "AoGiap" }).soitem, "4");
  assert.equal(ask(t, "GetData").data.AoGiap, "4");
  assert.equal(ask(t, "MuaXeng", { soluong: 1, nameitem: "VeChoiNhanh" }).soitem, "3");
  assert.equal(ask(t, "GetDoiHinhChienDau").VeChoiNhanh, 3);
  for (const bad of [{ soluong: 0, nameitem: "AoGiap" }, { soluong: 1, nameitem: "Rong" }]) {
    assert.equal(ask(t, "MuaXeng", bad).status, "1", JSON.stringify(bad));
  }
});
