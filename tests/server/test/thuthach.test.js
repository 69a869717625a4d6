"use strict";
// The trial arena's rented line-up, its run and the fight set-up.

const test = require("node:test");
const assert = require("node:assert");
const { ThuThach, SLOTS } = require("../lib/thuthach");

const ask = (t, method, data, account = "a") => t.request(account, `DauTruongThuThach/${method}`, data);

test("the screen, renting into the first empty slot and returning by slot", () => {
  const t = new ThuThach(() => ({}));
  const open = ask(t, "GetDataDauTruongThuThach");
  assert.strictEqual(open.status, "ok");
  assert.strictEqual(open.DoiHinhChuanBi.length, SLOTS);
  assert.ok(open.DoiHinhChuanBi.every((d) => d.id === ""));
  assert.strictEqual(open.data.data.skillchon, "");
  const first = open.RongCoTheSuDung[0].id;
  const second = open.RongCoTheSuDung[1].id;
  const one = ask(t, "ChonRongThuThach", { idrong: first, vitri: "0" });
  assert.deepStrictEqual([one.status, one.DoiHinhChuanBi[0].id, one.tonggiathue], ["ok", first, "100"]);
  assert.strictEqual(one.giachoimoi, "600");
  assert.strictEqual(ask(t, "ChonRongThuThach", { idrong: first, vitri: "0" }).status, "Rồng đã được thuê");
  assert.strictEqual(ask(t, "ChonRongThuThach", { idrong: second, vitri: "1" }).DoiHinhChuanBi[1].id, second);
  assert.strictEqual(ask(t, "TraRongThuThach", { idrong: second, vitri: "0" }).status, "Không có rồng ở ô này");
  const back = ask(t, "TraRongThuThach", { idrong: first, vitri: "0" });
  assert.deepStrictEqual([back.status, back.DoiHinhChuanBi[0].id, back.tonggiathue], ["ok", "", "150"]);
  assert.ok(!("giachoimoi" in back));
  assert.strictEqual(ask(t, "ChonRongThuThach", { idrong: "toString" }).status, "Không có rồng này");
  assert.strictEqual(ask(t, "GetDataDauTruongThuThach", undefined, "b").DoiHinhChuanBi[1].id, "", "per account");
  assert.strictEqual(t.request("a", "Main/XemShop", {}), null);
  assert.strictEqual(ask(t, "WinDauTruongThuThach").status, "Không có trận đấu nào", "a result without a fight");
});

test("confirming needs a dragon and a skill; the run then starts and sets up the fight", () => {
  const t = new ThuThach(() => ({}));
  assert.strictEqual(ask(t, "XemXacNhanDoiHinh").status, "Chưa thuê rồng");
  assert.strictEqual(ask(t, "BatDauDauTruongThuThach").status, "Chưa xác nhận đội hình");
  ask(t, "ChonRongThuThach", { idrong: "tt-dat", vitri: "2" });
  assert.strictEqual(ask(t, "XacNhanDoiHinhThuthach").status, "Chưa chọn kỹ năng");
  assert.strictEqual(ask(t, "ChonSkillThuThach", { nameskill: "Khac" }).status, "Không có kỹ năng này");
  assert.strictEqual(ask(t, "ChonSkillThuThach", { nameskill: "HungPhan" }).status, "ok");
  assert.strictEqual(ask(t, "XemXacNhanDoiHinh").yeucau, "Xác nhận đội hình với giá 700 vàng?");
  assert.deepStrictEqual(t.answer("a", "DanhDauTruongThuThach"), [], "no run, no fight");
  const run = ask(t, "XacNhanDoiHinhThuthach").data;
  assert.deepStrictEqual(run, {
    skillchon: "HungPhan",
    DoiHinh: [{ id: "tt-dat", sao: "5", nameobject: "RongDat" }],
    thanglientiep: "0", thualientiep: "0", luotdanh: "1",
  });
  assert.deepStrictEqual(ask(t, "GetDataDauTruongThuThach").data.data, run);
  assert.deepStrictEqual(t.answer("a", "DanhDauTruongThuThach"), [], "not started yet");
  assert.strictEqual(ask(t, "BatDauDauTruongThuThach").DoiHinhDoiThu.length, 5);
  const [push] = t.answer("a", "DanhDauTruongThuThach");
  assert.strictEqual(push.event, "LoiDai");
  assert.deepStrictEqual(push.data.danhthuthach.doihinh, [{ id: "tt-dat", nameobject: "RongDat", sao: 5, tienhoa: 1 }]);
  assert.strictEqual(push.data.danhthuthach.doihinhfriend.length, 3);
  // spawn records as the battle reads them: bare numbers
  for (const r of push.data.danhthuthach.doihinhfriend) {
    assert.strictEqual(typeof r.sao, "number", r.id);
    assert.strictEqual(typeof r.chisoget.tocchay, "number", r.id);
  }
  assert.deepStrictEqual([push.data.skillchon, push.data.skilldich], ["HungPhan", "SamLuc"]);
  assert.deepStrictEqual(t.answer("a", "DanhDauTruongThuThach"), [], "one fight per start");
  assert.strictEqual(t.answer("a", "DanhLoiDai"), null);
});

test("a fight's result moves the run once; three losses end it", () => {
  const t = new ThuThach(() => ({}));
  ask(t, "ChonRongThuThach", { idrong: "tt-dat", vitri: "0" });
  ask(t, "ChonSkillThuThach", { nameskill: "HungPhan" });
  ask(t, "XacNhanDoiHinhThuthach");
  const fight = (result) => {
    ask(t, "BatDauDauTruongThuThach");
    t.answer("a", "DanhDauTruongThuThach");
    return ask(t, result);
  };
  const won = fight("WinDauTruongThuThach");
  assert.deepStrictEqual([won.status, won.thongtin, won.data.thanglientiep], ["ok", "", "1"]);
  assert.strictEqual(ask(t, "WinDauTruongThuThach").status, "Không có trận đấu nào", "counted once");
  fight("ThuaDauTruongThuThach");
  fight("ThuaDauTruongThuThach");
  const last = fight("ThuaDauTruongThuThach");
  assert.match(last.thongtin, /thua 3 trận/);
  assert.deepStrictEqual([last.data.thanglientiep, last.data.thualientiep], ["0", "0"], "the run is over");
  assert.strictEqual(ask(t, "BatDauDauTruongThuThach").status, "Chưa xác nhận đội hình");
});

test("a closed arena answers thongbao", () => {
  const t = new ThuThach(() => ({ thuThach: { thongbao: "Đấu trường đang bảo trì" } }));
  assert.deepStrictEqual(ask(t, "GetDataDauTruongThuThach"), { status: "thongbao", thongbao: "Đấu trường đang bảo trì" });
});
