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
