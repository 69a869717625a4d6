"use strict";
// The earlier event screens' plain GETs behind the demo scenario.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Earlier } = require("../lib/earlier");
const { EnvelopeTree } = require("../lib/earlierTet");

// A bag holding the given items.
function bagOf(items) {
  const state = { items: new Map(Object.entries(items).map(([k, n]) => [k, { soluong: n }])) };
  return {
    state: () => state,
    take: (account, name) => {
      const r = state.items.get(name);
      if (!r || r.soluong < 1) return false;
      r.soluong -= 1;
      return true;
    },
  };
}

test("the load carries the event block; milestones and check-in rows follow the counts", () => {
  const e = new Earlier({}, bagOf({}));
  const a = e.plain("test", "GetDataEvent", {});
  assert.equal(a.status, "ok");
  assert.deepEqual(a.event.QuaTichLuy, ["duocnhan", "duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"]);
  assert.deepEqual(a.event.nhandiemdanh, ["duocnhan", "chuanhan", "chuanhan", "chuanhan"]);
  assert.equal(a.event.diemdanh, "True");
  assert.equal(e.plain("test", "SomethingElse", {}), undefined, "other actions are the scenario's");
});

test("claims, check-ins and exchanges pay once", () => {
  const e = new Earlier({}, bagOf({}));
  assert.equal(e.plain("test", "NhanQuaTichLuyEvent", { qua: "0" }).BaoLiXi, "17");
  assert.notEqual(e.plain("test", "NhanQuaTichLuyEvent", { qua: "0" }).status, "ok");
  assert.notEqual(e.plain("test", "NhanQuaTichLuyEvent", { qua: "4" }).status, "ok", "not reached");
  assert.equal(e.plain("test", "DiemDanhEvent", {}).event.landiemdanh, 7);
  assert.notEqual(e.plain("test", "DiemDanhEvent", {}).status, "ok", "once a day");
  assert.equal(e.plain("test", "NhanQuaDiemDanh", { vitri: "1" }).status, "ok", "7 days reached");
  assert.notEqual(e.plain("test", "NhanQuaDiemDanh", { vitri: "1" }).status, "ok");
  assert.deepEqual(e.plain("test", "XemManhDoi", { namemanh: "Vang10K" }),
    { BaoLiXi: "3", HuyChuongDungKhi: "0", thongtin: "10.000 vàng" });
  assert.equal(e.plain("test", "DoiManh", { namemanh: "RongLua" }).status, "Không đủ Bao Lì Xì");
  assert.equal(e.plain("test", "DoiManh", { namemanh: "Vang10K" }).BaoLiXi, "14");
  assert.equal(new Earlier({}, bagOf({})).plain("other", "GetDataEvent", {}).event.BaoLiXi, "12", "per account");
});

test("a summon takes the five parts of the bag, and refuses without them", () => {
  const parts = { DauRongVang: 1, CanhRongVang: 1, ChanRongVang: 1, ThanRongVang: 1, DuoiRongVang: 2 };
  const bag = bagOf(parts);
  const e = new Earlier({}, bag);
  assert.deepEqual(e.plain("test", "TrieuHoiRongEventTet", { namerong: "vang" }), { status: "0", namerong: "RongVang1" });
  assert.equal(bag.state().items.get("DuoiRongVang").soluong, 1);
  assert.equal(e.plain("test", "TrieuHoiRongEventTet", { namerong: "vang" }).status, "1");
  assert.equal(e.plain("test", "TrieuHoiRongEventTet", { namerong: "../x" }).status, "1");
});

test("ranking pages hold ten rows and the next one", () => {
  const top = Array.from({ length: 25 }, (_, i) => ({ idobject: `p${i}`, Name: `P${i}`, Toc: "Lua", diemphaohoa: 1000 - i }));
  const e = new Earlier({ earlierEvents: { Tet2023: { top } } }, bagOf({}));
  const p1 = e.plain("test", "GetTopEvent", { top: "0", trang: "1" });
  assert.equal(p1.alltop.length, 11);
  assert.equal(p1.alltop[10].idobject, "p10");
  const p3 = e.plain("test", "GetTopEvent", { top: "980", trang: "3" });
  assert.deepEqual(p3.alltop.map((r) => r.idobject), ["p20", "p21", "p22", "p23", "p24"]);
  assert.deepEqual(p1.quaphaohoa, ["duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"]);
});

