"use strict";
// The flower garden: harvests of each kind, planting on the next free plot,
// lanterns and the refusals.

const test = require("node:test");
const assert = require("node:assert/strict");
const { VuonHoa } = require("../lib/vuonhoa");

const ask = (v, method, data, account = "acc") => v.request(account, `EventVuonHoaThangTu/${method}`, data);
const at = (vuonhoa, vitri) => ({ vuonhoa: String(vuonhoa), vitri: String(vitri) });

test("harvests: exp fills the level, a prize is taken once, a beetle is caught before the exp", () => {
  const v = new VuonHoa(() => ({ vuonHoa: { level: 1, exp: 90 } }));
  const exp = ask(v, "ThuHoach", at(0, 0));
  assert.deepEqual([exp.status, exp.exp, exp.maxexp, exp.levelvuonhoa], ["exp", "20", "200", "2"]);
  assert.equal(ask(v, "ThuHoach", at(0, 0)).status, "Hoa chưa đến lúc thu hoạch", "taken once");
  assert.equal(ask(v, "ThuHoach", at(0, 1)).status, "Item");
  assert.notEqual(ask(v, "ThuHoach", at(0, 1)).status, "Item");
  const caught = ask(v, "ThuHoach", at(1, 0));
  assert.deepEqual([caught.status, caught.truexp], ["BatBo", "10"]);
  const after = ask(v, "ThuHoach", at(1, 0));
  assert.deepEqual([after.status, after.exp], ["exp", "30"], "20 ready less the 10 the beetle took");
  const load = ask(v, "GetData").event.allvuonhoa[1][0];
  assert.deepEqual([load.bocanhcam, load.longden, load.exp, load.truexp], [false, false, "-1", ""]);
  for (const bad of [at(0, 3), at(2, 0), at("x", 0), {}]) assert.equal(ask(v, "ThuHoach", bad).status, "Ô đất chưa trồng hoa");
});

test("planting takes a shovel and the next free plot of the chosen garden", () => {
  const v = new VuonHoa(() => ({ vuonHoa: { soxeng: 1 } }));
  const offer = ask(v, "XemGiaTrongCay", at(1, 2));
  assert.deepEqual([offer.status, offer.duocnhan, offer.qua.map((q) => q.nameitem)], ["ok", "true", ["HoaTrang", "HoaVang"]]);
  const planted = ask(v, "TrongCay", { quachon: "1", vuonhoa: "1" });
  assert.deepEqual([planted.status, planted.vitri, planted.namehoa, planted.soxeng, planted.longden],
    ["ok", "2", "HoaVang", "0", false]);
  assert.equal(ask(v, "XemGiaTrongCay", at(0, 3)).duocnhan, "false");
  assert.equal(ask(v, "TrongCay", { quachon: "0", vuonhoa: "0" }).status, "Không đủ xẻng");
  assert.equal(ask(v, "TrongCay", { quachon: "5", vuonhoa: "0" }).status, "Lựa chọn không hợp lệ");
  assert.equal(ask(v, "GetData").event.allvuonhoa[1].length, 3);
  const low = new VuonHoa(() => ({ vuonHoa: { level: 4 } }));
  assert.equal(ask(low, "TrongCay", { quachon: "0", vuonhoa: "1" }).status, "Vườn hoa chưa mở");
});

test("a lantern is lit once for one of the player's lanterns", () => {
  const v = new VuonHoa(() => ({ vuonHoa: { longden: 1 } }));
  assert.equal(ask(v, "ThapLongDen", { vitri: "0" }).status, "Lồng đèn đã sáng");
  assert.deepEqual(ask(v, "ThapLongDen", { vitri: "1" }), { status: "0", longden: "0" });
  assert.equal(ask(v, "ThapLongDen", { vitri: "1" }).status, "Lồng đèn đã sáng");
  assert.equal(ask(v, "ThapLongDen", { vitri: "9" }).status, "Ô đất chưa trồng hoa");
  assert.equal(v.request("acc", "EventTrungThu2024/GetData", {}), null, "not the garden's");
});

const tile = (r, c) => ({ hangtuyet: String(r), otuyet: String(c) });

