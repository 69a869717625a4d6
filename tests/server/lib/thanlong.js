"use strict";
// The divine dragons of island 2 per account ("Be" + name in "BGDao2"): their
// level, hunger and the upgrade paid in diamonds and an item.
//
//   "Main"/"XemNangCapThanLong" {name} -> the upgrade view {levelhientai, leveltieptheo,
//       chiso1, chiso2, giakimcuong, tilethanhcong, soitemyeucau, itemyeucau}
//   "Main"/"NangCapThanLong" {name}    -> {"status":"ok"} and one level more, the price paid once;
//       else the refusal as the status ("Không đủ kim cương", "Thần long đã đạt cấp tối đa", ...)
//   "Main"/"XemChiSoThanLong" {name}   -> {"status":"0","thongtin": text}
//   "Main"/"ThanLongBuSua" {name}      -> {"status":"ok"} once the dragon is hungry, else the refusal
// Every divine dragon starts at level 1 and hungry; the account holds 1000 diamonds.

const { text } = require("./util");

const MAX_LEVEL = 10;
const START_DIAMONDS = 1000;

class ThanLong {
  constructor() {
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) this.states.set(account, { diamonds: START_DIAMONDS, dragons: new Map() });
    return this.states.get(account);
  }

  dragon(account, name) {
    const s = this.state(account);
    if (!s.dragons.has(name)) s.dragons.set(name, { level: 1, hungry: true });
    return s.dragons.get(name);
  }

  static price(level) {
    return 50 * level;
  }

  request(account, name, data) {
    if (!name.startsWith("Main/") || !/ThanLong/.test(name)) return null;
    const d = data && typeof data === "object" ? data : {};
    const dragonName = text(d.name);
    if (!/^[A-Za-z0-9_]{1,40}$/.test(dragonName)) return { status: "Thần long không hợp lệ" };
    const s = this.state(account);
    const dr = this.dragon(account, dragonName);
    const stat = (level) => `Sản xuất ${20 * level} kim cương mỗi ngày`;
    switch (name) {
      case "Main/XemNangCapThanLong":
        return { status: "0", levelhientai: `Cấp ${dr.level}`, leveltieptheo: `Cấp ${Math.min(dr.level + 1, MAX_LEVEL)}`,
          chiso1: stat(dr.level), chiso2: stat(Math.min(dr.level + 1, MAX_LEVEL)),
          giakimcuong: String(ThanLong.price(dr.level)), tilethanhcong: "100", soitemyeucau: "1", itemyeucau: "HuyenTinh" };
      case "Main/NangCapThanLong": {
        if (dr.level >= MAX_LEVEL) return { status: "Thần long đã đạt cấp tối đa" };
        const price = ThanLong.price(dr.level);
        if (s.diamonds < price) return { status: "Không đủ kim cương" };
        s.diamonds -= price;
        dr.level += 1;
        return { status: "ok", level: String(dr.level) };
      }
      case "Main/XemChiSoThanLong":
        return { status: "0", thongtin: `${dragonName} cấp ${dr.level}: ${stat(dr.level)}` };
      case "Main/ThanLongBuSua":
        if (!dr.hungry) return { status: "Thần long chưa đói" };
        dr.hungry = false;
        return { status: "ok" };
      default:
        return null;
    }
  }
}

module.exports = { ThanLong, MAX_LEVEL };
