"use strict";
// The mid-autumn 2024 lantern trees: feeding knocks the free lanterns down
// in turn and a bare tree grows anew; help on a friend's tree reaches the
// friend as a push and is claimed there once; refusals change nothing.

const test = require("node:test");
const assert = require("node:assert/strict");
const { TrungThu2024 } = require("../lib/trungthu");

const scenario = {
  accounts: { test: { tenhienthi: "Người thử" }, ban: { tenhienthi: "Bạn Thử" } },
  friends: { ban: { tenhienthi: "Bạn Thử" }, test: { tenhienthi: "Người thử" } },
};
const made = (shape = {}) => {
  const pushed = [];
  const t = new TrungThu2024(() => ({ ...scenario, ...shape }), (account, event, data) => pushed.push({ account, event, data }));
  const ask = (account, method, data) => t.request(account, `EventTrungThu2024/${method}`, data).answer;
  return { t, ask, pushed };
};

test("the load answer carries the tree, the counts and the needs", () => {
  const { ask, t } = made();
  const a = ask("test", "GetData");
  assert.equal(a.status, "0");
  assert.equal(a.data.alllongden.length, 8);
  assert.deepEqual(a.data.alllongden[0], { name: "LongDenKimCuong", dahai: false, friend: { id: "", name: "" } });
  assert.deepEqual(a.NguyenLieuYeuCau, { BotMi: 2, TrungGa: 1, HatSen: 1 });
  assert.deepEqual([a.data.allItem.BuomXanh, a.data.TongSoLongDenThuThap, a.data.TongSoLanGiupBanBe], [3, "3", 0]);
  assert.equal(t.request("test", "EventHalloween2024/GetData", {}), null, "another event's class");
});

test("cakes are made from the ingredients and feeding knocks the lanterns down in turn", () => {
  const { ask } = made({ trungThu2024: { items: { BanhTrungThu: 0, BotMi: 2, TrungGa: 1, HatSen: 1 } } });
  assert.equal(ask("test", "ChoPanDaAn").status, "2", "no cake");
  assert.deepEqual(ask("test", "LamBanh").item, { BotMi: 0, TrungGa: 0, HatSen: 0, BanhTrungThu: 1 });
  assert.equal(ask("test", "LamBanh").status, "2", "nothing left to make one");
  const fed = ask("test", "ChoPanDaAn");
  assert.deepEqual([fed.status, fed.phantuhai, fed.nameLongDen, fed.soluong, fed.BuomXanh, fed.BanhTrungThu],
    ["0", 0, "LongDenKimCuong", "1", 4, 0]);
  assert.deepEqual(fed.alllongden, []);
  assert.equal(ask("test", "GetData").data.alllongden[0].dahai, true);
});

test("the last lantern of a tree grows a new one", () => {
  const { ask } = made({ trungThu2024: { items: { BanhTrungThu: 8 } } });
  const slots = [];
  let last;
  for (let i = 0; i < 8; i++) {
    last = ask("test", "ChoPanDaAn");
    slots.push(last.phantuhai);
  }
  assert.deepEqual(slots, [0, 1, 2, 3, 4, 5, 6, 7]);
  assert.equal(last.alllongden.length, 8);
  assert.ok(last.alllongden.every((r) => !r.dahai));
  assert.equal(last.TongSoLongDenThuThap, "11");
});

test("help on a friend's tree is pushed to the friend and claimed there once", () => {
  const { ask, pushed, t } = made();
  ask("moi", "QuaNhaFriend", { id: "moi", idfr: "ban", idFriend: "Bạn Thử" });
  assert.equal(ask("test", "QuaNhaFriend", { id: "ban", idfr: "ban" }).status, "1", "another account's id");
  assert.equal(ask("test", "QuaNhaFriend", { id: "test", idfr: "nobody" }).status, "2");
  const visit = ask("test", "QuaNhaFriend", { id: "test", idfr: "ban", idFriend: "Bạn Thử" });
  assert.deepEqual([visit.status, visit.data.alllongden.length, visit.data.BuomXanh], ["0", 8, 3]);

  const r = t.request("test", "EventTrungThu2024/ChoPanDaFriendAn", { id: "test", idfr: "ban", idFriend: "Bạn Thử" });
  assert.deepEqual([r.answer.status, r.answer.phantuhai, r.answer.TongSoLanGiupBanBe, r.answer.BanhTrungThu], ["0", 0, 1, 1]);
  assert.deepEqual(r.pushes, [{ event: "Event", data: { emitevent: { message: "Bạn đã giúp Bạn Thử lấy 1 lồng đèn" } } }]);
  assert.deepEqual(pushed, [
    { account: "ban", event: "Event",
      data: { emitevent: { phantuhai: 0, tenhienthi: "Người thử", taikhoan: "test", message: "Người thử đã giúp bạn lấy 1 lồng đèn" } } },
    { account: "moi", event: "Event", data: { emitevent: { phantuhaifriend: 0 } } },
  ]);

  assert.equal(ask("ban", "NhanLongDenFriend", { vitri: "1" }).status, "2", "no friend on that lantern");
  const claim = ask("ban", "NhanLongDenFriend", { vitri: "0" });
  assert.deepEqual([claim.status, claim.nameLongDen, claim.soluong, claim.TongSoLongDenBanGiup], ["0", "LongDenKimCuong", "1", "1"]);
  assert.equal(claim.alllongden[0].dahai, true);
  for (const vitri of ["0", "8", "-1", "x", undefined]) {
    assert.equal(ask("ban", "NhanLongDenFriend", { vitri }).status, "2", `vitri ${vitri}`);
  }
});