test("the snow board: free openings first, then diamonds; the stage prize passes to a new board", () => {
  const v = new VuonHoa(() => ({ vuonHoa: { luotmohoa: 1, sideOverrides: { kimcuong: 20, tilePrice: 20, revealAfter: 3 } } }));
  const load = ask(v, "GetData").event;
  assert.deepEqual([load.allOhoa.length, load.allOhoa[0].length, load.allOhoa[0][0], load.QuaAi.name, load.duocquaai],
    [4, 5, "damo", "", false]);
  const free = ask(v, "MoOHoa", tile(0, 1));
  assert.deepEqual([free.status, free.luotmohoa, free.QuaAi.name], ["ok", "0", ""]);
  assert.equal(ask(v, "MoOHoa", tile(0, 1)).status, "Ô tuyết đã được mở");
  assert.equal(ask(v, "QuaAi").status, "Chưa tìm thấy quà ải");
  const paid = ask(v, "MoOHoa", tile(3, 4));
  assert.deepEqual([paid.status, paid.QuaAi.name, paid.QuaAi.soluong], ["ok", "soxeng", "3"], "the third open tile");
  assert.equal(ask(v, "MoOHoa", tile(2, 2)).status, "Không đủ Kim Cương");
  for (const bad of [tile(4, 0), tile(0, 5), { hangtuyet: "x" }, {}]) assert.equal(ask(v, "MoOHoa", bad).status, "Ô tuyết không hợp lệ");
  const passed = ask(v, "QuaAi");
  assert.deepEqual([passed.status, passed.aihoa, passed.allOhoa.flat().every((t) => t === "chuamo")], ["ok", "2", true]);
  const after = ask(v, "GetData").event;
  assert.deepEqual([after.soxeng, after.mamcay, after.aihoa, after.QuaAi.name], ["8", "3", "2", ""]);
});

test("fertiliser: spent from what is owned, the bonus capped at 300", () => {
  const v = new VuonHoa(() => ({ vuonHoa: { sideOverrides: { sophanbon: 10, bonus: 295 } } }));
  assert.deepEqual(ask(v, "GetPhanBon"), { status: "ok", sophanbon: "10", kinhnghiemphanbon: "295" });
  assert.equal(ask(v, "SuDungPhanBon", { sophanbon: "6" }).status, "Bonus exp tối đa 300%");
  assert.equal(ask(v, "SuDungPhanBon", { sophanbon: "11" }).status, "Không đủ phân bón");
  assert.equal(ask(v, "SuDungPhanBon", { sophanbon: "0" }).status, "Số phân bón không hợp lệ");
  assert.equal(ask(v, "SuDungPhanBon", { sophanbon: "5" }).status, "ok");
  assert.deepEqual(ask(v, "GetPhanBon"), { status: "ok", sophanbon: "5", kinhnghiemphanbon: "300" });
});

test("ranking pages, the diary and the quests come from the garden", () => {
  const v = new VuonHoa();
  const page1 = ask(v, "XemBXH", { trang: "1" }, "me");
  assert.deepEqual(page1.alltop.map((e) => [e.top, e.Name, e.levelvuonhoa]), [["1", "Hoa Hồng", "9"], ["2", "Cúc Vàng", "7"], ["3", "me", "5"]]);
  assert.deepEqual(ask(v, "XemBXH", { trang: "2" }).alltop, []);
  assert.equal(ask(v, "XemBXH", { trang: "0" }).status, "Trang không hợp lệ");
  const { nhatki } = ask(v, "GetNhatKi");
  assert.deepEqual(Object.keys(nhatki), ["Ngay1", "Ngay2", "tongexpdathuhoach"]);
  assert.deepEqual([nhatki.Ngay1[0][1].SoQuaNhanDuoc, nhatki.tongexpdathuhoach], ["2", "120"]);
  assert.deepEqual(ask(v, "GetNhiemVu").allNhiemvu.map((t) => `${t.dalam}/${t.maxnhiemvu}`), ["3/5", "3/3"]);
});