test("watering takes holy water first and counts; fireworks go only to a friend and only as many as owned", () => {
  const friends = () => [{ name: "me", idfb: "test", objectId: "test" }, { name: "Bạn Thử", idfb: "ban", objectId: "ban" }];
  const e = new Earlier({ earlierEvents: { Tet2023: { SieuThanhThuy: 1 } } }, bagOf({}), friends);
  assert.equal(typeof e.plain("test", "XemGiaMuaBinh", {}), "string", "the price is plain text");
  const first = e.plain("test", "TuoiCay", {});
  assert.deepEqual([first.status, first.event.SieuThanhThuy, first.event.soluottuoicay], ["ok", "0", 121]);
  assert.equal(e.plain("test", "TuoiCay", {}).event.soluottuoicay, 122, "paid without holy water");
  assert.deepEqual(e.plain("test", "GetListFriend", {}).data.allfriend, friends());

  const gift = (namephao, soluong, taikhoanban) => e.plain("test", "DotPhaoHoa", { namephao, soluong, taikhoanban });
  assert.equal(gift("Phao1Diem", "4", "ban").status, "Không đủ pháo hoa", "3 owned");
  assert.equal(gift("Phao1Diem", "0", "ban").status, "Không đủ pháo hoa");
  assert.equal(gift("Phao1Diem", "1", "test").status, "Không tìm thấy bạn bè này", "never oneself");
  assert.equal(gift("PhaoKhac", "1", "ban").status, "Không có loại pháo này");
  assert.deepEqual(gift("Phao1Diem", "3", "ban"), { status: "ok", phaohoanho: "0", phaohoalon: "1" });
  assert.deepEqual(gift("Phao10Diem", "1", "ban"), { status: "ok", phaohoanho: "0", phaohoalon: "0" });
  assert.equal(e.plain("test", "GetDataEvent", {}).event.diemphaohoa, "53", "1 point a small one, 10 a big one");
});

// ---- the earlier Lunar New Year envelope tree ----

const count = (bag, name) => (bag.state().items.get(name) || { soluong: 0 }).soluong;

test("the load names the envelopes, the quests and the prizes; harvests fill the bag until the tree is bare", () => {
  const bag = bagOf({});
  const tree = new EnvelopeTree(() => ({ earlierEvents: { Tet: { baolixi: 4 } } }), bag);
  const load = tree.plain("test", "GetDataEventTet", {});
  assert.equal(load.baolixi, "4");
  assert.equal(load.status, undefined, "the load has no status");
  assert.deepEqual(load.allNhiemvu[0], { dalam: "2", maxnhiemvu: "10" });
  assert.deepEqual(load.ManhDoi.map((g) => g.namekey), ["QuaTetMienPhi", "VangLiXi", "RongLuaLiXi"]);
  for (let i = 0; i < 4; i++) assert.equal(tree.plain("test", "ThuHoachLiXi", {}), "thuhoachok");
  assert.notEqual(tree.plain("test", "ThuHoachLiXi", {}), "thuhoachok", "nothing left");
  assert.equal(tree.plain("test", "GetDataEventTet", {}).baolixi, "0");
  assert.deepEqual(["BaoLiXiDo", "BaoLiXiVang", "BaoLiXiXanh"].map((k) => count(bag, k)), [2, 1, 1]);
});

test("an exchange shows the three needs and pays them from the bag once", () => {
  const bag = bagOf({ BaoLiXiDo: 3 });
  const tree = new EnvelopeTree(() => ({}), bag);
  assert.deepEqual(tree.plain("test", "XemManhDoi", { namemanh: "VangLiXi" }),
    { BaoLiXiDo: "2", BaoLiXiVang: "0", BaoLiXiXanh: "0" });
  assert.equal(tree.plain("test", "DoiManh", { namemanh: "VangLiXi" }), "0");
  assert.equal(count(bag, "BaoLiXiDo"), 1);
  assert.notEqual(tree.plain("test", "DoiManh", { namemanh: "VangLiXi" }), "0", "one red envelope is short");
  assert.equal(count(bag, "BaoLiXiDo"), 1);
  assert.equal(tree.plain("test", "DoiManh", { namemanh: "QuaTetMienPhi" }), "0");
  assert.equal(tree.plain("test", "XemManhDoi", { namemanh: "Vang10K" }), undefined, "another screen's prize");
});