test("five helps give a free cake", () => {
  const { ask } = made({ trungThu2024: { items: { BanhTrungThu: 5 } } });
  let last;
  for (let i = 0; i < 5; i++) last = ask("test", "ChoPanDaFriendAn", { id: "test", idfr: "ban" });
  assert.deepEqual([last.TongSoLanGiupBanBe, last.BanhTrungThu], [0, 1]);
});

test("lighting pays paper lanterns, then diamonds, and fills the lighting track", () => {
  const { ask } = made({ trungThu2024: { gd2: { LongDenGiay: 1, KimCuong: 20 } } });
  const panel = ask("test", "GetDataGD2");
  assert.deepEqual([panel.LongDenGiay, panel.YeuCau.yeucauX1.name, panel.YeuCau.yeucauX10.name],
    ["1", "LongDenGiay", "KimCuong"]);
  const lit = ask("test", "ThapLongDen", { solanquay: "1" });
  assert.deepEqual([lit.status, lit.allqua.length, lit.LongDenGiay, lit.solanthaplongden, lit.QuaTichLuyGD2[0]],
    ["0", 1, "0", 1, "duocnhan"]);
  assert.equal(ask("test", "ThapLongDen", { solanquay: "10" }).status, "2", "20 diamonds do not pay 180");
  assert.equal(ask("test", "ThapLongDen", { solanquay: "1" }).YeuCau.yeucauX1.name, "KimCuong");
  assert.equal(ask("test", "ThapLongDen", { solanquay: "3" }).status, "2");
  const claimed = ask("test", "NhanQuaTichLuyGd2", { mocqua: "0" });
  assert.deepEqual([claimed.status, claimed.QuaTichLuyGD2[0], claimed.DaMatTrang], ["0", "danhan", "1"]);
  assert.equal(ask("test", "NhanQuaTichLuyGd2", { mocqua: "0" }).status, "2", "claimed once");
  assert.equal(ask("test", "NhanQuaTichLuyGd2", { mocqua: "1" }).status, "2", "not reached");
});

test("exchanges check the state, buying grows dearer and a gift reaches the ranking", () => {
  const { ask } = made();
  assert.deepEqual(ask("test", "MenuDoiManh2").ManhDoi.map((e) => e.namekey), ["DoiHopBanh"]);
  const seen = ask("test", "XemManhDoi", { namemanh: "DoiLongDenGiay" });
  assert.deepEqual([seen.duocdoi, seen.hienthisoitemco.LongDenCaChep], [true, "2/2"]);
  assert.equal(ask("test", "DoiQua", { namemanh: "DoiLongDenGiay" }).status, "0");
  assert.equal(ask("test", "DoiQua", { namemanh: "DoiLongDenGiay" }).status, "2", "nothing left to give");
  assert.equal(ask("test", "GetDataGD2").LongDenGiay, "17");
  assert.equal(ask("test", "XemManhDoi2", { namemanh: "DoiLongDenGiay" }).status, "2", "not a phase-two exchange");

  assert.equal(ask("test", "XemGiaMua", { soluong: "12", nameitem: "BotMi" }).gia, "140");
  assert.equal(ask("test", "MuaXeng", { soluong: "10", nameitem: "BotMi" }).soitem, 15);
  assert.equal(ask("test", "XemGiaMua", { soluong: "1", nameitem: "BotMi" }).gia, "20");
  for (const soluong of ["0", "501", "-1", "x"]) assert.equal(ask("test", "XemGiaMua", { soluong, nameitem: "BotMi" }).status, "2");

  assert.equal(ask("test", "TangBanh", { taikhoanban: "la", soluong: "1", namephao: "BanhTrungThuThuongHang" }).status, "2");
  assert.equal(ask("test", "TangBanh", { taikhoanban: "ban", soluong: "4", namephao: "BanhTrungThuThuongHang" }).status, "2");
  assert.equal(ask("test", "TangBanh", { taikhoanban: "ban", tenban: "Bạn Thử", soluong: "2",
    namephao: "BanhTrungThuThuongHang" }).status, "0");
  assert.deepEqual(ask("test", "Getitem", { item: ["BanhTrungThuThuongHang", "Vang"] }).allitem, { BanhTrungThuThuongHang: "1" });
  const top = ask("test", "XemBXH", { top: "0", trang: "1" });
  assert.equal(top.alltop.length, 11);
  assert.deepEqual([top.duoctangthiep, top.nhatki, top.quatichluythiep.slice(0, 2)],
    [2, ["Bạn đã tặng 2 bánh cho Bạn Thử"], ["duocnhan", "chuaduocnhan"]]);
  const page2 = ask("test", "XemBXH", { top: top.alltop[10].diemtangthiep, trang: "2" });
  assert.deepEqual(page2.alltop.map((r) => r.Name).slice(-1), ["Người thử"]);
  assert.equal(page2.alltop.length, 5);
});
