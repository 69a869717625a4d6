"use strict";
// The sea-monster war (class "EventDaiChienThuyQuai") per account in memory:
// the equipment counts, the current stage (tentacles, then the head) and its
// HP, the squirrels released so far with the squirrel-count milestones, and
// the difficulty modes unlocked. This area answers:
//   EventDaiChienThuyQuai/GetData: the opening answer {HpXucTu (one entry per
//     stage), MaxHpXucTu, allMocDiemGD1, data: {SocCon, AoGiap, MuGiap, VuKhi
//     (counts as text), XucTuHienTai, HpXucTu, QuaTichLuyGD1, SoSocTha,
//     allchedo: {thuong, kho, acmong}}}.
//   EventDaiChienThuyQuai/ThaSocCon: a release of three squirrels, each
//     costing one squirrel: {data: {counts}, QuaTichLuyGD1, allMocDiemGD1,
//     SoSocTha}; with fewer than three squirrels the refusal's message.
//     Milestones whose threshold is reached turn "duocnhan".
//   EventDaiChienThuyQuai/NhanQuaTichLuyGd1 {mocqua}: a claimable milestone
//     claimed: {QuaTichLuyGD1, allMocDiemGD1, SoSocTha}; any other the
//     refusal's message.
//   EventDaiChienThuyQuai/XemBonus: the bonus hint {str}.
// The scenario's `thuyquai` shapes the state.

const { kept } = require("./util");

const CLASS = "EventDaiChienThuyQuai";
const METHODS = ["GetData", "ThaSocCon", "NhanQuaTichLuyGd1", "XemBonus"];
const PER_RELEASE = 3;
const BONUS = "Mỗi lần thả sóc: 3 sóc con ra trận, mỗi đòn đánh trừ 1 máu xúc tu";

const DEFAULTS = {
  counts: { SocCon: 9, AoGiap: 2, MuGiap: 3, VuKhi: 1 },
  stages: [100, 100, 100, 100, 200], // four tentacles, then the head
  stage: 1,
  hp: 72.5,
  maxHp: 100,
  thresholds: [3, 9, 30],
  claimed: [],
  released: 0,
  modes: { thuong: true, kho: false, acmong: false },
};

function states(s) {
  return s.thresholds.map((t, i) =>
    s.claimed.includes(i) ? "danhan" : s.released >= t ? "duocnhan" : "chuaduocnhan");
}

function counts(s) {
  return Object.fromEntries(Object.entries(s.counts).map(([k, v]) => [k, String(v)]));
}

function track(s) {
  return { QuaTichLuyGD1: states(s), allMocDiemGD1: [...s.thresholds], SoSocTha: s.released };
}

class ThuyQuai {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account) {
    return kept(this.states, account, () => structuredClone({ ...DEFAULTS, ...(this.data().thuyquai || {}) }));
  }

  // An answer when `name` is one of this event's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    if (cls !== CLASS || !METHODS.includes(method)) return null;
    const s = this.state(account);
    if (method === "GetData") {
      return { status: "0", message: "", HpXucTu: [...s.stages], MaxHpXucTu: s.maxHp,
        allMocDiemGD1: [...s.thresholds],
        data: { ...counts(s), XucTuHienTai: s.stage, HpXucTu: s.hp, QuaTichLuyGD1: states(s),
          SoSocTha: s.released, allchedo: { ...s.modes } } };
    }
    if (method === "ThaSocCon") {
      if (s.counts.SocCon < PER_RELEASE) return { status: "1", message: "Không đủ sóc con để thả" };
      s.counts.SocCon -= PER_RELEASE;
      s.released += PER_RELEASE;
      return { status: "0", message: "", data: counts(s), ...track(s) };
    }
    if (method === "NhanQuaTichLuyGd1") {
      const j = /^\d+$/.test(String(data.mocqua)) ? Number(data.mocqua) : -1;
      if (j < 0 || j >= s.thresholds.length || states(s)[j] !== "duocnhan") {
        return { status: "1", message: "Chưa đủ điều kiện nhận quà" };
      }
      s.claimed.push(j);
      return { status: "0", message: "", ...track(s) };
    }
    return { status: "0", message: "", str: BONUS };
  }
}

module.exports = { ThuyQuai, CLASS, METHODS };
