"use strict";
// The dragon-ball event's state: the opening answer, draws that spend their
// coins and raise the total, and milestones paid once.

const test = require("node:test");
const assert = require("node:assert/strict");
const { RongThan, PRIZES } = require("../lib/rongthan");

const ask = (r, method, data, account = "acc") => r.request(account, `EventRongThan2023/${method}`, data);

test("the opening answer carries the counters, capsules, track and requirement", () => {
  const r = new RongThan();
  const a = ask(r, "GetData");
  assert.equal(a.status, "0");
  assert.equal(a.data.allItem.XuQuay, 30);
  assert.deepEqual(a.data.allCapsule.map((c) => [c.namecapsule, c.soitem]), [["CapsuleLam1", 2], ["CapsuleTim1", 1], ["CapsuleVang1", 1]]);
  assert.equal(a.data.solanquay, "49");
  assert.deepEqual(a.data.quatichluy.slice(0, 2), ["chuaduocnhan", "chuaduocnhan"]);
  assert.equal(a.data.CapsuleChon.namecapsule, "");
  assert.deepEqual(a.YeuCau.yeucauX10, { name: "XuQuay", soluong: "10" });
  assert.equal(r.request("acc", "EventHalloween2024/GetData", {}), null, "another event's class");
  assert.equal(ask(r, "GetDiemDanh"), null, "the check-in stays with the common events");
});

test("a draw spends its coins, pays its prizes and reaches a milestone", () => {
  const r = new RongThan();
  const one = ask(r, "QuayMayMan", { solanquay: "1" });
  assert.equal(one.status, "0");
  assert.equal(one.allqua.length, 1);
  assert.equal(one.allqua[0].nameobj, PRIZES[49 % PRIZES.length].nameobj);
  assert.equal(one.solanquay, "50");
  assert.equal(one.quatichluy[0], "duocnhan", "50 draws reach the first milestone");
  const ten = ask(r, "QuayMayMan", { solanquay: "10" });
  assert.equal(ten.allqua.length, 10);
  assert.ok("nameobj" in ten.allqua[0] && ten.allqua.slice(1).every((q) => !("nameobj" in q)));
  assert.equal(ten.allItem.XuQuay, 30 - 11 + 2 * ten.allqua.concat(one.allqua).filter((q) => q.nameitem === "XuQuay").length);
  assert.equal(ten.solanquay, "60");
  for (const solanquay of ["2", "0", "-1", "x", undefined]) {
    assert.equal(ask(r, "QuayMayMan", { solanquay }).status, "2", `solanquay ${solanquay}`);
  }
  assert.equal(ask(r, "GetData", {}, "ban").data.solanquay, "49", "another account keeps its own");
});

test("a draw without enough coins is refused and changes nothing", () => {
  const r = new RongThan(() => ({ rongThan2023: { items: { XuQuay: 5 } } }));
  const refused = ask(r, "QuayMayMan", { solanquay: "10" });
  assert.deepEqual(refused, { status: "2", message: "Không đủ Xu Quay" });
  assert.equal(ask(r, "GetData").data.solanquay, "49");
  assert.equal(ask(r, "GetData").data.allItem.XuQuay, 5);
});

test("a reached milestone pays once; others are refused", () => {
  const r = new RongThan(() => ({ rongThan2023: { solanquay: 120 } }));
  const claim = ask(r, "NhanQuaTichLuy", { vitri: "1" });
  assert.deepEqual(claim, { status: "0", message: "", nameitem: "XuQuay", soluong: "34", vitri: "1", info: "Nhận được 4 Xu Quay" });
  assert.equal(ask(r, "GetData").data.quatichluy[1], "danhan");
  for (const vitri of ["1", "2", "8", "-1", "x", undefined]) {
    assert.equal(ask(r, "NhanQuaTichLuy", { vitri }).status, "2", `vitri ${vitri}`);
  }
});

