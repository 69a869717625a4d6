"use strict";
// Rebirth, the fixed transformations and the phoenix: what is refused, what
// a change spends and what it leaves.

const test = require("node:test");
const assert = require("node:assert/strict");
const { DragonCare } = require("../lib/rebirth");

const ask = (c, name, data) => c.request({}, "acc", name, data);

test("the preview names the item, whether it is owned and the next kind", () => {
  const c = new DragonCare();
  const moon = ask(c, "TrungSinh/GetItemTrungSinh", { idrong: "ts-nguyetlong", load: "ChuyenHoa", namerong: "RongNguyetLong", saorong: "23" });
  assert.deepEqual(moon, { status: "ok", ok: true, allitem: [{ nameitem: "TrangTron", txtyeucau: "2/1" }], namechuyenhoa: "RongHuyetNguyetLong" });
  const rebirth = ask(c, "TrungSinh/GetItemTrungSinh", { idrong: "ts-vang", load: "TrungSinh", namerong: "RongVang", saorong: "21" });
  assert.equal(rebirth.allitem[0].nameitem, "QuaThong");
  assert.equal(rebirth.namechuyenhoa, "");
  assert.equal(ask(c, "TrungSinh/GetItemTrungSinh", { idrong: "nobody", load: "TrungSinh", namerong: "", saorong: "" }).status, "Không tìm thấy rồng");
  assert.equal(ask(c, "TrungSinh/GetItemTrungSinh", { idrong: "ts-vang", load: "ChuyenHoa", namerong: "RongVang", saorong: "21" }).status,
    "Rồng này không thể chuyển hóa");
});

test("a change spends its item and changes the dragon until the items run out", () => {
  const c = new DragonCare();
  const moon = ask(c, "TrungSinh/ChuyenHoa", { idrong: "ts-nguyetlong" });
  assert.deepEqual(moon, { status: "0", allitem: [{ nameitem: "TrangTron", soluong: 1 }], namerongchuyenhoa: "RongHuyetNguyetLong" });
  const after = ask(c, "TrungSinh/GetItemTrungSinh", { idrong: "ts-nguyetlong", load: "TrungSinh", namerong: "RongHuyetNguyetLong", saorong: "22" });
  assert.equal(after.status, "ok", "the blood-moon dragon has 22 stars now");
  assert.equal(ask(c, "TrungSinh/TrungSinh", { idrong: "ts-vang" }).status, "0");
  assert.equal(ask(c, "TrungSinh/GetItemTrungSinh", { idrong: "ts-vang", load: "TrungSinh", namerong: "RongVang", saorong: "22" }).status, "ok");
  for (let i = 0; i < 4; i++) ask(c, "TrungSinh/TrungSinh", { idrong: "ts-vang" });
  assert.equal(ask(c, "TrungSinh/TrungSinh", { idrong: "ts-vang" }).status, "Không đủ vật phẩm");
});

test("the phoenix takes exactly its recipe's dragons and materials", () => {
  const c = new DragonCare();
  const ids = Array.from({ length: 10 }, (_, i) => `ph-bac${i}`);
  assert.equal(ask(c, "ChuyenHoaPhuongHoang/ChuyenHoa", { allrong: ids.slice(0, 9).map((s) => s + "!").join(""), rongchon: "RongBac2" }).status, "1");
  assert.equal(ask(c, "ChuyenHoaPhuongHoang/ChuyenHoa", { allrong: "", rongchon: "RongBac2" }).status, "1");
  assert.equal(ask(c, "ChuyenHoaPhuongHoang/ChuyenHoa", { allrong: ids.map((s) => s + "!").join(""), rongchon: "RongVang2" }).status, "1");
  const done = ask(c, "ChuyenHoaPhuongHoang/ChuyenHoa", { allrong: ids.map((s) => s + "!").join(""), rongchon: "RongBac2" });
  assert.equal(done.status, "0");
  assert.match(done.message, /Phượng Hoàng Băng/);
  assert.equal(ask(c, "ChuyenHoaPhuongHoang/ChuyenHoa", { allrong: ids.map((s) => s + "!").join(""), rongchon: "RongBac2" }).message,
    "Rồng không đủ điều kiện", "the dragons are gone");
});
