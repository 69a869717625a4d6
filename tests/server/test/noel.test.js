"use strict";
// The Christmas 2023 journey's state: the opening answer and the lap reward,
// paid once per finished lap.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Noel, STATIONS } = require("../lib/noel");

const ask = (n, method, account = "acc") => n.request(account, `EventNoel2023/${method}`);

test("the demo's finished lap opens with the lap reward and pays it once", () => {
  const n = new Noel();
  const open = ask(n, "GetData");
  assert.equal(open.status, "0");
  assert.equal(open.data.luotquavong, 1);
  assert.equal(open.data.duocquavong, true);
  assert.equal(open.data.infomocnv.length, STATIONS);
  assert.equal(open.data.odanglam, String(STATIONS));
  assert.equal(typeof open.time, "string");
  const lap = ask(n, "QuaVong");
  assert.equal(lap.status, "ok");
  assert.equal(lap.luotquavong, 2);
  assert.ok(Array.isArray(lap.mocnhiemvu));
  const again = ask(n, "GetData");
  assert.equal(again.data.duocquavong, false);
  assert.deepEqual(again.data.infomocnv.slice(0, 2), ["chualam", "chuaduoclam"]);
  assert.equal(again.data.odanglam, "1");
  const refused = ask(n, "QuaVong");
  assert.notEqual(refused.status, "ok", "a lap not finished pays nothing");
  assert.equal(ask(n, "GetData").data.luotquavong, 2);
  assert.equal(ask(n, "GetData", "ban").data.luotquavong, 1, "another account keeps its own");
  assert.equal(n.request("acc", "EventNoel2023/GetDiemDanh"), null, "the check-in stays with the common events");
});

test("the scenario shapes the journey", () => {
  const n = new Noel(() => ({ noel2023: { luotquavong: 4, stations: ["dalam", "danglam", "chuaduoclam"], odanglam: 2 } }));
  const open = ask(n, "GetData");
  assert.equal(open.data.luotquavong, 4);
  assert.equal(open.data.duocquavong, false);
  assert.equal(open.data.mocnhiemvu.length, 2);
});

// A station played through: tasks, dragons, the journey, bottles, the
// completion and the next station accepted.
test("a station's tasks, journey and bottles follow the account's state", () => {
  let now = 1000000;
  const realNow = Date.now;
  Date.now = () => now;
  try {
    const n = new Noel(() => ({ noel2023: { journeySec: 600 } }));
    const go = (method, data) => n.request("acc", `EventNoel2023/${method}`, data);
    go("QuaVong");
    assert.equal(go("BatDauNhiemVu").status, "Bạn chưa hoàn thành nhiệm vụ!");
    assert.deepEqual(go("ThucHienNv", { key: "Khac" }), { status: "1", message: "Không có nhiệm vụ này!" });
    assert.equal(go("ThucHienNv", { key: "ThuHoachVang" }).status, "Item");
    assert.equal(go("ThucHienNv", { key: "ThuHoachVang" }).status, "1", "a task is done once");
    assert.deepEqual(go("ThucHienNv", { key: "GiaoRongLua" }), { status: "Rong", soluongyeucau: "1", RongYeuCau: "RongLua" });
    assert.equal(go("XacNhanRong", { allrong: "", nhiemvu: "GiaoRongLua" }).status, "Chưa chọn đủ rồng!");
    assert.equal(go("XacNhanRong", { allrong: "b2*", nhiemvu: "GiaoRongLua" }).status, "ok");
    assert.ok(go("GetData").data.mocnhiemvu.every((t) => t.xong === "daxong"));
    assert.equal(go("SuDungBinhNangLuong", { BinhNangLuongCap1: "1", BinhNangLuongCap2: "0" }).status,
      "Bạn chưa bắt đầu hành trình!");
    const start = go("BatDauNhiemVu");
    assert.equal(start.status, "ok");
    assert.equal(start.timeSec, "600");
    // bottles: owned and the cap are checked, a level-2 bottle takes 2 minutes
    assert.equal(go("SuDungBinhNangLuong", { BinhNangLuongCap1: "0", BinhNangLuongCap2: "3" }).status,
      "Không đủ bình năng lượng!");
    assert.equal(go("SuDungBinhNangLuong", { BinhNangLuongCap1: "-1", BinhNangLuongCap2: "1" }).status,
      "Chọn số lượng phù hợp!");
    const used = go("SuDungBinhNangLuong", { BinhNangLuongCap1: "1", BinhNangLuongCap2: "2" });
    assert.equal(used.timeCong, "5");
    assert.equal(go("SuDungBinhNangLuong", { BinhNangLuongCap1: "1", BinhNangLuongCap2: "0" }).status,
      "Vượt quá số bình được dùng!");
    assert.deepEqual(go("GetBinhNangLuong"), { status: "ok", max: "3", BinhNangLuongCap1: "2", BinhNangLuongCap2: "0",
      GiamThoiGian: "5" });
    assert.equal(Number(go("GetData").data.sec), 300);
    assert.equal(go("HoanThanhNhiemVu").status, "Hành trình chưa kết thúc!");
    now += 300 * 1000;
    const done = go("HoanThanhNhiemVu");
    assert.equal(done.status, "ok");
    assert.equal(done.vitri, "0");
    assert.deepEqual(done.infomocnv.slice(0, 3), ["dalam", "chualam", "chuaduoclam"]);
    assert.deepEqual(go("GetData").data.mocnhiemvu, [], "no tasks while the next station is chosen");
    assert.equal(go("XemQua", { vitri: "2" }).duocnhan, "false");
    assert.equal(go("XemQua", { vitri: "1" }).duocnhan, "true");
    assert.equal(go("XemQua", { vitri: "99" }).status, "Không có điểm đến này!");
    assert.equal(go("NhanNV", { vitri: "2" }).status, "Chưa thể đến điểm đến này!");
    const next = go("NhanNV", { vitri: "1" });
    assert.equal(next.status, "ok");
    assert.deepEqual(next.mocnhiemvu.map((t) => t.xong), ["chuaxong", "chuaxong"]);
    assert.equal(go("GetData").data.odanglam, "2");
  } finally {
    Date.now = realNow;
  }
});

