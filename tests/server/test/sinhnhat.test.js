"use strict";
// The birthday mission map's journey on both roads: a milestone taken, its
// requirements met (the dragon hand-in takes the bag's dragon), the journey
// run on a fake clock and completed, bottles and the 2024 cancel.

const test = require("node:test");
const assert = require("node:assert/strict");
const { SinhNhat, NODES } = require("../lib/sinhnhat");

function world() {
  let ms = 1000;
  const dragons = [{ id: "b1", nameobject: "RongLua" }, { id: "b2", nameobject: "RongDat" }];
  const bag = { state: () => bag.s, s: { dragons } };
  const sn = new SinhNhat(() => ({ sinhNhat: { journeySec: 120 } }), bag, () => ms);
  return { sn, bag, tick: (s) => { ms += s * 1000; } };
}

// Both years through one table: the 2024 road request and the 2023 plain path.
const YEARS = [
  { year: 2024, ask: (sn, method, data) => sn.request("acc", `EventSinhNhat2024/${method}`, data), look: "0", running: "true" },
  { year: 2023, ask: (sn, method, data) => sn.plain("acc", method === "XacNhanRong" ? "NVRONG" : method, data), look: "ok", running: "True" },
];

for (const y of YEARS) {
  test(`${y.year}: a milestone from its look to its gift`, () => {
    const { sn, bag, tick } = world();
    const ask = (m, d = {}) => y.ask(sn, m, d);
    const look = ask("XemQua", { vitri: "0" });
    assert.equal(look.status, y.look);
    assert.equal(look.duocnhan, "true");
    assert.equal(ask("XemQua", { vitri: "1" }).duocnhan, "false");
    assert.notEqual(ask("NhanNV", { vitri: "1" }).status, "ok", "only the milestone to go to");
    const taken = ask("NhanNV", { vitri: "0" });
    assert.equal(taken.status, "ok");
    assert.equal(taken.mocnhiemvu.length, 3);
    assert.notEqual(ask("BatDau").status, "ok", "requirements first");
    assert.equal(ask("ThucHienNV", { key: "ThuHoachVang" }).status, "Item");
    assert.equal(ask("ThucHienNV", { key: "ChoRongAn" }).status, "Item");
    const rong = ask("ThucHienNV", { key: "GiaoRongLua" });
    assert.deepEqual([rong.status, rong.soluongyeucau, rong.RongYeuCau], ["Rong", "1", "RongLua"]);
    assert.notEqual(ask("XacNhanRong", { allrong: "b2*", nhiemvu: "GiaoRongLua" }).status, "ok", "a dragon of another kind");
    assert.notEqual(ask("XacNhanRong", { allrong: "", nhiemvu: "GiaoRongLua" }).status, "ok");
    assert.equal(bag.s.dragons.length, 2, "a refused hand-in keeps the bag");
    assert.equal(ask("XacNhanRong", { allrong: "b1*", nhiemvu: "GiaoRongLua" }).status, "ok");
    assert.deepEqual(bag.s.dragons.map((d) => d.id), ["b2"]);
    assert.equal(ask("GetBinhNangLuong").BinhNangLuong, "3");
    assert.equal(ask("SuDungBinhNangLuong", { sobinh: "1" }).status, "ok");
    assert.notEqual(ask("SuDungBinhNangLuong", { sobinh: "5" }).status, "ok", "more bottles than owned");
    const start = ask("BatDau");
    assert.equal(start.status, "ok");
    assert.equal(start.timeSec, 60, "one bottle took a minute off");
    assert.equal(sn.load(sn.state("acc", y.year), y.year)[y.year === 2024 ? "data" : "event"].batdaunhiemvu, y.running);
    tick(30);
    assert.notEqual(ask("HoanThanh").status, "ok", "before the time is up");
    tick(30);
    const done = ask("HoanThanh");
    assert.equal(done.status, "ok");
    assert.equal(done.vitri, "0");
    assert.deepEqual(done.quatang, { loaiitem: "Item", nameitem: "Vang" });
    assert.deepEqual(done.infomocnv.slice(0, 2), ["dalam", "chualam"]);
    assert.equal(done.infomocnv.length, NODES);
    assert.equal(ask("XemQua", { vitri: "1" }).duocnhan, "true");
  });
}

