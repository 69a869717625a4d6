"use strict";
// The friend book answering the friend duel and the friend search.

const test = require("node:test");
const assert = require("node:assert");
const { FriendBook } = require("../lib/friends");

const scenario = {
  texts: { noSuchFriend: "Không có bạn này" },
  friends: { "fr-1": { tenhienthi: "Bạn Thử", taikhoan: "fr-1" } },
};

test("a duel with a friend on the list sends both champions, the skills and the icons", () => {
  const book = new FriendBook();
  const [push] = book.answer({ ...scenario, duel: { skill: [{ nameskill: "HoiMau", level: 1 }], icons: { icontoclenh: "true" } } },
    "acc", "solochientuong", "Bạn Thử");
  assert.strictEqual(push.event, "Friend");
  assert.strictEqual(push.data.solochientuong.rongminh.id, "solo-minh");
  assert.strictEqual(push.data.solochientuong.rongfriend.id, "solo-fr-1");
  assert.strictEqual(push.data.skill[0].nameskill, "HoiMau");
  assert.strictEqual(push.data.icontoclenh, "true");
});

test("a duel with a stranger is refused with a notice", () => {
  const book = new FriendBook();
  const [push] = book.answer(scenario, "acc", "solochientuong", "Người Lạ");
  assert.strictEqual(push.event, "Thongbao");
  assert.strictEqual(push.data.tb, "Không có bạn này");
});

test("a duel's result counts once for the duel started", () => {
  const book = new FriendBook();
  const result = (ketqua) => book.request(scenario, "acc", "Palvenor/KetQuaSolo", { ketqua }).status;
  assert.strictEqual(result("win"), "1", "no duel started");
  book.answer(scenario, "acc", "solochientuong", "Bạn Thử");
  assert.strictEqual(result("hoa"), "1");
  assert.strictEqual(result("win"), "ok");
  assert.strictEqual(result("win"), "1", "counted once");
  assert.deepStrictEqual(book.state(scenario, "acc").duels, { "fr-1": { win: 1, thua: 0 } });
});

test("the plain road's friend list answers \"ok\" with the account first", () => {
  const book = new FriendBook();
  const list = book.plain(scenario, "acc", "GetListFriend");
  assert.strictEqual(list.status, "ok");
  assert.deepStrictEqual(list.data.allfriend.map((f) => f.idfb), ["acc", "fr-1"]);
  assert.strictEqual(list.data.allfriend[1].name, "Bạn Thử");
  assert.strictEqual(book.plain(scenario, "acc", "GetDataEvent"), undefined);
});
