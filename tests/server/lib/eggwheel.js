"use strict";
// The hatchery upgrade and the egg wheel per account, in memory. The
// hatchery starts at level 0; "Main"/"xemGiaNangCapNhaApTrung" prices the
// upgrade of the level asked, the emit "NangCapNhaApTrung" (the purchase
// record as JSON text) raises the level by one when its "cap" is the
// current level and answers with the building push "upcongtrinhthanhcong"
// / "nhaaptrung". "Main"/"xemTrungRong" lists the wheel's reels of an egg;
// the emit "QuayRong" with the egg name answers with the "Info" push
// "rongquayra": reel r wins entry (spin + r) of its list, reel 2 of an egg
// wins nothing ("null"). The outcome is fixed so that tests can predict it.

const { purchaseRecord } = require("./islands");
const MAX_LEVEL = 14;
const LEVEL_NEEDED = (cap) => String(cap + 1);  // player level to upgrade level cap

const REELS = {
  OQuay0: [
    { name: "RongLua", tienhoa: 0, sao: "3" },
    { name: "RongDat", tienhoa: 0, sao: "4" },
    { name: "RongGio", tienhoa: 1, sao: "5" },
  ],
  OQuay1: [
    { name: "RongBang", tienhoa: 0, sao: "2" },
    { name: "RongLua", tienhoa: 1, sao: "6" },
  ],
  OQuay2: [{ name: "RongDat", tienhoa: 2, sao: "7" }],
};

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

class EggWheel {
  constructor() {
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) this.states.set(account, { level: 0, spins: 0, dragons: 0 });
    return this.states.get(account);
  }

  // Request road answers, or null for a request of someone else.
  request(account, name, data) {
    const d = data || {};
    if (name === "Main/xemGiaNangCapNhaApTrung") {
      const cap = /^[0-9]{1,2}$/.test(text(d.cap)) ? Number(d.cap) : -1;
      if (cap < 0 || cap >= MAX_LEVEL) return { status: "1", message: "Nhà ấp đã đạt cấp tối đa" };
      return { status: "0", message: "", data: {
        levelhientai: "Cấp " + cap, leveltieptheo: "Cấp " + (cap + 1),
        chiso1: "Ấp " + (cap + 1) + " trứng", chiso2: "Ấp " + (cap + 2) + " trứng",
        tilethanhcongvang: String(Math.max(10, 90 - 5 * cap)), tilethanhcongkimcuong: "100",
        levelnang: LEVEL_NEEDED(cap), giavang: String(1000 * (cap + 1)), giakimcuong: String(5 * (cap + 1)),
      } };
    }
    if (name === "Main/xemTrungRong") {
      if (!text(d.nametrung).startsWith("Trung")) return { status: "1", message: "Không phải trứng rồng" };
      return { status: "0", message: "", data: REELS };
    }
    return null;
  }

  // Pushes answering an emit, or null for an emit of someone else.
  answer(account, event, arg) {
    const s = this.state(account);
    switch (event) {
      case "NangCapNhaApTrung": {
        const rec = purchaseRecord(arg);
        const ok = rec && rec.name === "NhaApTrung" && rec.cap === s.level && s.level < MAX_LEVEL &&
          (rec.tienmua === "vang" || rec.tienmua === "kimcuong");
        if (ok) s.level += 1;
        return [{ event: "upcongtrinhthanhcong", data: { nhaaptrung: {
          trangthai: ok ? "thành công" : "Nâng cấp không hợp lệ" } } }];
      }
      case "QuayRong": {
        if (!text(arg).startsWith("Trung")) return [];
        const spin = s.spins++;
        const won = ["OQuay0", "OQuay1"].map((key) => {
          const list = REELS[key];
          const e = list[spin % list.length];
          s.dragons += 1;
          return {
            id: "quay" + s.dragons, nameitem: e.name + "-Hiem", nameobject: e.name, sao: e.sao,
            maxexp: "100", tienhoa: String(e.tienhoa), timedoi: "0", namerong: "Rồng " + e.name.slice(4),
            ngoc: [],
          };
        });
        return [{ event: "Info", data: { rongquayra: [...won, "null"] } }];
      }
      default:
        return null;
    }
  }
}

module.exports = { EggWheel, REELS, MAX_LEVEL };