test("crafting spends its materials; materials and shovels are bought for diamonds", () => {
  const v = new VuonHoa(() => ({ vuonHoa: { sideOverrides: { kimcuong: 30 } } }));
  const open = ask(v, "GetDataGDCheTaoLongDen");
  assert.deepEqual([open.yeucau.trangtrilongden.ok, open.yeucau.denchocaytrong.ok, open.yeucau.denchocaytrong.HoaTuyet],
    [true, false, "<color=#ff0000ff>0/1</color>"]);
  assert.equal(ask(v, "CheTaoLongDen", { chetao: "denchocaytrong" }).status, "Không đủ nguyên liệu");
  assert.equal(ask(v, "CheTaoLongDen", { chetao: "__proto__" }).status, "Công thức không hợp lệ");
  assert.deepEqual(ask(v, "XemGiaMuaItemCheTao", { soluong: "2", nameitem: "HoaTuyet" }).gia, "10 kim cương");
  assert.equal(ask(v, "MuaItemCheTao", { soluong: "1", nameitem: "Vang" }).message, "Vật phẩm này không bán");
  assert.equal(ask(v, "MuaItemCheTao", { soluong: "1", nameitem: "HoaTuyet" }).yeucau.denchocaytrong.ok, true);
  const made = ask(v, "CheTaoLongDen", { chetao: "denchocaytrong" });
  assert.deepEqual([made.status, made.longden, made.info], ["0", "4", "Chế tạo thành công 1 Đèn cho cây trồng"]);
  assert.equal(ask(v, "CheTaoLongDen", { chetao: "trangtrilongden" }).solongdenchetao, "1");
  assert.deepEqual(ask(v, "XemGiaMuaXeng", { soluong: "3" }).gia, "30 kim cương");
  assert.deepEqual(ask(v, "MuaXeng", { soluong: "2" }).soxeng, "7");
  assert.equal(ask(v, "MuaXeng", { soluong: "1" }).message, "Không đủ Kim Cương");
  assert.equal(ask(v, "MuaXeng", { soluong: "0" }).message, "Số lượng không hợp lệ");
  // another event hosting the crafting panel keeps its own materials
  assert.equal(v.request("acc", "EventTest/CheTaoLongDen", { chetao: "trangtrilongden" }).solongdenchetao, "1");
  assert.equal(v.request("acc", "Palvenor/CheTaoLongDen", {}), null);
});

test("the peacock duel: once a day, the battle's line-up then the peacock, one result a duel", () => {
  const v = new VuonHoa();
  const setUp = { doihinh: [{ id: "rong1", nameobject: "RongCay", sao: 3, tienhoa: 1 }], skill: [{ nameskill: "SamNo", level: "1" }], time: 2 };
  assert.deepEqual(v.answer("acc", "soloKhongTuoc", "ketqua+50", setUp), [], "no duel running: nothing kept");
  assert.equal(v.state("acc").side.duelDamage, null);
  const [start, peacock, ...more] = v.answer("acc", "soloKhongTuoc", "danh+", setUp);
  assert.deepEqual(more, []);
  assert.deepEqual(start, { event: "VienChinh", data: { solokhongtuoc: { status: "0", ...setUp } } });
  assert.equal(peacock.event, "VienChinh");
  assert.ok(peacock.delayMs > 0, "after the 3-2-1 count");
  assert.equal(peacock.data.dotrieuhoi.nameobject, "RongKhongTuoc");
  assert.deepEqual(v.answer("acc", "soloKhongTuoc", "danh+", setUp),
    [{ event: "VienChinh", data: { solokhongtuoc: { status: "1", message: "Hôm nay bạn đã thách đấu Khổng Tước rồi!" } } }]);
  for (const bad of ["ketqua+", "ketqua+abc", "ketqua+-5", "ketqua"]) v.answer("acc", "soloKhongTuoc", bad, setUp);
  assert.equal(v.state("acc").side.duelDamage, null, "malformed results are not kept");
  assert.deepEqual(v.answer("acc", "soloKhongTuoc", "ketqua+1234.5", setUp), []);
  v.answer("acc", "soloKhongTuoc", "ketqua+9999", setUp);
  assert.equal(v.state("acc").side.duelDamage, 1234.5, "one result a duel");
  assert.equal(v.answer("acc", "DoiHinhDanh", ""), null);
});

test("the peacock duel on the demo game: the demo's line-up, a fresh battle", () => {
  const { demoGame } = require("./demo-game");
  const game = demoGame();
  const [start] = game.emit("demo", "soloKhongTuoc", "danh+").pushes;
  assert.deepEqual(start.data.solokhongtuoc.doihinh.map((d) => d.id), ["rong1", "rong2"]);
  // a card of the duel's line-up is summoned like any battle's
  const summon = game.emit("demo", "trieuhoirong", "rong1").pushes;
  assert.equal(summon[0].data.xanhtrieuhoi.id, "rong1");
});
