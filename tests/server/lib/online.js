"use strict";
// The online arena ("DauTruongOnline"), in memory: rooms of two places,
// invitations between connected players, matchmaking, the fight set-up to
// both phones, the relay of the mirror messages and the fight's end.
//
// Road (class "DauTruongOnline"):
//   CreateRoomDauTruong {kq}   a room with the player in place 0 (kept when
//                              it has one): {"status":"0"}
//   GetFriendOnline            the other connected players:
//                              {"status":"0","friendonline":[{idfb,name}]}
//   MoiBanDanh {taikhoanban}   "<account>+<name>": "Friend" {"moidanhdautruong":
//                              {thongbao,id}} to that player when connected
//   VaoRoomDauTruong {id}      takes place 1 of room id; "Friend"
//                              {"RoomDauTruong":[place 0, place 1]} to both
//   VaoDanhOnline              the room's two players fight; a player alone
//                              waits ("3") for the next one that asks ("ok")
//   HuyGhep                    leaves the waiting line: {"status":"0"}
//   ThoatRoomDauTruong         leaves the room ("Friend" {"ThoatRoom": place}
//                              to the other player): {"status":"0"}
// A fight: "DauTruongOnline" {"LoadTeam": {...}} to both phones, the first
// one to ask being the updater ("updateData" "true", the other "False");
// `spawnDelayMs` later each player's cards (the scenario's "onlineLineUp":
// one set-up for both places or a list of two, one a place, else its
// "DoiHinhDanh" line-up; ids "p1"/"p2" + the card's id) spawn: "VienChinh"
// {"xanhtrieuhoi"} on the owner's phone and {"dotrieuhoi"} on the other.
// Every "UpdateDra" of either phone goes back to both as "DauTruongOnline"
// {"UpdateDra": message}, but for a team skill ({"hieuungskill", "team"}):
// its caster has already run it, so only the other phone gets it (relayed
// back, the caster would run it twice and, as the updater, report its
// damage twice). The towers are counted from the relayed
// {"truhptru","team"} messages like the client's (three bars of 10000,
// damage beyond a bar is lost); when one falls both get "KetQua"
// {"KetQua": "Win" or "Thua", "info"}. Display names are the account ids.
// In a fight, "useskill" <name>+<i> (a team-skill button) is answered with
// "updateMoney" {"useskill": {...}} for a skill of the fight's set-up while
// the player's rage (150 at the start, 30 a skill) holds its cost; a
// line-up with a black dragon ("RongHacLong") also has its card draw
// "DienKienTuThan" (level 1).

const { useSkill, START_RAGE } = require("./battle");

const BAR = 10000;
const DEFAULT_STATS = {
  hp: 2000, sucdanh: 500, hutmau: 0, netranh: 0, tilechimang: 0, giapso: 0, giapphantram: 0, xuyengiap: 0,
};

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

class Online {
  // emit(account, event, data): sends a push to the account's channels.
  // online(): the accounts with an open channel. lineUp(): the set-up
  // {doihinh, skill}. options: {spawnDelayMs}.
  constructor(emit, online, lineUp, options = {}) {
    this.focus = new Map(); // account -> whether its phone has focus
    this.emit = emit;
    this.online = online;
    this.lineUp = lineUp;
    this.spawnDelayMs = options.spawnDelayMs ?? 5000;
    this.rooms = new Map(); // room id -> {id, places: [account, account|null]}
    this.roomOf = new Map(); // account -> room id
    this.waiting = []; // accounts looking for an opponent, oldest first
    this.fightOf = new Map(); // account -> fight
    this.nextRoom = 1;
    this.timers = new Set();
  }

  // The answer of a road request, or null when it is not this class's.
  request(account, name, data) {
    const [cls, method] = name.split("/");
    if (cls !== "DauTruongOnline") return null;
    const q = data || {};
    switch (method) {
      case "CreateRoomDauTruong":
        if (!this.roomOf.has(account)) {
          const id = `room-${this.nextRoom++}`;
          this.rooms.set(id, { id, places: [account, null] });
          this.roomOf.set(account, id);
        }
        return { status: "0", message: "" };
      case "GetFriendOnline":
        return {
          status: "0",
          message: "",
          friendonline: this.online().filter((a) => a !== account).map((a) => ({ idfb: a, name: a })),
        };
      case "MoiBanDanh": {
        const who = text(q.taikhoanban).split("+")[0];
        const room = this.roomOf.get(account);
        if (!room || !this.online().includes(who)) return { status: "1", message: "Người chơi không online" };
        this.emit(who, "Friend", { moidanhdautruong: { thongbao: `${account} mời bạn vào phòng`, id: room } });
        return { status: "0", message: "Đã gửi lời mời" };
      }
      case "VaoRoomDauTruong": {
        const room = this.rooms.get(text(q.id));
        if (!room || room.places[1] !== null) return { status: "1", message: "" };
        this.leaveRoom(account);
        room.places[1] = account;
        this.roomOf.set(account, room.id);
        const entries = room.places.map((a) => ({ idfb: a, tenhienthi: a }));
        for (const a of room.places) this.emit(a, "Friend", { RoomDauTruong: entries });
        return { status: "0", message: "" };
      }
      case "VaoDanhOnline": {
        if (this.fightOf.has(account)) return { status: "1", message: "" };
        const room = this.rooms.get(this.roomOf.get(account));
        if (room && room.places[0] && room.places[1]) {
          this.start(room.places[0], room.places[1]);
          return { status: "ok", message: "" };
        }
        const other = this.waiting.find((a) => a !== account);
        if (other) {
          this.waiting = this.waiting.filter((a) => a !== other && a !== account);
          this.start(other, account);
          return { status: "ok", message: "" };
        }
        if (!this.waiting.includes(account)) this.waiting.push(account);
        return { status: "3", message: "" };
      }
      case "HuyGhep":
        this.waiting = this.waiting.filter((a) => a !== account);
        return { status: "0", message: "" };
      case "ThoatRoomDauTruong":
        this.leaveRoom(account);
        return { status: "0", message: "" };
      default:
        return { status: "1", message: "" };
    }
  }

