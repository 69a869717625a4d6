"use strict";
// The world boss shared by every player of the server, in memory: its hit
// points, the zones of its lobby, who stands in which zone, their damage and
// the two buffs each player bought. Road requests of class "BossTheGioi"
// (success is "ok"; a refusal carries its reason as the "status" text):
//   "XemBoss"                  enters the first zone (or the player's) -> the lobby answer
//   "VaoKhuVuc" {"khu"}        moves to zone "khu" (0-based) -> the lobby answer
//   "XemKhuVuc"                "allkhu": [{namekhu, trangthaikhu, dangoday}]
//   "GetTopBossTG" {top, trang} "trang" "0": the first 10 by damage; else page
//                              "trang" (1-based) of six, with "dungsitienphong"
//   "ChatbossTG" {"noidung"}   pushes "usersChat" {message} to the zone
//   "XemBuffchisoboss" {chiso} the offer "info" of "buffdame" / "buffxuyengiap"
//   "MuaBuffchisoboss" {chiso} buys it once
//   "DanhBossTG"               the fight's start: the buffs held ("0" = none)
// Emits: "DanhBossTG" <amount> lowers the boss's hit points and pushes
// "UpdateHpBoss" {hp: text, maxhp} to every player of the lobby, and
// "BossDie" {nguoitieudietboss} when they reach 0; "outbosstg" leaves the
// lobby. Entering, moving and leaving push "usersOn" (the player record)
// and "usersOut" {id} to the others of the zone.

const ZONES = ["Khu 1", "Khu 2", "Khu 3"];
const FULL_ZONE = 2; // from this many players a zone shows "do"
const BOSS = { name: "BossTGAttack", anim: "Idlle", maxhp: 1000000, BG: "BanDemBG", minutes: 30 };
const BUFFS = {
  buffdame: "Mua tăng sát thương trận đánh boss với giá 20 kim cương?",
  buffxuyengiap: "Mua xuyên giáp trận đánh boss với giá 20 kim cương?",
};
const PAGE = 6;
const SHORT_TOP = 10;

function buff(name) {
  return Object.prototype.hasOwnProperty.call(BUFFS, name) ? BUFFS[name] : null;
}

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

class BossTheGioi {
  // send(account, event, data): delivers a push to that account's channel.
  constructor(send) {
    this.send = send || (() => {});
    this.reset();
  }

  reset() {
    this.hp = BOSS.maxhp;
    this.killer = "";
    this.players = new Map(); // account -> {zone, x, y, kind, damage, buffs, inLobby}
  }

  player(account) {
    if (!this.players.has(account)) {
      this.players.set(account, {
        zone: 0, x: 0, y: 0, kind: "RongCay", damage: 0, buffs: new Set(), inLobby: false, idobject: `obj-${account}`,
      });
    }
    return this.players.get(account);
  }

  record(account) {
    const p = this.player(account);
    return {
      id: account, tenhienthi: account, toc: "Lua", chientuong: { name: p.kind }, x: String(p.x), y: String(p.y),
    };
  }

  inZone(zone) {
    return [...this.players.entries()].filter(([, p]) => p.inLobby && p.zone === zone).map(([a]) => a);
  }

  toOthers(account, zone, event, data) {
    for (const other of this.inZone(zone)) if (other !== account) this.send(other, event, data);
  }

  place(account, zone) {
    const p = this.player(account);
    if (p.inLobby) this.toOthers(account, p.zone, "usersOut", { id: account });
    const slot = this.inZone(zone).filter((a) => a !== account).length;
    p.zone = zone;
    p.x = 2 + (slot % 4) * 1.5;
    p.y = -1 - Math.floor(slot / 4);
    p.inLobby = true;
    this.toOthers(account, zone, "usersOn", this.record(account));
  }

  lobby(account) {
    const p = this.player(account);
    return {
      status: "ok",
      nameboss: BOSS.name,
      animBoss: BOSS.anim,
      hp: String(this.hp),
      maxhp: String(BOSS.maxhp),
      users: { all: this.inZone(p.zone).map((a) => this.record(a)), my: this.record(account) },
      nguoitieudietboss: this.killer,
      namekhuvuc: ZONES[p.zone],
      timemoboss: String(BOSS.minutes),
      BG: BOSS.BG,
      tongsatthuong: String(p.damage),
    };
  }