test("the scenario's data shapes the Lunar New Year 2023 state also when handed over as a function", () => {
  const e = new Earlier(() => ({ earlierEvents: { Tet2023: { BaoLiXi: 30 } } }), bagOf({}));
  assert.equal(e.plain("test", "GetDataEvent", {}).event.BaoLiXi, "30");
});

// ---- the earlier Halloween screen

test("the load carries both screens' keys; rolls walk the loop and pay the bonus cells", () => {
  const e = new Earlier({ earlierEvents: { Halloween: { diemquayden: 20, faces: [4, 1, 2] } } }, bagOf({}));
  const a = e.plain("test", "GetDataEvent", {});
  assert.equal(a.status, "ok");
  assert.ok(a.event, "the Tet 2023 block stays");
  assert.equal(a.boss.Map.length, 5);
  assert.equal(a.diemquayden, "20");
  const r1 = e.plain("test", "TungXucXac", {});
  assert.deepEqual([r1.xucxac, r1.bingo, r1.randombingo], ["4", "121", ""]);
  assert.equal(e.plain("test", "GetDataEvent", {}).diemquayden, "2", "21, 22, 1, 2");
  e.plain("test", "TungXucXac", {});
  const r3 = e.plain("test", "TungXucXac", {});
  assert.equal(r3.randombingo, "0", "every third roll wins a bonus cell");
  assert.equal(r3.bingo, String(120 + 3 + 5));
});

test("stages, the boss and the star milestones", () => {
  const e = new Earlier({ earlierEvents: { Halloween: { stars: [3, 2, 0, 1, 2] } } }, bagOf({}));
  assert.equal(e.plain("test", "LoadMap", { namemap: "HalloweenAi3" }), "ok");
  assert.equal(e.plain("test", "LoadMap", { namemap: "BossHalloween" }), "Boss chưa mở");
  assert.equal(e.plain("test", "LoadMap", { namemap: "../x" }), "Không có ải này");
  assert.deepEqual(e.plain("test", "GetDataEvent", {}).boss.QuaTichLuy, ["duocnhan", "chuaduocnhan", "chuaduocnhan"]);
  assert.equal(e.plain("test", "NhanQuaTichLuy", { qua: "0" }).status, "ok");
  assert.notEqual(e.plain("test", "NhanQuaTichLuy", { qua: "0" }).status, "ok", "once");
  assert.notEqual(e.plain("test", "NhanQuaTichLuy", { qua: "1" }).status, "ok", "not reached");
  const open = new Earlier({}, bagOf({}));
  assert.equal(open.plain("test", "LoadMap", { namemap: "BossHalloween" }), "ok", "every demo stage has a star");
});

test("the exchange names its rows and spends bingo and snowflakes; other prizes stay the other screens'", () => {
  const bag = bagOf({ HoaTuyet: 150 });
  const e = new Earlier({}, bag);
  assert.deepEqual(e.plain("test", "XemManhDoi", { namemanh: "VangHalloween" }),
    { BiNgo: "20", ngoc: { namengoc: "ngocdo" }, ngocdo: "2", HoaTuyet: "", thongtin: "10.000 vàng" });
  assert.equal(e.plain("test", "DoiManh", { namemanh: "RongBiNgo" }), "Không đủ điểm bingo");
  assert.equal(e.plain("test", "DoiManh", { namemanh: "VangHalloween" }), "0");
  assert.equal(e.plain("test", "GetDataEvent", {}).bingo, "100");
  assert.equal(e.plain("test", "XemManhDoi", { namemanh: "Vang10K" }).BaoLiXi, "3", "a Tet 2023 prize");
});

test("ranking pages: six rows and the next one above the cursor, the pioneer apart", () => {
  const e = new Earlier({}, bagOf({}));
  const first = e.halloween.top("0");
  assert.equal(first.alltop.length, 7);
  assert.equal(first.dungsitienphong.idfb, "ban");
  const next = e.halloween.top(String(first.alltop[5].timetop));
  assert.deepEqual(next.alltop.map((r) => r.idobject), ["p7", "p8"]);
  assert.equal(e.halloween.top("x").alltop.length, 7, "a cursor that is no number reads 0");
});

