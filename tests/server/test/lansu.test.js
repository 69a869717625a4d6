"use strict";
// The lion-dance boss state answering the "LanSu" class.

const test = require("node:test");
const assert = require("node:assert");
const { LanSu, BUFFS, MAX_WINS, BOSS, START_DAMAGE, START_DIAMONDS } = require("../lib/lansu");

// One fight of account a with result kq.
function fight(l, kq, account = "a") {
  assert.strictEqual(l.request(account, "DanhLanSu").status, "0");
  return l.request(account, "KetQua", { kq });
}

test("the screen answer counts wins and the bought buffs; a fight is refused after three wins", () => {
  const l = new LanSu({ toc: "Bang", tocwin: "Dat" });
  const first = l.request("a", "GetData");
  assert.deepStrictEqual(first, { status: "0", message: "", soLanDanhLanSu: "0", Tocwin: "Dat",
    bufflucky: 0, buffdame: 0, buffhp: 0 });
  const boss = l.request("a", "DanhLanSu");
  assert.deepStrictEqual(boss, { status: "0", message: "", ...BOSS });
  assert.strictEqual(l.request("a", "KetQua", { kq: "Thang" }).status, "0");
  assert.strictEqual(fight(l, "Thua").status, "0");
  assert.strictEqual(l.request("a", "GetData").soLanDanhLanSu, "1", "a loss counts nothing");
  for (let i = 1; i < MAX_WINS; i++) fight(l, "Thang");
  assert.strictEqual(l.request("a", "GetData").soLanDanhLanSu, String(MAX_WINS));
  assert.strictEqual(l.request("a", "DanhLanSu").status, "1");
  assert.strictEqual(l.request("b", "DanhLanSu").status, "0", "per account");
});

test("a result needs a running fight and a known outcome, and is taken once", () => {
  const l = new LanSu();
  assert.strictEqual(l.request("a", "KetQua", { kq: "Thang" }).status, "1");
  l.request("a", "DanhLanSu");
  assert.strictEqual(l.request("a", "KetQua", { kq: "Hoa" }).status, "1");
  assert.strictEqual(l.request("a", "KetQua", {}).status, "1");
  assert.strictEqual(l.request("a", "KetQua", { kq: "Thang" }).status, "0");
  assert.strictEqual(l.request("a", "KetQua", { kq: "Thang" }).status, "1");
  assert.strictEqual(l.request("a", "GetData").soLanDanhLanSu, "1");
});

test("each buff is bought once, unknown names refused, the diamonds run out", () => {
  const l = new LanSu();
  assert.deepStrictEqual(l.request("a", "MuaBuff", { namebuff: "dame" }), { status: "0", message: "Mua buff thành công" });
  assert.strictEqual(l.request("a", "MuaBuff", { namebuff: "dame" }).status, "1");
  assert.strictEqual(l.request("a", "MuaBuff", { namebuff: "toString" }).status, "1");
  assert.strictEqual(l.request("a", "MuaBuff", undefined).status, "1");
  assert.strictEqual(l.request("a", "GetData").buffdame, 1);
  const poor = new LanSu();
  poor.state("p").diamonds = BUFFS.lucky - 1;
  assert.strictEqual(poor.request("p", "MuaBuff", { namebuff: "lucky" }).message, "Không đủ kim cương");
  assert.strictEqual(poor.request("p", "GetData").bufflucky, 0);
  assert.strictEqual(new LanSu().state("x").diamonds, START_DIAMONDS);
});

test("the ranking: tribe damage grows with a win, the account joins its tribe's top", () => {
  const l = new LanSu({ toc: "Cay" });
  const before = l.request("a", "GetBXH");
  assert.deepStrictEqual(Object.keys(before.TopDameBossTheoToc), ["Sam", "Cay", "Bang", "Lua", "Dat"]);
  assert.deepStrictEqual(before.TopDameBossTheoToc, START_DAMAGE);
  fight(l, "Thang");
  const after = l.request("a", "GetBXH");
  assert.strictEqual(after.TopDameBossTheoToc.Cay, START_DAMAGE.Cay + BOSS.hp);
  assert.ok(after.arrayTop.some((r) => r.idfb === "a" && r.DanhVong === "10"));
  const fame = after.arrayTop.map((r) => Number(r.DanhVong));
  assert.deepStrictEqual(fame, [...fame].sort((x, y) => y - x), "best first");
  const other = l.request("a", "SwichBxhDanhVong", { Toc: "Lua" });
  assert.strictEqual(other.status, "0");
  assert.ok(other.arrayTop.every((r) => r.idfb !== "a"));
  assert.ok(other.arrayTop.every((r) => typeof r.DanhVong === "string"));
  assert.strictEqual(l.request("a", "SwichBxhDanhVong", { Toc: "Gio" }).status, "1");
  assert.strictEqual(l.request("a", "Main"), null);
});
