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