// ---- the earlier Christmas screen

test("Christmas: hanging takes the next hook's colour, counts the sock and brings a new tree after the last hook", () => {
  const e = new Earlier({ earlierEvents: { Noel: { hung: 6, stock: { tatxanh: 2, tatvang: 1, tatdo: 0 }, solantreotat: 49 } } }, bagOf({}));
  const load = e.plain("test", "GetDataEvent", {});
  assert.deepEqual(load.event.caythong.map((h) => h.datreo), ["True", "True", "True", "True", "True", "True", "False", "False"]);
  assert.equal(load.event.vitricanhcong.hangtuyet, "-1", "no gate before it is found");
  assert.ok(load.infomotuyet);
  assert.match(e.plain("test", "XemTreoTat", { nuttreo: "nutxanh" }), /tất xanh/);
  assert.equal(e.plain("test", "XemTreoTat", { nuttreo: "nutxyz" }), "Không có móc treo này");
  assert.deepEqual(e.plain("test", "TreoTat", {}), { status: "ok" }, "hook 6 is green");
  const last = e.plain("test", "TreoTat", {});
  assert.equal(last.status, "ok", "hook 7 is yellow");
  assert.equal(last.newcaythong.length, 8);
  assert.ok(last.newcaythong.every((h) => h.datreo === "False"));
  assert.equal(e.plain("test", "TreoTat", {}).status, "Bạn không còn tất để treo", "the new tree starts yellow: none left");
  const after = e.plain("test", "GetDataEvent", {}).event;
  assert.deepEqual([after.tatxanh, after.tatvang, after.solantreotat], ["1", "0", "51"]);
});

test("Christmas: cells open only when openable, the gate is found on its cell and passes to a fresh board", () => {
  const e = new Earlier({}, bagOf({}));
  assert.equal(e.plain("test", "MoOTuyet", { hangtuyet: "0", otuyet: "3" }).status, "Ô tuyết này chưa mở được");
  assert.equal(e.plain("test", "QuaMan", {}).status, "Bạn chưa tìm thấy cổng");
  const open = e.plain("test", "MoOTuyet", { hangtuyet: "0", otuyet: "2" });
  assert.equal(open.status, "ok");
  assert.deepEqual(open.vitricanhcong, { hangtuyet: "0", otuyet: "2" });
  assert.deepEqual([open.allOTuyet[0][2], open.allOTuyet[0][3], open.allOTuyet[1][2]], ["damo", "duocmo", "duocmo"]);
  assert.equal(e.plain("test", "GetDataEvent", {}).event.phale, "13");
  const next = e.plain("test", "QuaMan", {});
  assert.deepEqual([next.status, next.aituyet, next.allOTuyet[0][0]], ["ok", "9", "duocmo"]);
  assert.equal(e.plain("test", "GetDataEvent", {}).event.QuaTichLuyTuyet[2], "duocnhan", "9 boards reach milestone 2");
  assert.equal(e.plain("test", "NhanQuaTichLuyTuyet", { qua: "2" }).status, "ok");
  assert.notEqual(e.plain("test", "NhanQuaTichLuyTuyet", { qua: "2" }).status, "ok", "once");
});

test("Christmas: the shared load keys and the sock claim are the screen's only in its season", () => {
  const off = new Earlier({}, bagOf({}));
  const tet = off.plain("test", "GetDataEvent", {}).event;
  assert.equal(tet.QuaTichLuy.length, 5, "the Lunar New Year 2023 watering track by default");
  assert.ok(tet.allOTuyet, "the screen's own keys are there all the same");
  assert.equal(off.plain("test", "NhanQuaTichLuy", { qua: "0" }).status, "ok", "the Halloween star claim answers");
  const on = new Earlier({ earlierEvents: { season: "Noel" } }, bagOf({}));
  const noel = on.plain("test", "GetDataEvent", {}).event;
  assert.equal(noel.QuaTichLuy.length, 40);
  assert.deepEqual(noel.QuaTichLuy.slice(0, 3), ["danhan", "duocnhan", "chuaduocnhan"]);
  assert.equal(noel.allNhiemvu[0].namenhiemvu, "Treo 10 chiếc tất");
  assert.deepEqual(on.plain("test", "NhanQuaTichLuy", { qua: "1" }), { status: "ok", keogiangsinh: "35" });
  assert.equal(on.plain("test", "NhanQuaTichLuy", { qua: "2" }).status, "Chưa đạt mốc này");
});