// The Christmas tree: decorations paid with baubles then diamonds, the
// milestones claimed once, the exchange paid with gift boxes, the star-up
// rewards, and the card-giving ranking's pages.
test("the tree's decorations, milestones, exchange and star-up rewards follow the account's state", () => {
  const n = new Noel(() => ({ noel2023: { tree: { traichau: 10, hopqua: 0, kimcuong: 20, solan: 0, moc: [10, 20],
    claimed: [], sao: ["duocnhan", "chuaduocnhan"], diem: 0 } } }));
  const go = (method, data) => n.request("acc", `EventNoel2023/${method}`, data);
  const open = go("GetDataGiaoDienCayThong");
  assert.deepEqual(open.YeuCau, { yeucauX1: { name: "TraiChau", soluong: "1" }, yeucauX10: { name: "TraiChau", soluong: "10" } });
  assert.deepEqual(open.QuaTichLuyGD2, ["chuaduocnhan", "chuaduocnhan"]);
  assert.equal(go("TrangTriCayThong", { solanquay: "3" }).status, "2", "only 1 or 10");
  const ten = go("TrangTriCayThong", { solanquay: "10" });
  assert.equal(ten.TraiChau, "0");
  assert.equal(ten.HopQuaGiangSinh, "10");
  assert.equal(ten.solantrangtricaythong, 10);
  assert.deepEqual(ten.QuaTichLuyGD2, ["duocnhan", "chuaduocnhan"]);
  assert.equal(ten.YeuCau.yeucauX1.name, "KimCuong", "without baubles the cost is diamonds");
  assert.equal(ten.allqua.length, 2);
  assert.equal(go("TrangTriCayThong", { solanquay: "10" }).status, "2", "not enough diamonds for ten");
  assert.equal(go("TrangTriCayThong", { solanquay: "1" }).status, "0", "one paid with diamonds");
  assert.equal(go("NhanQuaTichLuyGd2", { mocqua: "1" }).status, "2", "milestone 1 not reached");
  const claim = go("NhanQuaTichLuyGd2", { mocqua: "0" });
  assert.deepEqual([claim.QuaTichLuyGD2[0], claim.HopQuaGiangSinh], ["danhan", "13"]);
  assert.equal(go("NhanQuaTichLuyGd2", { mocqua: "0" }).status, "2", "claimed once");
  assert.equal(go("XemManhDoi", { namemanh: "TraiChau5" }).hienthisoitemco.HopQuaGiangSinh, "13/2");
  assert.equal(go("DoiQua", { namemanh: "TraiChau5" }).HopQuaGiangSinh, "11");
  assert.equal(go("GetDataGiaoDienCayThong").TraiChau, "5");
  assert.equal(go("DoiQua", { namemanh: "Khac" }).status, "2");
  assert.equal(go("NhanQuaNhanTuanLong", { vitri: "1" }).status, "2");
  assert.equal(go("NhanQuaNhanTuanLong", { vitri: "0" }).status, "0");
  assert.deepEqual(go("GetGiaoDienThangSaoTuanLong").quathangsaotuanlong, ["danhan", "chuaduocnhan"]);
  assert.equal(n.request("acc", "EventTest/TrangTriCayThong", { solanquay: "10" }).status, "2",
    "the tree's own requests carry any host's class, on the same tree (5 baubles, no diamonds)");
});

test("the card-giving ranking pages by ten with the eleventh row as the cursor", () => {
  const n = new Noel();
  const page = (trang) => n.request("acc", "EventNoel2023/XemBXH", { top: "0", trang }).alltop;
  const first = page("1");
  assert.equal(first.length, 11);
  assert.ok(first.every((r, i) => i === 0 || Number(r.diemtangthiep) <= Number(first[i - 1].diemtangthiep)));
  assert.ok(first.some((r) => r.idobject === "ban"));
  assert.deepEqual(page("2")[0], first[10]);
  assert.equal(n.request("acc", "EventNoel2023/XemBXH", { trang: "x" }).status, "Trang không hợp lệ");
});