test("board 2: a chosen capsule's cells cost detectors, then diamonds, and the last one completes it", () => {
  const r = new RongThan(() => ({ rongThan2023: { items: { MayDoCapsule: 15 } } }));
  assert.equal(ask(r, "MoOGiaoDien2", { mang: "0", mangtrong: "0" }).message, "Chưa chọn Capsule");
  assert.equal(ask(r, "ChonCapsule", { giaodien: "ChonCapsule", nameCapsule: "CapsuleLam1" }).Capsule.namehienthi, "Capsule Lam");
  assert.equal(ask(r, "ChonCapsule", { nameCapsule: "KhongCo" }).status, "2");
  const used = ask(r, "XacNhanCapsule", { giaodien: "ChonCapsule", nameCapsule: "CapsuleLam1" });
  assert.deepEqual(used.CapsuleChon, { mau: "Lam", nameitem: "Vang", namecapsule: "CapsuleLam1" });
  assert.equal(ask(r, "XacNhanCapsule", { giaodien: "ChonCapsule", nameCapsule: "CapsuleTim1" }).status, "2", "one at a time");
  const first = ask(r, "MoOGiaoDien2", { mang: "0", mangtrong: "0" });
  assert.equal(first.MayDoCapsule, "5");
  assert.equal(first.OGiaoDien2[0][0], "damo");
  assert.equal(first.reset, false);
  assert.equal(ask(r, "MoOGiaoDien2", { mang: "0", mangtrong: "0" }).status, "2", "an opened cell");
  for (const [mang, mangtrong] of [["3", "0"], ["0", "-1"], ["x", "0"], [undefined, "0"]]) {
    assert.equal(ask(r, "MoOGiaoDien2", { mang, mangtrong }).status, "2", `cell ${mang},${mangtrong}`);
  }
  // 5 detectors for a cell of 10: 50 of the 100 diamonds; the next cell needs 100
  assert.equal(ask(r, "MoOGiaoDien2", { mang: "0", mangtrong: "1" }).MayDoCapsule, "0");
  assert.equal(ask(r, "MoOGiaoDien2", { mang: "1", mangtrong: "0" }).message, "Không đủ Kim cương");
  assert.equal(ask(r, "GetData").data.OGiaoDien2[1][0], "x");

  const rich = new RongThan(() => ({ rongThan2023: { items: { MayDoCapsule: 90 } } }));
  ask(rich, "XacNhanCapsule", { giaodien: "ChonCapsule", nameCapsule: "CapsuleLam1" });
  let last;
  for (let k = 0; k < 9; k++) last = ask(rich, "MoOGiaoDien2", { mang: String(Math.floor(k / 3)), mangtrong: String(k % 3) });
  assert.equal(last.reset, true);
  assert.equal(last.namecapsule, "CapsuleLam1");
  assert.equal(last.solanQuaAi, "4");
  assert.deepEqual(last.OGiaoDien2[0], ["x", "x", "x"], "a fresh board");
  const data = ask(rich, "GetData").data;
  assert.equal(data.CapsuleChon.namecapsule, "");
  assert.equal(data.allCapsule.find((c) => c.namecapsule === "CapsuleLam1").soitem, 1);
});

test("board 2: decompose, give up and the milestones", () => {
  const r = new RongThan();
  const shards = ask(r, "XacNhanCapsule", { giaodien: "PhanRaCapsule", nameCapsule: "CapsuleVang1" });
  assert.deepEqual(shards, { status: "0", message: "", giaodien: "PhanRaCapsule", nameCapsule: "CapsuleVang1", ManhCongThuc: "160" });
  assert.equal(ask(r, "XacNhanCapsule", { giaodien: "PhanRaCapsule", nameCapsule: "CapsuleVang1" }).status, "2", "none left");
  assert.equal(ask(r, "XacNhanCapsule", { giaodien: "Khac", nameCapsule: "CapsuleLam1" }).status, "2");
  assert.equal(ask(r, "HuyCapsule").status, "2", "nothing chosen");
  ask(r, "XacNhanCapsule", { giaodien: "ChonCapsule", nameCapsule: "CapsuleTim1" });
  assert.equal(ask(r, "XacNhanCapsule", { giaodien: "PhanRaCapsule", nameCapsule: "CapsuleTim1" }).status, "2", "in use");
  ask(r, "MoOGiaoDien2", { mang: "1", mangtrong: "1" }); // 30 of the 45 detectors
  assert.deepEqual(ask(r, "HuyCapsule").OGiaoDien2[1], ["x", "x", "x"]);
  assert.equal(r.request("acc", "EventTet2024/HuyCapsule", {}).status, "2", "another event has no capsules");

  assert.deepEqual(ask(r, "GetData").data.quatichluyGd2.slice(0, 2), ["duocnhan", "chuaduocnhan"]);
  const claim = ask(r, "NhanQuaTichLuyGD2", { vitri: "0" });
  assert.deepEqual(claim, { status: "0", message: "", nameitem: "MayDoCapsule", soluong: "25", vitri: "0", info: "Nhận được 10 máy dò" });
  for (const vitri of ["0", "1", "7", "x", undefined]) assert.equal(ask(r, "NhanQuaTichLuyGD2", { vitri }).status, "2", `vitri ${vitri}`);
  const odd = new RongThan(() => ({ rongThan2023: { solanQuaAi: 6 } }));
  const capsule = ask(odd, "NhanQuaTichLuyGD2", { vitri: "1" });
  assert.equal(capsule.nameitem, "");
  assert.deepEqual(capsule.Capsule, [{ mau: "Tim", nameitem: "Vang", namecapsule: "CapsuleMoc1" }]);
  assert.ok(ask(odd, "GetData").data.allCapsule.some((c) => c.namecapsule === "CapsuleMoc1"));
});

