"use strict";
// The Lunar New Year 2024 event's state: envelope picks with their paid
// confirmation, the refresh, milestones claimed once, the duel's fixed
// machine picks and the exchange's limits.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Tet2024, MACHINE } = require("../lib/tet2024");

const ask = (t, method, data, account = "acc") => t.request(account, `EventTet2024/${method}`, data);

test("picks spend the free picks, then ask before paying diamonds", () => {
  const t = new Tet2024();
  const open = ask(t, "GetData");
  assert.deepEqual(open.allMocDiemGD1, [10, 30, 60]);
  assert.equal(open.data.luothailixi, "1");
  const free = ask(t, "HaiLiXi", { vitrichon: "1", menuxacnhan: "True" });
  assert.equal(free.status, "ok");
  assert.equal(free.allqua[0].txtsoluong, "20");
  assert.equal(free.DongXu, 25);
  assert.deepEqual(free.QuaTichLuyGD1, ["duocnhan", "chuaduocnhan", "chuaduocnhan"]);
  assert.equal(ask(t, "HaiLiXi", { vitrichon: "3", menuxacnhan: "True" }).status, "menuxacnhan");
  assert.equal(ask(t, "GetData").data.AllLiXiNhan[3], false, "nothing taken before the confirmation");
  const paid = ask(t, "HaiLiXi", { vitrichon: "3", menuxacnhan: "False" });
  assert.equal(paid.status, "ok");
  assert.ok(paid.AllLiXiNhan.every(Boolean));
  for (const vitrichon of ["3", "6", "-1", "x", undefined]) {
    assert.notEqual(ask(t, "HaiLiXi", { vitrichon, menuxacnhan: "False" }).status, "ok", `vitrichon ${vitrichon}`);
  }
  assert.equal(ask(t, "LamMoiCayMai").status, "ok");
  assert.equal(ask(t, "NhanQuaTichLuyGd1", { mocqua: "0" }).status, "0");
  assert.equal(ask(t, "NhanQuaTichLuyGd1", { mocqua: "0" }).status, "1", "claimed once");
  assert.equal(ask(t, "LamMoiCayMai").status, "Hãy hái hết lì xì trên cây trước");
  assert.equal(t.request("acc", "EventTet2023/GetData", {}), null, "another event's class");
});

test("duels follow the machine's order and count wins into series", () => {
  const t = new Tet2024(() => ({ tet2024: { wins: 7, xudo: 1, diamonds: 200 } }));
  const first = ask(t, "ChonKeoBuaBao", { namechon: "Keo" });
  assert.deepEqual([first.ketqua, first.maychon, first.minhchon], ["Win", MACHINE[0], "Keo"]);
  assert.deepEqual([first.solanThangMiniGame, first.Vong, first.XuDoMayMan], ["0", "2", "0"], "the eighth win starts a series");
  assert.equal(ask(t, "ChonKeoBuaBao", { namechon: "Keo" }).ketqua, "Thua", "paid with diamonds");
  assert.equal(ask(t, "ChonKeoBuaBao", { namechon: "Keo" }).status, "Không đủ Kim cương");
  assert.equal(ask(t, "ChonKeoBuaBao", { namechon: "Da" }).status, "Lựa chọn không hợp lệ");
});

test("the exchange pays tokens within each row's limit", () => {
  const t = new Tet2024();
  const open = ask(t, "GetGiaoDienThinhRong");
  assert.deepEqual(open.allQua.map((r) => r.btn), [true, true, true]);
  const dragon = ask(t, "DoiQuaGiaoDienThinhRong", { keyqua: "RongVang" });
  assert.deepEqual([dragon.RongDaDoi, dragon.LenhBai, dragon.allQua[0].btn], ["1", "10", false]);
  assert.equal(ask(t, "DoiQuaGiaoDienThinhRong", { keyqua: "RongVang" }).status, "Đã đổi hết lượt");
  assert.equal(ask(t, "DoiQuaGiaoDienThinhRong", { keyqua: "KhongCo" }).status, "Không có phần quà này");
});

test("waterings spend bottles, then diamonds, and grow the track", () => {
  const t = new Tet2024(() => ({ tet2024: { binh: 1, diamonds: 100 } }));
  const open = ask(t, "GetGiaoDienTuoiCay");
  assert.deepEqual(open.YeuCau, { yeucauX1: { name: "BinhThanhThuy", soluong: "1" }, yeucauX10: { name: "KimCuong", soluong: "100" } });
  const one = ask(t, "TuoiCay", { solanquay: "1" });
  assert.deepEqual([one.status, one.BinhThanhThuy, one.soluottuoicay, one.BaoLiXi], ["0", 0, 100, 3]);
  assert.equal(one.quatichluygdTuoiCay[0], "duocnhan");
  assert.equal(ask(t, "TuoiCay", { solanquay: "10" }).status, "0", "paid with 100 diamonds");
  assert.equal(ask(t, "TuoiCay", { solanquay: "1" }).message, "Không đủ Kim cương");
  assert.equal(ask(t, "TuoiCay", { solanquay: "2" }).status, "2");
  assert.equal(ask(t, "NhanQuaTichLuyGdTuoiCay", { mocqua: "0" }).BaoLiXi, 6);
  assert.equal(ask(t, "NhanQuaTichLuyGdTuoiCay", { mocqua: "0" }).status, "2", "claimed once");
});

