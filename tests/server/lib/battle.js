"use strict";
// A running battle per account, in memory: the cards of the line-up the
// scenario's "DoiHinhDanh" set-up sent, which of them died and the rage.
// Answers the emits of the battle screen:
//   "trieuhoirong" <id>      "VienChinh" {"xanhtrieuhoi": unit} for a card of
//                            the set-up; a card reported dead is revived for
//                            stars x 2.5 HuyenTinh (halves to even), sent as
//                            "truhuyentinh". Unknown ids and "suphu" get nothing.
//   "rongdie" <id>           marks the card dead (no answer)
//   "useskill" <name>+<i>    "updateMoney" {"useskill": {...}} for a skill of
//                            the set-up while the rage holds its cost
//   "MuaNoKhi"               "updateMoney" {"updateNoKhi": rage} (+50, at most 150)
// "DoiHinhDanh" and the peacock duel's ask ("soloKhongTuoc" "danh+") start a
// new battle.

const START_RAGE = 150;
const SKILL_RAGE = 30;
const BOUGHT_RAGE = 50;
const DEFAULT_STATS = {
  hp: 2000, sucdanh: 500, hutmau: 0, netranh: 0, tilechimang: 0, giapso: 0, giapphantram: 0, xuyengiap: 0,
};

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

// Rounds x to the nearest whole number, halves to the even one.
function roundHalfEven(x) {
  const f = Math.floor(x);
  const d = x - f;
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  return f % 2 === 0 ? f : f + 1;
}

// The answer to "useskill" <name>+<i> for one of `skills` ({nameskill, level})
// while `state.rage` holds its cost (spent here); [] otherwise.
function useSkill(skills, state, arg) {
  const word = text(arg);
  const plus = word.lastIndexOf("+");
  const name = plus < 0 ? "" : word.slice(0, plus);
  const index = Number(word.slice(plus + 1));
  const skill = (skills || []).find((k) => k && k.nameskill === name);
  if (!skill || !Number.isInteger(index) || index < 0 || state.rage < SKILL_RAGE) return [];
  state.rage -= SKILL_RAGE;
  const level = Number(skill.level) || 1;
  return [{
    event: "updateMoney",
    data: { useskill: { index, nameskill: name, sonokhi: state.rage, time: 10, satthuong: 100 * level, level, timeskill: 10 } },
  }];
}

class Battle {
  constructor() {
    this.states = new Map();
  }

  // The set-up the scenario answers "DoiHinhDanh" with: {doihinh, skill}.
  static setUp(scenarioData) {
    const pushes = (scenarioData && scenarioData.pushes && scenarioData.pushes.DoiHinhDanh) || [];
    const first = pushes.find((p) => p && p.data && Array.isArray(p.data.doihinh));
    return first ? first.data : { doihinh: [], skill: [] };
  }

  state(account) {
    if (!this.states.has(account)) this.states.set(account, { dead: new Set(), rage: START_RAGE });
    return this.states.get(account);
  }

  // The pushes answering one emit, or null when it is not a battle emit.
  answer(scenarioData, account, event, arg) {
    const s = this.state(account);
    const setUp = Battle.setUp(scenarioData);
    switch (event) {
      case "DoiHinhDanh":
        this.states.delete(account);
        return null;  // the scenario's own pushes answer it
      case "soloKhongTuoc":
        if (text(arg) === "danh+") this.states.delete(account);
        return null;  // the garden's duel answers it
      case "trieuhoirong": {
        const id = text(arg);
        const card = setUp.doihinh.find((d) => d && d.id === id);
        if (!card) return [];
        const unit = {
          id: card.id, nameobject: card.nameobject, sao: card.sao,
          // The display name gives the fighter its row in the battle statistics.
          ...(card.namerong ? { namerong: text(card.namerong) } : {}),
          chiso: { ...DEFAULT_STATS, ...(card.chiso || {}) },
          chisoget: { tocchay: "2", tamdanhxa: "3", ...(card.chisoget || {}) },
        };
        const data = { xanhtrieuhoi: unit };
        if (s.dead.has(id)) {
          s.dead.delete(id);
          data.truhuyentinh = roundHalfEven(Number(card.sao) * 2.5);
        }
        return [{ event: "VienChinh", data }];
      }
      case "rongdie":
        if (setUp.doihinh.some((d) => d && d.id === text(arg))) s.dead.add(text(arg));
        return [];
      case "useskill":
        return useSkill(setUp.skill, s, arg);
      case "MuaNoKhi":
        s.rage = Math.min(START_RAGE, s.rage + BOUGHT_RAGE);
        return [{ event: "updateMoney", data: { updateNoKhi: String(s.rage) } }];
      default:
        return null;
    }
  }
}

module.exports = { Battle, roundHalfEven, useSkill, START_RAGE };