  leaveRoom(account) {
    const room = this.rooms.get(this.roomOf.get(account));
    this.roomOf.delete(account);
    if (!room) return;
    const place = room.places.indexOf(account);
    room.places[place] = null;
    const other = room.places[1 - place];
    if (other) {
      this.emit(other, "Friend", { ThoatRoom: String(place) });
      if (place === 0) {
        room.places = [other, null];
      }
    } else {
      this.rooms.delete(room.id);
    }
  }

  // A fight of p1 (the updater) and p2.
  start(p1, p2) {
    const given = this.lineUp() || { doihinh: [], skill: [] };
    const sides = Array.isArray(given) ? [given[0] || {}, given[1] || given[0] || {}] : [given, given];
    const fight = {
      players: [p1, p2],
      towers: new Map([[p1, [BAR, BAR, BAR, 2]], [p2, [BAR, BAR, BAR, 2]]]),
      rage: new Map([[p1, { rage: START_RAGE }], [p2, { rage: START_RAGE }]]),
      // a black dragon adds its card-draw button to the player's skills
      skills: sides.map((setUp) => (setUp.skill || []).concat(
        (setUp.doihinh || []).some((c) => c && c.nameobject === "RongHacLong")
          ? [{ nameskill: "DienKienTuThan", level: "1" }] : [])),
      over: false,
    };
    for (const [i, me] of fight.players.entries()) {
      const other = fight.players[1 - i];
      const setUp = sides[i];
      this.fightOf.set(me, fight);
      this.emit(me, "DauTruongOnline", {
        LoadTeam: {
          skill: setUp.skill || [],
          doihinh: (setUp.doihinh || []).map((c) => ({ ...c, id: `p${i + 1}${c.id}` })),
          updateData: i === 0 ? "true" : "False",
          id2: other,
          nameid2: other,
        },
      });
    }
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      if (fight.over) return;
      for (const [i, owner] of fight.players.entries()) {
        for (const card of sides[i].doihinh || []) {
          const unit = {
            id: `p${i + 1}${card.id}`, nameobject: card.nameobject, sao: card.sao,
            chiso: { ...DEFAULT_STATS, ...(card.chiso || {}) },
            chisoget: { tocchay: "2", tamdanhxa: "3", ...(card.chisoget || {}) },
          };
          for (const to of fight.players) {
            this.emit(to, "VienChinh", to === owner ? { xanhtrieuhoi: unit } : { dotrieuhoi: unit });
          }
        }
      }
    }, this.spawnDelayMs);
    this.timers.add(timer);
  }

  // The pushes answering a channel emit (sent here), or null.
  answer(account, event, arg) {
    // "FocusGame" "True"/"False": the phone gained or lost focus in a fight; noted only.
    if (event === "FocusGame") {
      this.focus.set(account, arg === "True");
      return [];
    }
    if (event === "useskill") {
      const fight = this.fightOf.get(account);
      return fight ? useSkill(fight.skills[fight.players.indexOf(account)], fight.rage.get(account), arg) : null;
    }
    if (event !== "UpdateDra") return null;
    const fight = this.fightOf.get(account);
    if (!fight || fight.over || !arg || typeof arg !== "object") return [];
    const skill = arg.hieuungskill !== undefined && arg.team !== undefined;
    for (const to of fight.players) {
      if (!(skill && to === account)) this.emit(to, "DauTruongOnline", { UpdateDra: arg });
    }
    const owner = text(arg.team);
    const damage = Number(arg.truhptru);
    if (arg.truhptru !== undefined && fight.towers.has(owner) && Number.isFinite(damage) && damage >= 0) {
      const t = fight.towers.get(owner);
      const bar = t[3];
      t[bar] -= damage;
      if (t[bar] <= 0) {
        if (bar > 0) t[3] = bar - 1;
        else this.end(fight, owner);
      }
    }
    return [];
  }

  end(fight, loser) {
    fight.over = true;
    for (const p of fight.players) {
      this.fightOf.delete(p);
      const win = p !== loser;
      this.emit(p, "DauTruongOnline", {
        KetQua: { KetQua: win ? "Win" : "Thua", info: win ? "Bạn đã chiến thắng" : "Bạn đã thua" },
      });
    }
  }

  close() {
    for (const t of this.timers) clearTimeout(t);
    this.timers.clear();
  }
}

module.exports = { Online };
