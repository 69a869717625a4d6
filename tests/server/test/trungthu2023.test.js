"use strict";
// The mid-autumn 2023 area: quick play pays a ticket or diamonds and fills
// the mooncake track; milestones are claimed once, when reached.

const test = require("node:test");
const assert = require("node:assert/strict");
const { TrungThu2023 } = require("../lib/trungthu2023");

const ask = (t, method, data, account = "acc") => t.request(account, `EventTrungThu2023/${method}`, data);

test("quick play: a ticket, then diamonds, then nothing left to pay with", () => {
  const t = new TrungThu2023(() => ({ trungThu2023: { ve: 1, KimCuong: 20, BanhTrungThu: 8 } }));
  const first = ask(t, "XnChoiNhanh", { itemdung: "Ve" });
  assert.deepEqual([first.status, first.BanhTrungThu, first.QuaTichLuyGD1[0]], ["0", 13, "duocnhan"]);
  assert.equal(ask(t, "XnChoiNhanh", { itemdung: "Ve" }).status, "2", "no ticket left");
  assert.equal(ask(t, "XnChoiNhanh", { itemdung: "Kc" }).status, "0");
  for (const bad of [{ itemdung: "Kc" }, { itemdung: "Vang" }, {}]) assert.equal(ask(t, "XnChoiNhanh", bad).status, "2");
  assert.equal(ask(t, "GetData").data.BanhTrungThu, 18);
});

test("milestones: claimed once, only when reached", () => {
  const t = new TrungThu2023(() => ({ trungThu2023: { BanhTrungThu: 30 } }));
  const claimed = ask(t, "NhanQuaTichLuyGd1", { mocqua: "1" });
  assert.deepEqual(claimed.QuaTichLuyGD1, ["duocnhan", "danhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"]);
  for (const mocqua of ["1", "2", "9", "-1", "x"]) assert.equal(ask(t, "NhanQuaTichLuyGd1", { mocqua }).status, "2", mocqua);
  // The lighting panel answers on the same account; the quests are not this area's.
  assert.equal(ask(t, "ThapLongDen", { solanquay: "10" }).solanthaplongden, 10);
  assert.equal(ask(t, "GetNhiemVu"), null);
});

test("a played game: mooncakes by score, the record raised, bad scores refused", () => {
  const t = new TrungThu2023(() => ({ trungThu2023: { BanhTrungThu: 8, KyLuc: 40 } }));
  const first = ask(t, "SendKQ", { Diem: "57", allitemnhan: { Vang: "12000", LongDenKeoQuan: "1" } });
  assert.deepEqual([first.status, first.BanhTrungThu, first.QuaTichLuyGD1[0]], ["0", 13, "duocnhan"]);
  assert.equal(first.info, "Bạn đạt 57 điểm, nhận được 5 Bánh Trung Thu");
  assert.equal(ask(t, "SendKQ", { Diem: "3" }).BanhTrungThu, 13, "no haul, no cake");
  assert.equal(ask(t, "GetData").data.KyLuc, "57");
  for (const bad of [{ Diem: "-1" }, { Diem: "x" }, { Diem: "9999999" }, {}]) assert.equal(ask(t, "SendKQ", bad).status, "2");
});

test("the exchange: event items at the top level, spent once with the login bag's gems and items", () => {
  const t = new TrungThu2023(() => ({
    trungThu2023: { BanhTrungThu: 12, gd2: { DaMatTrang: 3 } },
    loginSnapshot: { item: { itemngoc: [{ namengoc: "ngocdo", soluong: 3 }],
      itemthuong: [{ name: "HoaHong", soluong: 5 }, { name: "HoaCuc", soluong: 4 }] } },
  }));
  assert.deepEqual(ask(t, "MenuDoiManh").ManhDoi.map((e) => e.namekey), ["DoiLongDenGiay", "DoiHopBanh"]);
  const view = ask(t, "XemManhDoi", { namemanh: "DoiHopBanh" });
  assert.equal(view.DaMatTrang, "3");
  assert.deepEqual(view.manhdoi.itemcan.map((r) => `${r.nameitem}:${r.loaiitem}:${r.soluong}`),
    ["DaMatTrang:ItemEvent:3", "ngocdo:ItemNgoc:2", "HoaHong:Item:5"]);
  assert.equal(ask(t, "DoiQua", { namemanh: "DoiLongDenGiay" }).status, "2", "one flower short");
  const done = ask(t, "DoiQua", { namemanh: "DoiHopBanh" });
  assert.deepEqual([done.status, done.DaMatTrang], ["0", "0"]);
  assert.equal(ask(t, "DoiQua", { namemanh: "DoiHopBanh" }).status, "2", "spent");
  assert.equal(ask(t, "Getitem", { item: ["HopBanhTrungThuThuongHang"] }).allitem.HopBanhTrungThuThuongHang, "1");
  assert.equal(ask(t, "XemManhDoi", { namemanh: "nope" }).status, "2");
});

test("cakes given: \"ok\" or the refusal's text as the status, counted in the gift ranking", () => {
  const t = new TrungThu2023(() => ({ friends: { ban: { tenhienthi: "Bạn Thử" } } }));
  const gift = { taikhoanban: "ban", tenban: "Bạn Thử", soluong: "2", namephao: "BanhTrungThuThuongHang" };
  assert.equal(ask(t, "TangBanh", gift).status, "ok");
  assert.equal(ask(t, "TangBanh", { ...gift, taikhoanban: "ai" }).status, "Không tìm thấy bạn bè này");
  const page = ask(t, "XemBXH", { top: "0", trang: "1" });
  assert.equal(page.duoctangthiep, 2);
  assert.equal(page.nhatki.length, 1);
});