test("Christmas: the exchange spends canes, crystals and medals; other screens' prizes are theirs", () => {
  const bag = bagOf({ HuyChuongDungKhi: 2 });
  const e = new Earlier({ earlierEvents: { Noel: { keogiangsinh: 120, phale: 40 } } }, bag);
  assert.deepEqual(e.plain("test", "XemManhDoi", { namemanh: "RongNoel" }),
    { keogiangsinh: "100", phale: "30", HuyChuongDungKhi: "2", thongtin: "Rồng Băng 1 sao" });
  assert.deepEqual(e.plain("test", "XemManhDoi", { namemanh: "VangNoel" }).phale, "", "not needed");
  assert.deepEqual(e.plain("test", "DoiManh", { namemanh: "RongNoel" }), { status: "ok", keogiangsinh: "20", phale: "10" });
  assert.equal(bag.state().items.get("HuyChuongDungKhi").soluong, 0);
  assert.equal(e.plain("test", "DoiManh", { namemanh: "RongNoel" }).status, "Không đủ kẹo giáng sinh");
  assert.ok(e.plain("test", "XemManhDoi", { namemanh: "Vang10K" }).BaoLiXi, "the Lunar New Year 2023 prize");
});

test("the dragon-ball wheel spends free spins, then bought ones, and fills the bag with ball prizes", () => {
  const bag = bagOf({});
  const e = new Earlier({ earlierEvents: { RongThan: { free: 1, diamonds: 40, wheel: ["NgocRong3Sao"] } } }, bag);
  const load = e.plain("test", "GetDataEventRongThan", {});
  assert.equal(load.soluotquaymay, "1");
  assert.deepEqual(load.quaTichLuy, ["danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"]);
  const spin = e.plain("test", "QuayEvent", {});
  assert.equal(spin.status, "ok");
  assert.equal(spin.qua, "NgocRong3Sao");
  assert.equal(spin.solanquaymay, 126);
  assert.equal(bag.state().items.get("NgocRong3Sao").soluong, 1, "the prize is granted by the spin");
  assert.equal(e.plain("test", "QuayEvent", {}).status, "hetluotquay");
  assert.deepEqual(e.plain("test", "MuaLuot", {}), { status: "ok", soluotquaymay: "1" });
  assert.notEqual(e.plain("test", "MuaLuot", {}).status, "ok", "30 diamonds a spin");
  assert.equal(e.plain("test", "QuayEvent", {}).status, "ok");
});

test("the dragon-ball claims answer only after its own load; the wish takes the seven balls once", () => {
  const balls = Object.fromEntries([1, 2, 3, 4, 5, 6, 7].map((n) => [`NgocRong${n}Sao`, 1]));
  const bag = bagOf(balls);
  const e = new Earlier({}, bag);
  e.plain("test", "GetDataEventRongThan", {});
  assert.equal(e.plain("test", "NhanQuaTichLuy", { qua: "1" }).status, "ok");
  assert.notEqual(e.plain("test", "NhanQuaTichLuy", { qua: "1" }).status, "ok", "once");
  e.plain("test", "GetDataEvent", {});
  assert.equal(e.plain("test", "NhanQuaTichLuy", { qua: "0" }).status, "ok", "the Halloween stars' claim after its load");
  assert.match(e.plain("test", "XeminfoitemRongThan", { nameitem: "Vang" }), /vàng/);
  assert.equal(e.plain("test", "NhanDieuUocRongThan", { nameitem: "../x" }).status, "Không có điều ước này");
  assert.equal(e.plain("test", "NhanDieuUocRongThan", { nameitem: "Vang" }).status, "thanhcong");
  assert.equal(bag.state().items.get("NgocRong7Sao").soluong, 0);
  assert.notEqual(e.plain("test", "NhanDieuUocRongThan", { nameitem: "Vang" }).status, "thanhcong", "the balls are used up");
  assert.equal(e.plain("test", "XemManhDoi", { namemanh: "VangRongThan" }).NgocRong2Sao, "1");
  assert.equal(e.plain("test", "DoiManh", { namemanh: "VangRongThan" }), "Không đủ ngọc rồng");
});
