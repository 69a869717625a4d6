"use strict";
// The red side of a battle, per map and mode: the emit "DoiHinhDanh"
// "<map>/<mode>" is answered with the player's set-up (the scenario's
// "DoiHinhDanh" pushes with "doihinh", and its scripted blue summons) and
// then the map's own red fighters on "VienChinh" {"dotrieuhoi": record}:
//
//   PhoBan1/VienChinh    two forest monsters
//   PhoBan2, PhoBan3     monsters and the level's boss, stronger on the deeper level
//   BossTG/BossTG        the world boss, with the HP the world boss has left
//   BossLanSu/LanSu      no red spawn: the lion-dance screen places its boss itself
//   BossHalloween/Halloween  the Halloween stage boss (BossHnew), weak enough for the demo's line-up
//   BossXucTu/XucTu  no red spawn: the screen that starts a tentacle battle places the unit itself
//   HalloweenAi1..5  the earlier Halloween stages: one monster each, of the stage's number of stars
//
// A scenario whose "DoiHinhDanh" pushes spawn red fighters of their own
// ("dotrieuhoi") keeps them, on every map; so does another map.

const STATS = { hp: 2000, sucdanh: 500, hutmau: 0, netranh: 0, tilechimang: 0, giapso: 0, giapphantram: 0, xuyengiap: 0 };
const MOVES = { tocchay: "2", tamdanhxa: "3" };
const FIRST_SPAWN_MS = 5000; // after the 3-2-1 count of the set-up
const SPAWN_EVERY_MS = 3000;

// map -> [{nameobject, sao, hp, sucdanh}] in spawn order
const RED = {
  PhoBan1: [
    { nameobject: "QuaiVienChinhNew", sao: 1, hp: 1000, sucdanh: 100 },
    { nameobject: "QuaiVienChinhNew", sao: 1, hp: 1000, sucdanh: 100 },
  ],
  PhoBan2: [
    { nameobject: "QuaiVienChinhNew", sao: 2, hp: 1500, sucdanh: 200 },
    { nameobject: "BossHnew", sao: 3, hp: 5000, sucdanh: 300 },
  ],
  PhoBan3: [
    { nameobject: "QuaiVienChinhNew", sao: 3, hp: 2000, sucdanh: 300 },
    { nameobject: "QuaiVienChinhNew", sao: 3, hp: 2000, sucdanh: 300 },
    { nameobject: "BossHnew", sao: 5, hp: 9000, sucdanh: 450 },
  ],
  BossLanSu: [],
  BossHalloween: [{ nameobject: "BossHnew", sao: 1, hp: 1000, sucdanh: 100 }],
  // the earlier Halloween screen's five stages
  ...Object.fromEntries([1, 2, 3, 4, 5].map((n) => [`HalloweenAi${n}`, [{ nameobject: "QuaiVienChinhNew", sao: n, hp: 800 + 200 * n, sucdanh: 100 }]])),
  BossXucTu: [],
};

function text(v) {
  return typeof v === "string" ? v : "";
}

class LineUps {
  // bossHp(): the world boss's HP left.
  constructor(bossHp = () => 1000000) {
    this.bossHp = bossHp;
  }

  // The red fighters of a map, or null for a map of the scenario's own.
  red(map) {
    if (map === "BossTG") {
      return [{ nameobject: "BossTGAttack", sao: 10, hp: this.bossHp(), sucdanh: 800 }];
    }
    return Object.prototype.hasOwnProperty.call(RED, map) ? RED[map] : null;
  }

  // The pushes answering "DoiHinhDanh", or null when the scenario answers it.
  answer(scenarioData, event, arg) {
    if (event !== "DoiHinhDanh") return null;
    const map = text(arg).split("/")[0];
    const red = this.red(map);
    const own = ((scenarioData.pushes || {}).DoiHinhDanh || []).filter((p) => p && p.data);
    if (!red || own.some((p) => "dotrieuhoi" in p.data)) return null;
    const scripted = own.map((p) => ({ event: p.event, data: structuredClone(p.data), delayMs: p.delayMs }));
    const spawns = red.map((r, i) => ({
      event: "VienChinh",
      delayMs: FIRST_SPAWN_MS + i * SPAWN_EVERY_MS,
      data: { dotrieuhoi: {
        id: `do-${map}-${i + 1}`, nameobject: r.nameobject, sao: r.sao,
        chiso: { ...STATS, hp: r.hp, sucdanh: r.sucdanh }, chisoget: { ...MOVES },
      } },
    }));
    return [...scripted, ...spawns];
  }
}

module.exports = { LineUps, RED };
