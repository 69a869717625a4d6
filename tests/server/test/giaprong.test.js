"use strict";
// The dragon armour state answering the client's "GiapRong" requests.

const test = require("node:test");
const assert = require("node:assert");
const { GiapRong } = require("../lib/giaprong");

const scenario = {
  giaprong: {
    dragons: [{ id: "gr-1", nameobject: "RongLuaMatXanh" }],
    items: { "GiapDo-": 1, DaThuoc: 5, ManhThep: 2 },
  },
};

test("wearing turns the dragon into its armoured kind; removing gives the piece back", () => {
  const g = new GiapRong();
  const r = (method, data) => g.request(scenario, "a", `GiapRong/${method}`, data);
  assert.deepStrictEqual(r("ChonRong", { idrong: "gr-1" }), { status: "0", giaprong: "" });
  assert.deepStrictEqual(r("MacGiap", { idrong: "gr-1", giap: "GiapDo-" }),
    { status: "0", id: "gr-1", nameobject: "RongLuaMatXanh+GiapDo", giaprong: "GiapDo-" });
  assert.strictEqual(r("MacGiap", { idrong: "gr-1", giap: "GiapDo-" }).status, "1");
  assert.strictEqual(r("ChonRong", { idrong: "gr-1" }).giaprong, "GiapDo-");
  assert.deepStrictEqual(r("ThaoGiap", { idrong: "gr-1" }),
    { status: "0", id: "gr-1", nameobject: "RongLuaMatXanh", giaprong: "GiapDo-" });
  assert.strictEqual(r("ThaoGiap", { idrong: "gr-1" }).status, "1");
  assert.strictEqual(r("ChonRong", { idrong: "nope" }).status, "1");
});

test("forging consumes the recipe once; upgrading needs an owned plain piece", () => {
  const g = new GiapRong();
  const r = (method, data) => g.request(scenario, "a", `GiapRong/${method}`, data);
  assert.strictEqual(r("GetInfoRenGiap", { namegiap: "GiapDo-" }).data.kimcuong, "100");
  const made = r("RenGiap", { namegiap: "GiapDo-" });
  assert.strictEqual(made.status, "0");
  assert.strictEqual(made.namegiap, "GiapDo-");
  assert.strictEqual(r("RenGiap", { namegiap: "GiapDo-" }).message, "Không đủ nguyên liệu");
  assert.strictEqual(r("XemGiaGiap", { namegiap: "GiapDo-" }).giakc, "300");
  assert.deepStrictEqual(r("NangCapGiap", { namegiap: "GiapDo-" }), { status: "0", namegiap: "GiapDo-" });
  assert.deepStrictEqual(r("GetAll", {}).data.item, { "GiapDo-": 1, "GiapDo-CuongHoa": 1 });
  assert.strictEqual(r("NangCapGiap", { namegiap: "GiapDo-CuongHoa" }).status, "1");
  assert.strictEqual(r("NangCapGiap", { namegiap: "GiapKimLoai-" }).status, "1");
});

test("armour descriptions come from Main/XemShop; other names are not answered", () => {
  const g = new GiapRong();
  assert.strictEqual(g.request(scenario, "a", "Main/XemShop", { nameitem: "GiapDo-CuongHoa" }).thongtin,
    "Giáp Đỏ Cường Hóa: giáp cho rồng");
  assert.strictEqual(g.request(scenario, "a", "Main/XemShop", { nameitem: "HoaHong" }), null);
  assert.strictEqual(g.request(scenario, "a", "Main/xemRonglai", {}), null);
});
