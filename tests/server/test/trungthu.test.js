"use strict";
// The mid-autumn 2024 lantern trees: feeding knocks the free lanterns down
// in turn and a bare tree grows anew; help on a friend's tree reaches the
// friend as a push and is claimed there once; refusals change nothing.

const test = require("node:test");
const assert = require("node:assert/strict");
const { TrungThu2024 } = require("../lib/trungthu");

const scenario = {
  accounts: { test: { tenhienthi: "Người thử" }, ban: { tenhienthi: "Bạn Thử" } },
  friends: { ban: { tenhienthi: "Bạn Thử" }, test: { tenhienthi: "Người thử" } },
};
const made = (shape = {}) => {
  const pushed = [];
  const t = new TrungThu2024(() => ({ ...scenario, ...shape }), (account, event, data) => pushed.push({ account, event, data }));
  const ask = (account, method, data) => t.request(account, `EventTrungThu2024/${method}`, data).answer;
  return { t, ask, pushed };
};

test("the load answer carries the tree, the counts and the needs", () => {
  const { ask, t } = made();
  const a = ask("test", "GetData");
  assert.equal(a.status, "0");
  assert.equal(a.data.alllongden.length, 8);
  assert.deepEqual(a.data.alllongden[0], { name: "LongDenKimCuong", dahai: false, friend: { id: "", name: "" } });
  assert.deepEqual(a.NguyenLieuYeuCau, { BotMi: 2, TrungGa: 1, HatSen: 1 });
  assert.deepEqual([a.data.allItem.BuomXanh, a.data.TongSoLongDenThuThap, a.data.TongSoLanGiupBanBe], [3, "3", 0]);
  assert.equal(t.request("test", "EventHalloween2024/GetData", {}), null, "another event's class");
});

test("cakes are made from the ingredients and feeding knocks the lanterns down in turn", () => {
  const { ask } = made({ trungThu2024: { items: { BanhTrungThu: 0, BotMi: 2, TrungGa: 1, HatSen: 1 } } });
  assert.equal(ask("test", "ChoPanDaAn").status, "2", "no cake");
  assert.deepEqual(ask("test", "LamBanh").item, { BotMi: 0, TrungGa: 0, HatSen: 0, BanhTrungThu: 1 });
  assert.equal(ask("test", "LamBanh").status, "2", "nothing left to make one");
  const fed = ask("test", "ChoPanDaAn");
  assert.deepEqual([fed.status, fed.phantuhai, fed.nameLongDen, fed.soluong, fed.BuomXanh, fed.BanhTrungThu],
    ["0", 0, "LongDenKimCuong", "1", 4, 0]);
  assert.deepEqual(fed.alllongden, []);
  assert.equal(ask("test", "GetData").data.alllongden[0].dahai, true);
});

test("the last lantern of a tree grows a new one", () => {
  const { ask } = made({ trungThu2024: { items: { BanhTrungThu: 8 } } });
  const slots = [];
  let last;
  for (let i = 0; i < 8; i++) {
    last = ask("test", "ChoPanDaAn");
    slots.push(last.phantuhai);
  }
  assert.deepEqual(slots, [0, 1, 2, 3, 4, 5, 6, 7]);
  assert.equal(last.alllongden.length, 8);
  assert.ok(last.alllongden.every((r) => !r.dahai));
  assert.equal(last.TongSoLongDenThuThap, "11");
});

test("help on a friend's tree is pushed to the friend and claimed there once", () => {
  const { ask, pushed, t } = made();
  ask("moi", "QuaNhaFriend", { id: "moi", idfr: "ban", idFriend: "Bạn Thử" });
  assert.equal(ask("test", "QuaNhaFriend", { id: "ban", idfr: "ban" }).status, "1", "another account's id");
  assert.equal(ask("test", "QuaNhaFriend", { id: "test", idfr: "nobody" }).status, "2");
  const visit = ask("test", "QuaNhaFriend", { id: "test", idfr: "ban", idFriend: "Bạn Thử" });
  assert.deepEqual([visit.status, visit.data.alllongden.length, visit.data.BuomXanh], ["0", 8, 3]);

  const r = t.request("test", "EventTrungThu2024/ChoPanDaFriendAn", { id: "test", idfr: "ban", idFriend: "Bạn Thử" });
  assert.deepEqual([r.answer.status, r.answer.phantuhai, r.answer.TongSoLanGiupBanBe, r.answer.BanhTrungThu], ["0", 0, 1, 1]);
  assert.deepEqual(r.pushes, [{ event: "Event", data: { emitevent: { message: "Bạn đã giúp Bạn Thử lấy 1 lồng đèn" } } }]);
  assert.deepEqual(pushed, [
    { account: "ban", event: "Event",
      data: { emitevent: { phantuhai: 0, tenhienthi: "Người thử", taikhoan: "test", message: "Người thử đã giúp bạn lấy 1 lồng đèn" } } },
    { account: "moi", event: "Event", data: { emitevent: { phantuhaifriend: 0 } } },
  ]);

  assert.equal(ask("ban", "NhanLongDenFriend", { vitri: "1" }).status, "2", "no friend on that lantern");
  const claim = ask("ban", "NhanLongDenFriend", { vitri: "0" });
  assert.deepEqual([claim.status, claim.nameLongDen, claim.soluong, claim.TongSoLongDenBanGiup], ["0", "LongDenKimCuong", "1", "1"]);
  assert.equal(claim.alllongden[0].dahai, true);
  for (const vitri of ["0", "8", "-1", "x", undefined]) {
    assert.equal(ask("ban", "NhanLongDenFriend", { vitri }).status, "2", `vitri ${vitri}`);
  }
});

test("five helps give a free cake", () => {
  const { ask } = made({ trungThu2024: { items: { BanhTrungThu: 5 } } });
  let last;
  for (let i = 0; i < 5; i++) last = ask("test", "ChoPanDaFriendAn", { id: "test", idfr: "ban" });
  assert.deepEqual([last.TongSoLanGiupBanBe, last.BanhTrungThu], [0, 1]);
});
