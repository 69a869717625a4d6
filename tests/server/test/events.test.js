"use strict";
// The event screens' check-in and shard exchange: what a check-in and a
// claim change, a row paid once, an exchange spending its shards once.

const test = require("node:test");
const assert = require("node:assert/strict");
const { Events } = require("../lib/events");

const C = "EventHalloween2024";
const ask = (e, method, data) => e.request("acc", `${C}/${method}`, data);

test("a check-in adds one day once a day and a reached row pays once", () => {
  const e = new Events();
  const start = ask(e, "GetDiemDanh");
  assert.deepEqual([start.landiemdanh, start.diemdanh], [13, true]);
  assert.deepEqual(start.nhandiemdanh, ["chuanhan", "duocnhan", "chuanhan", "chuanhan"]);
  const after = ask(e, "DiemDanhEvent");
  assert.deepEqual([after.status, after.landiemdanh, after.diemdanh], ["0", 14, false]);
  assert.deepEqual(after.nhandiemdanh, ["duocnhan", "duocnhan", "duocnhan", "chuanhan"]);
  assert.equal(ask(e, "DiemDanhEvent").status, "2", "once a day");

  const claim = ask(e, "NhanQuaDiemDanh", { vitri: "2" });
  assert.equal(claim.status, "0");
  assert.equal(claim.nhandiemdanh[2], "danhan");
  assert.deepEqual(claim.dataupdate, { manh: { ManhBi: 14, KeoMa: 1 } });
  assert.equal(ask(e, "NhanQuaDiemDanh", { vitri: "2" }).status, "2", "paid once");
  for (const vitri of ["3", "4", "-1", "x", undefined]) {
    assert.equal(ask(e, "NhanQuaDiemDanh", { vitri }).status, "2", `vitri ${vitri}`);
  }
  assert.equal(ask(e, "GetData").manh.ManhBi, 14);
});

test("an exchange spends its shards once and a refused one spends nothing", () => {
  const e = new Events(() => ({ events: { [C]: { manh: { ManhBi: 7 } } } }));
  const goods = ask(e, "MenuDoiManh").ManhDoi;
  assert.deepEqual(goods.map((g) => g.namekey), ["HopQuaBi", "Vang10K", "RongLua"]);
  assert.ok(goods.every((g) => !("can" in g)));
  const detail = ask(e, "XemManhDoi", { namemanh: "HopQuaBi" });
  assert.deepEqual(detail.manhdoi.itemcan, [{ nameitem: "ManhBi", loaiitem: "ItemEvent" }]);
  assert.deepEqual([detail.hienthisoitemco.ManhBi, detail.duocdoi], ["7/5", true]);
  assert.equal(ask(e, "DoiQua", { namemanh: "HopQuaBi" }).status, "0");
  assert.equal(ask(e, "DoiQua2", { namemanh: "HopQuaBi" }).message, "Không đủ mảnh để đổi");
  assert.equal(ask(e, "XemManhDoi", { namemanh: "HopQuaBi" }).hienthisoitemco.ManhBi, "2/5");
  assert.equal(ask(e, "DoiQua", { namemanh: "KhongCo" }).status, "2");
  assert.equal(ask(e, "XemManhDoi", { namemanh: "RongLua" }).duocdoi, false);
  // another account and another event keep their own state
  assert.equal(e.request("ban", `${C}/XemManhDoi`, { namemanh: "HopQuaBi" }).hienthisoitemco.ManhBi, "7/5");
  assert.equal(e.request("acc", "EventKhac/GetData", {}).manh.ManhBi, 4, "the defaults");
  assert.equal(e.request("acc", "Main/GetData", {}), null);
});

test("the shop quotes a price that rises with today's purchases and a purchase adds to the count", () => {
  const e = new Events(() => ({ events: { [C]: { items: { BuaTrang: 2 }, boughtToday: 99 } } }));
  // the 100th charm of the day costs the base 5, the 101st one more
  assert.equal(ask(e, "XemGiaMua", { soluong: "2", nameitem: "BuaTrang" }).gia, "11 kim cương");
  assert.equal(ask(e, "GetData").data.allItem.BuaTrang, 2, "asking buys nothing");
  assert.deepEqual(ask(e, "MuaXeng", { soluong: "3", nameitem: "BuaTrang" }), { status: "0", message: "", soitem: 5 });
  assert.equal(ask(e, "XemGiaMua", { soluong: "1", nameitem: "BuaTrang" }).gia, "6 kim cương");
  for (const soluong of ["0", "-5", "32768", "abc", undefined]) {
    assert.equal(ask(e, "MuaXeng", { soluong, nameitem: "BuaTrang" }).status, "2", `soluong ${soluong}`);
  }
  assert.equal(ask(e, "MuaXeng", { soluong: "1", nameitem: "BuaDo" }).message, "Vật phẩm này không bán");
  assert.equal(ask(e, "GetData").data.allItem.BuaTrang, 5, "refusals buy nothing");
});

test("the task list gives progress and goal as texts", () => {
  const tasks = ask(new Events(), "GetNhiemVu").allNhiemvu;
  assert.deepEqual(tasks.map((t) => [t.dalam, t.maxnhiemvu]), [["1", "1"], ["1500", "2500000"], ["0", "3"]]);
  assert.deepEqual(tasks[1].qua, { name: "BuaXanh", soluong: 5 });
});