test("the fireworks ranking pages by ten with the next row as the cursor", () => {
  const t = new Tet2024(() => ({ tet2024: { diemphaohoa: 200 } }));
  assert.deepEqual(ask(t, "GetTopEvent", { top: "0", trang: "1" }).alltop.map((r) => r.diemphaohoa), [320, 200, 150]);
  assert.deepEqual(ask(t, "GetTopEvent", { top: "0", trang: "2" }).alltop, []);
});

test("the tree panel's exchange spends envelopes once and answers what is left", () => {
  const { demoGame } = require("./demo-game");
  const game = demoGame();
  const ask = (method, data) => game.request("test", `EventTet2024/${method}`, data).answer;
  assert.deepEqual(ask("MenuDoiManh").ManhDoi.map((g) => [g.itemgi, g.namekey]), [["itemevent", "XuDo5"], ["rong", "RongLuaTet"]]);
  const envelopes = ask("GetGiaoDienTuoiCay").BaoLiXi;
  const detail = ask("XemManhDoi", { namemanh: "XuDo5" });
  assert.deepEqual(detail.manhdoi.itemcan.map((c) => c.nameitem), ["BaoLiXi"]);
  assert.equal(detail.hienthisoitemco.BaoLiXi, `${envelopes}/2`);
  assert.equal(detail.duocdoi, envelopes >= 2);
  assert.equal(ask("XemManhDoi", { namemanh: "RongLuaTet" }).duocdoi, false);
  const done = ask("DoiQua", { namemanh: "XuDo5" });
  assert.equal(done.status, "0");
  assert.equal(done.BaoLiXi, envelopes - 2);
  assert.equal(ask("GetGiaoDienTuoiCay").BaoLiXi, envelopes - 2);
  assert.equal(ask("DoiQua", { namemanh: "RongLuaTet" }).status, "2", "not enough");
  assert.equal(ask("XemManhDoi", { namemanh: "HopQuaBi" }).status, "2", "another event's good");
});

test("fireworks go to a friend once owned, score, and fill the ranking's first page", () => {
  const t = new Tet2024();
  assert.deepEqual(ask(t, "GetSoPhao"), { status: "0", message: "", phaohoanho: 5, phaohoalon: 2 });
  for (const data of [{ namephao: "Phao5Diem", soluong: "1", taikhoanban: "ban" }, { namephao: "Phao1Diem", soluong: "0", taikhoanban: "ban" },
    { namephao: "Phao1Diem", soluong: "6", taikhoanban: "ban" }, { namephao: "Phao1Diem", soluong: "1", taikhoanban: "" },
    { namephao: "Phao1Diem", soluong: "1", taikhoanban: "acc" }]) {
    assert.notEqual(ask(t, "DotPhaoHoa", data).status, "ok", JSON.stringify(data));
  }
  assert.equal(ask(t, "DotPhaoHoa", { namephao: "Phao10Diem", soluong: "2", taikhoanban: "ban" }).status, "ok");
  assert.deepEqual(ask(t, "GetSoPhao").phaohoalon, 0);
  const first = ask(t, "GetTopEvent", { top: "0", trang: "1" });
  assert.equal(first.alltop.find((r) => r.idobject === "acc").diemphaohoa, 20);
  assert.equal(first.nhatki.at(-1), "Bạn đã tặng ban 20 pháo hoa");
  assert.equal(first.duoctangphao, 120);
  assert.deepEqual(first.quaphaohoa, ["duocnhan", "duocnhan", "chuaduocnhan"]);
  assert.equal(ask(t, "GetTopEvent", { top: "0", trang: "2" }).nhatki, undefined, "page 1 only");
  assert.equal(ask(t, "NhanQuaTichLuyPhao", { qua: "1" }).status, "ok");
  assert.notEqual(ask(t, "NhanQuaTichLuyPhao", { qua: "1" }).status, "ok", "claimed once");
  assert.notEqual(ask(t, "NhanQuaTichLuyPhao", { qua: "2" }).status, "ok", "not reached");
  assert.deepEqual(ask(t, "GetTopEvent", { top: "0", trang: "1" }).quaphaohoa, ["duocnhan", "danhan", "chuaduocnhan"]);
});
