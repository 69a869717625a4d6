"use strict";
// The dragon-ball event of 2023 (class "EventRongThan2023") per account in
// memory: the event items, the capsules, the claw-machine draws and the draw
// milestones. The check-in and the shard exchange of the class stay with
// events.js; this area answers, after it:
//   EventRongThan2023/GetData: the opening answer {data: {allItem, allCapsule,
//     quatichluy, solanquay, CapsuleChon, quatichluyGd2, solanQuaAi,
//     OGiaoDien2, nhannro4sao}, YeuCau}.
//   EventRongThan2023/QuayMayMan {solanquay "1" | "10"}: spends that many
//     draw coins ("XuQuay"); the prizes "allqua" (the first with "nameobj",
//     the claw machine's slot key), the counters, the milestones, the total
//     and the next requirement.
//   EventRongThan2023/NhanQuaTichLuy {vitri}: a reached milestone
//     ("duocnhan") pays its draw coins once.
// Milestone i needs 50 × (i + 1) draws. The prizes follow the draw total
// (no chance in the demo), so a walk sees the same prizes every time.

const { text } = require("./util");

const CLASS = "EventRongThan2023";
const METHODS = ["GetData", "QuayMayMan", "NhanQuaTichLuy"];
const MILESTONES = 8;
const STEP = 50;
// The claw machine's slots, in the order the prizes come round.
const PRIZES = [
  { nameobj: "NgocRong1Sao", loaiitem: "ItemEvent", nameitem: "NgocRong1Sao", soluong: 1, tuchat: "sieuhiem" },
  { nameobj: "XuQuay", loaiitem: "ItemEvent", nameitem: "XuQuay", soluong: 2, tuchat: "thuong" },
  { nameobj: "Vang", loaiitem: "Item", nameitem: "Vang", soluong: 10000, tuchat: "thuong" },
  { nameobj: "NgocRong2Sao", loaiitem: "ItemEvent", nameitem: "NgocRong2Sao", soluong: 1, tuchat: "sieuhiem" },
  { nameobj: "KimCuong", loaiitem: "Item", nameitem: "KimCuong", soluong: 5, tuchat: "hiem" },
  { nameobj: "ThucAn", loaiitem: "Item", nameitem: "ThucAn", soluong: 20, tuchat: "thuong" },
  { nameobj: "NgocRong7Sao", loaiitem: "ItemEvent", nameitem: "NgocRong7Sao", soluong: 1, tuchat: "sieuhiem" },
  { nameobj: "NgocRong4Sao", loaiitem: "ItemEvent", nameitem: "NgocRong4Sao", soluong: 1, tuchat: "sieuhiem" },
];

const DEFAULTS = {
  items: { NgocRong1Sao: 1, NgocRong2Sao: 0, NgocRong3Sao: 1, NgocRong4Sao: 0, NgocRong5Sao: 0, NgocRong6Sao: 1,
    NgocRong7Sao: 0, XuQuay: 30 },
  capsules: [
    { mau: "Lam", nameitem: "Vang", namecapsule: "CapsuleLam1", soitem: 2 },
    { mau: "Tim", nameitem: "RongLua", namecapsule: "CapsuleTim1", soitem: 1 },
    { mau: "Vang", nameitem: "BuiRong", namecapsule: "CapsuleVang1", soitem: 1 },
  ],
  solanquay: 49, // one draw short of the first milestone
  claimed: [],
};

// "1" or "10" as written by the draw buttons, else null.
function drawCount(data) {
  const t = text(data.solanquay);
  return t === "1" || t === "10" ? Number(t) : null;
}

function shown(n) {
  return n >= 1000 ? `${n / 1000}K` : String(n);
}

class RongThan {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      const s = structuredClone({ ...DEFAULTS, ...(this.data().rongThan2023 || {}) });
      s.claimed = new Set(s.claimed);
      this.states.set(account, s);
    }
    return this.states.get(account);
  }

  milestones(s) {
    return Array.from({ length: MILESTONES }, (_, i) =>
      (s.claimed.has(i) ? "danhan" : s.solanquay >= STEP * (i + 1) ? "duocnhan" : "chuaduocnhan"));
  }

  static yeuCau() {
    return { yeucauX1: { name: "XuQuay", soluong: "1" }, yeucauX10: { name: "XuQuay", soluong: "10" } };
  }

  // An answer when `name` is one of this event's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    if (cls !== CLASS || !METHODS.includes(method)) return null;
    const d = data && typeof data === "object" ? data : {};
    const s = this.state(account);
    switch (method) {
      case "GetData":
        return { status: "0", message: "", YeuCau: RongThan.yeuCau(), data: {
          allItem: { ...s.items },
          allCapsule: s.capsules.map((c) => ({ ...c })),
          quatichluy: this.milestones(s),
          solanquay: String(s.solanquay),
          CapsuleChon: { mau: "", nameitem: "", namecapsule: "" },
          quatichluyGd2: [],
          solanQuaAi: "0",
          OGiaoDien2: [],
          nhannro4sao: "",
        } };
      case "QuayMayMan": {
        const n = drawCount(d);
        if (n === null) return { status: "2", message: "Số lượt quay không hợp lệ" };
        if ((s.items.XuQuay || 0) < n) return { status: "2", message: "Không đủ Xu Quay" };
        s.items.XuQuay -= n;
        const allqua = [];
        for (let k = 0; k < n; k++) {
          const p = PRIZES[(s.solanquay + k) % PRIZES.length];
          if (p.loaiitem === "ItemEvent") s.items[p.nameitem] = (s.items[p.nameitem] || 0) + p.soluong;
          const entry = { loaiitem: p.loaiitem, nameitem: p.nameitem, txtsoluong: shown(p.soluong), tuchat: p.tuchat };
          allqua.push(k === 0 ? { ...entry, nameobj: p.nameobj } : entry);
        }
        s.solanquay += n;
        return { status: "0", message: "", allqua, allItem: { ...s.items }, quatichluy: this.milestones(s),
          solanquay: String(s.solanquay), YeuCau: RongThan.yeuCau() };
      }
      default: { // NhanQuaTichLuy
        const t = text(d.vitri);
        const vitri = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
        if (vitri < 0 || vitri >= MILESTONES || this.milestones(s)[vitri] !== "duocnhan") {
          return { status: "2", message: "Chưa thể nhận mốc này" };
        }
        s.claimed.add(vitri);
        const coins = 2 * (vitri + 1);
        s.items.XuQuay += coins;
        return { status: "0", message: "", nameitem: "XuQuay", soluong: String(s.items.XuQuay), vitri: String(vitri),
          info: `Nhận được ${coins} Xu Quay` };
      }
    }
  }
}

module.exports = { RongThan, PRIZES, STEP };
