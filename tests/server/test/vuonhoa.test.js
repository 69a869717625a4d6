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