  entry(account) {
    const p = this.player(account);
    return { idobject: p.idobject, idfb: account, Name: account, tongsatthuong: String(p.damage) };
  }

  ranking() {
    return [...this.players.keys()].filter((a) => this.player(a).damage > 0)
      .sort((a, b) => this.player(b).damage - this.player(a).damage).map((a) => this.entry(a));
  }

  top(data) {
    const all = this.ranking();
    const page = parseInt(text(data && data.trang), 10) || 0;
    if (page <= 0) return { status: "ok", alltop: all.slice(0, SHORT_TOP) };
    const killer = this.killer && this.players.has(this.killer) ? this.entry(this.killer)
      : { idobject: "", idfb: "", Name: "", tongsatthuong: "0" };
    return { status: "ok", alltop: all.slice((page - 1) * PAGE, page * PAGE), dungsitienphong: killer };
  }

  // The answer of one road request, or null when it is not this class's.
  request(account, name, data) {
    const [cls, method] = name.split("/");
    if (cls !== "BossTheGioi") return null;
    const p = this.player(account);
    const d = data && typeof data === "object" ? data : {};
    switch (method) {
      case "XemBoss":
        this.place(account, p.inLobby ? p.zone : 0);
        return this.lobby(account);
      case "VaoKhuVuc": {
        const khu = parseInt(text(d.khu), 10);
        if (!(khu >= 0 && khu < ZONES.length)) return { status: "Khu vực không tồn tại" };
        this.place(account, khu);
        return this.lobby(account);
      }
      case "XemKhuVuc":
        return {
          status: "ok",
          allkhu: ZONES.map((namekhu, i) => ({
            namekhu,
            trangthaikhu: this.inZone(i).length >= FULL_ZONE ? "do" : "vang",
            dangoday: p.inLobby && p.zone === i ? "1" : "",
          })),
        };
      case "GetTopBossTG":
        return this.top(d);
      case "ChatbossTG": {
        const said = text(d.noidung).trim();
        if (!said) return { status: "Tin nhắn trống" };
        for (const other of this.inZone(p.zone)) this.send(other, "usersChat", { message: `${account}: ${said}` });
        return { status: "ok" };
      }
      case "XemBuffchisoboss": {
        const info = buff(text(d.chiso));
        return info ? { status: "ok", info } : { status: "Chỉ số không tồn tại" };
      }
      case "MuaBuffchisoboss": {
        const chiso = text(d.chiso);
        if (!buff(chiso)) return { status: "Chỉ số không tồn tại" };
        if (p.buffs.has(chiso)) return { status: "Bạn đã mua chỉ số này" };
        p.buffs.add(chiso);
        return { status: "Mua thành công" };
      }
      case "XemDameBossTG":
        // The summary after a fight: who brought the boss down and the account's damage.
        return { status: "ok", nguoitieudietboss: this.killer,
          thongtin: `Bạn đã gây ${Math.round(p.damage)} sát thương cho Boss Thế Giới` };
      case "DanhBossTG":
        if (this.hp <= 0) return { status: "Boss đã bị tiêu diệt" };
        return {
          status: "ok",
          buffdame: p.buffs.has("buffdame") ? "1" : "0",
          buffxuyengiap: p.buffs.has("buffxuyengiap") ? "1" : "0",
        };
      default:
        return null;
    }
  }

  everyone(event, data) {
    for (const [a, p] of this.players) if (p.inLobby) this.send(a, event, data);
  }

  // Handles one emit; true when it was this lobby's.
  answer(account, event, arg) {
    if (event === "DanhBossTG") {
      const amount = Number.parseFloat(text(arg));
      if (!(amount > 0) || this.hp <= 0) return true;
      const p = this.player(account);
      p.damage += amount;
      this.hp = Math.max(0, this.hp - amount);
      this.everyone("UpdateHpBoss", { hp: String(this.hp), maxhp: BOSS.maxhp });
      if (this.hp === 0) {
        this.killer = account;
        this.everyone("BossDie", { nguoitieudietboss: account });
      }
      return true;
    }
    if (event === "outbosstg") {
      const p = this.players.get(account);
      if (p && p.inLobby) {
        this.toOthers(account, p.zone, "usersOut", { id: account });
        p.inLobby = false;
      }
      return true;
    }
    return false;
  }
}

module.exports = { BossTheGioi, BOSS, ZONES, BUFFS };