test("crafting spends shards and the bag's snowflakes; the shard shop sells for diamonds", () => {
  const snow = new Map([["HoaTuyet", { soluong: 1500, level: 1 }]]);
  const r = new RongThan(() => ({}), { state: () => ({ items: snow }) });
  assert.equal(ask(r, "CheTaoCapsule", { chetao: "2" }).message, "Không đủ nguyên liệu");
  const made = ask(r, "CheTaoCapsule", { chetao: "1" });
  assert.deepEqual([made.status, made.giaHoatuyet, made.ManhCongThuc, made.chetao], ["0", 1000, "20", "ok"]);
  assert.deepEqual(made.Capsule, { mau: "Luc", nameitem: "Vang", namecapsule: "CapsuleChe1" });
  assert.equal(snow.get("HoaTuyet").soluong, 500);
  assert.equal(ask(r, "CheTaoCapsule", { chetao: "1" }).status, "2", "20 shards left");
  assert.equal(ask(r, "CheTaoCapsule", { chetao: "3" }).status, "2");

  const shard = (method, soluong) => ask(r, method, { soluong, nameitem: "ManhCongThuc" });
  assert.equal(shard("XemGiaMua", "3").gia, "6 kim cương");
  assert.deepEqual(shard("MuaXeng", "3"), { status: "0", message: "", soitem: "23" });
  assert.equal(shard("MuaXeng", "50").message, "Không đủ Kim cương", "94 diamonds left");
  for (const soluong of ["0", "-1", "x", "40000"]) assert.equal(shard("XemGiaMua", soluong).status, "2", `soluong ${soluong}`);
  assert.equal(ask(r, "XemGiaMua", { soluong: "1", nameitem: "XuQuay" }), null, "other items stay with the common shop");
});

test("the summon spends one of each ball, and the summoned dragon grants one wish", () => {
  const r = new RongThan(() => ({ rongThan2023: { items: { NgocRong1Sao: 2, NgocRong2Sao: 1, NgocRong3Sao: 1,
    NgocRong4Sao: 1, NgocRong5Sao: 1, NgocRong6Sao: 1, NgocRong7Sao: 0, XuQuay: 30 } } }));
  assert.equal(ask(r, "TrieuHoiRongThan").status, "2", "the seventh ball is missing");
  assert.equal(ask(r, "GetData").data.allItem.NgocRong1Sao, 2, "a refused summon spends nothing");
  assert.equal(ask(r, "UocRong", { nameDieuUoc: "UocXuQuay" }).status, "2", "no dragon, no wish");
  r.state("acc").items.NgocRong7Sao = 1;
  assert.equal(ask(r, "TrieuHoiRongThan").status, "0");
  assert.equal(ask(r, "TrieuHoiRongThan").status, "2", "one dragon at a time");
  const info = ask(r, "GetInfoSkill", { nameDieuUoc: "UocXuQuay" });
  assert.equal(info.status, "0");
  assert.equal(info.namedieuuoc, "UocXuQuay");
  for (const nameDieuUoc of ["KhongCo", "toString", undefined]) {
    assert.equal(ask(r, "GetInfoSkill", { nameDieuUoc }).status, "2", `wish ${nameDieuUoc}`);
  }
  const wish = ask(r, "UocRong", { nameDieuUoc: "UocXuQuay" });
  assert.equal(wish.status, "0");
  assert.deepEqual([wish.allItem.NgocRong1Sao, wish.allItem.NgocRong7Sao, wish.allItem.XuQuay], [1, 0, 80]);
  assert.equal(ask(r, "UocRong", { nameDieuUoc: "UocXuQuay" }).status, "2", "the dragon is gone");
});

test("the tasks follow the state; the exchange shows what is held and pays once", () => {
  const r = new RongThan();
  const progress = () => ask(r, "GetNhiemVu").allNhiemvu.map((t) => `${t.dalam}/${t.maxnhiemvu}`);
  assert.deepEqual(progress(), ["49/50", "3/3", "0/1"]);
  ask(r, "QuayMayMan", { solanquay: "10" });
  assert.deepEqual(progress()[0], "50/50", "capped at the goal");

  assert.deepEqual(ask(r, "MenuDoiManh").ManhDoi.map((g) => g.namekey), ["NgocRong5Sao", "KimCuong50", "RongLua"]);
  const seen = ask(r, "XemManhDoi", { namemanh: "KimCuong50" });
  assert.deepEqual([seen.hienthisoitemco, seen.duocdoi], [{ ManhCongThuc: "120/200" }, false]);
  assert.equal(ask(r, "DoiQua", { namemanh: "KimCuong50" }).status, "2");
  const before = ask(r, "GetData").data.allItem;
  assert.equal(ask(r, "DoiQua", { namemanh: "NgocRong5Sao" }).status, "0");
  const after = ask(r, "GetData").data.allItem;
  assert.deepEqual([after.XuQuay, after.ManhCongThuc, after.NgocRong5Sao],
    [before.XuQuay - 10, before.ManhCongThuc - 20, before.NgocRong5Sao + 1]);
  assert.equal(ask(r, "XemManhDoi", { namemanh: "KhongCo" }).status, "2");
});