test("2024: the load, the cancel and the refusals' messages", () => {
  const { sn } = world();
  const ask = (m, d = {}) => sn.request("acc", `EventSinhNhat2024/${m}`, d);
  const open = ask("GetData");
  assert.equal(open.status, "0");
  assert.equal(open.data.odanglam, "1");
  assert.equal(open.data.batdaunhiemvu, "false");
  assert.equal(typeof open.data.sec, "number");
  assert.equal(typeof open.time, "string");
  assert.equal(ask("HuyNhiemVu").status, "1");
  ask("NhanNV", { vitri: "0" });
  assert.equal(ask("HuyNhiemVu").status, "0");
  assert.deepEqual(ask("GetData").data.mocnhiemvu, []);
  assert.equal(ask("XemQua", { vitri: "99" }).status, "1");
  assert.equal(sn.request("acc", "EventSinhNhat2024/GetGiaoDienNgocTrai"), null, "the hosted screens stay with their own area");
  assert.equal(sn.plain("acc", "HuyNhiemVu"), undefined, "no cancel on the 2023 road");
});

test("2023 birthday: wishes, cards, the exchange and the shared paths' keys", () => {
  const friends = () => [{ idfb: "acc" }, { idfb: "f1", name: "Bạn Thử" }];
  const sn = new SinhNhat(() => ({ sinhNhat2023: { QuaCauMongUoc: 10, wishes: 349 } }), null, () => 0, friends);
  const well = sn.plain("acc", "MenuCauNguyen", {});
  assert.equal(well.quatichluyuoc.length, 20);
  assert.equal(well.quatichluyuoc[5], "duocnhan");
  assert.equal(well.quatichluyuoc[6], "chuaduocnhan");
  assert.deepEqual(well.yeucauX10, { name: "QuaCauMongUoc", soluong: "10" });
  const one = sn.plain("acc", "CauNguyen", { quayx: "X1" });
  assert.equal(one.status, "ok");
  assert.deepEqual(one.VatPhamQuayDuoc.map((p) => p.name), ["ThiepHong"]);
  assert.equal(one.solanuoc, "350");
  assert.equal(one.quatichluyuoc[6], "duocnhan", "the 350th wish reaches its milestone");
  assert.deepEqual(one.yeucauX10, { name: "KimCuong", soluong: "90" }, "9 orbs left");
  assert.notEqual(sn.plain("acc", "CauNguyen", { quayx: "X10" }).status, "ok");
  assert.notEqual(sn.plain("acc", "CauNguyen", { quayx: "X2" }).status, "ok");
  assert.equal(sn.plain("acc", "XemManhDoii", { namemanh: "ThiepVang" }).allitemevent.ThiepHong, "9");
  assert.deepEqual(sn.plain("acc", "DoiManhh", { namemanh: "ThiepVang" }),
    { status: "ok", NgoiSaoUocNguyen: "5", ThiepHong: "5", ThiepVang: "3" });
  assert.notEqual(sn.plain("acc", "DoiManhh", { namemanh: "RongLua" }).status, "ok", "no gem in the bag");
  assert.notEqual(sn.plain("acc", "TangThiep", { namephao: "ThiepHong", soluong: "2", taikhoanban: "x" }).status, "ok");
  assert.notEqual(sn.plain("acc", "TangThiep", { namephao: "ThiepHong", soluong: "9", taikhoanban: "f1" }).status, "ok");
  assert.deepEqual(sn.plain("acc", "TangThiep", { namephao: "ThiepHong", soluong: "2", taikhoanban: "f1" }),
    { status: "ok", ThiepHong: "3", ThiepVang: "3" });
  assert.equal(sn.plain("acc", "NhanQuaTichLuyThiep", { qua: "1" }).status, "ok");
  assert.notEqual(sn.plain("acc", "NhanQuaTichLuyThiep", { qua: "1" }).status, "ok", "once");
  assert.notEqual(sn.plain("acc", "NhanQuaTichLuyThiep", { qua: "2" }).status, "ok", "120 received");

  const load = sn.alongside("acc", "GetDataEvent", { status: "ok", event: { landiemdanh: 6 } });
  assert.equal(load.event.landiemdanh, 6);
  assert.equal(load.event.ThiepHong, "3");
  assert.equal(load.event.batdaunhiemvu, "False");
  assert.equal(typeof load.time, "string");
  assert.equal(sn.alongside("acc", "NhanQuaDiemDanh", { status: "ok" }).theluc, "110");
  assert.equal(sn.alongside("acc", "NhanQuaDiemDanh", { status: "no" }).theluc, undefined);
  const top = sn.alongside("acc", "GetTopEvent", { alltop: [{ idobject: "p1", Name: "Hằng Nga" }] });
  assert.deepEqual(top.alltop[0], { idobject: "p1", Name: "Hằng Nga", idfb: "p1", diemtangthiep: "45" });
  assert.deepEqual(top.quatichluythiep, ["duocnhan", "danhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"]);
  assert.equal(sn.alongside("acc", "DoiManh", "plain text"), "plain text");
});
