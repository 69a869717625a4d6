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
//   EventDaiChienThuyQuai/GetDoiHinhChienDau: the line-up panel {luotdanh,
//     maxluotdanh, tongbonus, HuyHieuSocCon, VeChoiNhanh, DoiHinh {slot: ready}}.
//   EventDaiChienThuyQuai/GetGiaMuaLuot {canquet?}: the price check of one
//     more attack: "" while today's free attacks last, else the price
//     question; out of attacks, the refusal.
//   EventDaiChienThuyQuai/CanQuet {chedodanh}: a sweep spends a quick-play
//     ticket and an attack and pays a squirrel badge: {message, VeChoiNhanh,
//     HuyHieuSocCon, luotdanh, maxluotdanh}; without a ticket the refusal.
//   EventDaiChienThuyQuai/DanhXucTu {chedodanh}: a tentacle battle in an
//     unlocked mode {NameBoss, dame (by mode), hp}; DanhXucTuKetLieu (no
//     data): the final blow, once the tentacle's HP is gone or on the head.
//   EventDaiChienThuyQuai/KetQua {kq, chedodanh}, KetQuaKetLieu {kq}: the
//     result of the open battle of that kind; a won battle takes its damage
//     off the tentacle, a won final blow moves to the next stage and pays
//     {infoqua}; without such a battle the refusal.
//   EventDaiChienThuyQuai/XemGiaMua, MuaXeng {soluong, nameitem}: the price
//     ({gia}, rising with what was bought today) and the purchase ({soitem},
//     the item's new count) of the equipment and the quick-play tickets.
// The scenario's `thuyquai` shapes the state.

const { kept } = require("./util");

const CLASS = "EventDaiChienThuyQuai";
const METHODS = ["GetData", "ThaSocCon", "NhanQuaTichLuyGd1", "XemBonus", "GetDoiHinhChienDau", "GetGiaMuaLuot",
  "CanQuet", "DanhXucTu", "DanhXucTuKetLieu", "KetQua", "KetQuaKetLieu", "XemGiaMua", "MuaXeng"];
const MODES = ["de", "thuong", "kho", "acmong"];
const DAME = { de: 50, thuong: 120, kho: 250, acmong: 500 };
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
  attacks: 0, // made today
  maxAttacks: 3,
  freeAttacks: 1,
  attackPrice: 20, // diamonds per attack after the free ones
  bonus: 15, // percent on a win
  badges: 4,
  tickets: 2,
  lineup: { 0: true, 1: true, 2: false }, // slots 3 and 4 not set
  tentacleHp: 900, // a battle's HP
  winDamage: 20, // taken off the tentacle by a won battle
  prices: { SocCon: 5, AoGiap: 10, MuGiap: 10, VuKhi: 15, VeChoiNhanh: 8 },
  boughtToday: 0,
  fight: null, // the open battle: {final, mode}
};

function states(s) {
  return s.thresholds.map((t, i) =>
    s.claimed.includes(i) ? "danhan" : s.released >= t ? "duocnhan" : "chuaduocnhan");
}

function counts(s) {
  return Object.fromEntries(Object.entries(s.counts).map(([k, v]) => [k, String(v)]));
}

function lineup(s) {
  return { luotdanh: s.attacks, maxluotdanh: s.maxAttacks };
}

function refused(message) {
  return { status: "1", message };
}

function unlocked(s, mode) {
  return mode === "de" || (MODES.includes(mode) && s.modes[mode] === true);
}

// A whole number 1-32767 of the buy requests, else null.
function quantity(data) {
  const t = String(data.soluong ?? "");
  const n = /^[0-9]{1,5}$/.test(t) ? Number(t) : 0;
  return n >= 1 && n <= 32767 ? n : null;
}

function count(s, item) {
  return item === "VeChoiNhanh" ? s.tickets : s.counts[item];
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
    if (method === "XemBonus") return { status: "0", message: "", str: BONUS };
    return this[method](s, data || {});
  }

  GetDoiHinhChienDau(s) {
    return { status: "0", message: "", ...lineup(s), tongbonus: s.bonus, HuyHieuSocCon: s.badges,
      VeChoiNhanh: s.tickets, DoiHinh: { ...s.lineup } };
  }

  GetGiaMuaLuot(s) {
    if (s.attacks >= s.maxAttacks) return refused("Hôm nay bạn đã hết lượt đánh");
    const message = s.attacks < s.freeAttacks ? ""
      : `Bạn có muốn dùng ${s.attackPrice} Kim Cương để đánh thêm 1 lượt không?`;
    return { status: "0", message };
  }

  CanQuet(s, data) {
    if (!unlocked(s, data.chedodanh)) return refused("Chế độ này chưa mở");
    if (s.attacks >= s.maxAttacks) return refused("Hôm nay bạn đã hết lượt đánh");
    if (s.tickets < 1) return refused("Bạn không có Vé chơi nhanh");
    s.tickets -= 1;
    s.attacks += 1;
    s.badges += 1;
    return { status: "0", message: "Càn quét thành công, nhận được 1 Huy Hiệu Sóc Con", VeChoiNhanh: s.tickets,
      HuyHieuSocCon: s.badges, ...lineup(s) };
  }

  DanhXucTu(s, data) {
    const mode = data.chedodanh;
    if (!unlocked(s, mode)) return refused("Chế độ này chưa mở");
    if (s.attacks >= s.maxAttacks) return refused("Hôm nay bạn đã hết lượt đánh");
    s.attacks += 1;
    s.fight = { final: false, mode };
    return { status: "0", message: "", NameBoss: "BossXucTu", dame: DAME[mode], hp: s.tentacleHp };
  }

  DanhXucTuKetLieu(s) {
    if (s.hp > 0 && s.stage < s.stages.length - 1) return refused("Xúc tu vẫn còn máu");
    s.fight = { final: true, mode: "" };
    return { status: "0", message: "", NameBoss: "BossXucTu", dame: DAME.acmong, hp: s.tentacleHp };
  }

  result(s, data, final) {
    if (!s.fight || s.fight.final !== final) return refused("Không có trận đánh nào");
    if (!final && data.chedodanh !== s.fight.mode) return refused("Không có trận đánh nào");
    s.fight = null;
    if (data.kq !== "Thang") return { status: "0", message: "", infoqua: "" };
    if (!final) {
      s.hp = Math.max(0, s.hp - s.winDamage);
      return { status: "0", message: "", infoqua: "" };
    }
    s.stage = Math.min(s.stage + 1, s.stages.length - 1);
    s.hp = s.stages[s.stage];
    s.maxHp = s.stages[s.stage];
    return { status: "0", message: "", infoqua: "Nhận được 1 Rương Thần Bí" };
  }

  KetQua(s, data) {
    return this.result(s, data, false);
  }

  KetQuaKetLieu(s, data) {
    return this.result(s, data, true);
  }

  XemGiaMua(s, data) {
    const n = quantity(data);
    const price = s.prices[data.nameitem];
    if (n === null || price === undefined) return refused("Vật phẩm không hợp lệ");
    return { status: "0", message: "", gia: String(n * (price + s.boughtToday)) };
  }

  MuaXeng(s, data) {
    const n = quantity(data);
    const item = data.nameitem;
    if (n === null || s.prices[item] === undefined) return refused("Vật phẩm không hợp lệ");
    if (item === "VeChoiNhanh") s.tickets += n;
    else s.counts[item] += n;
    s.boughtToday += n;
    return { status: "0", message: "", soitem: String(count(s, item)) };
  }
}

module.exports = { ThuyQuai, CLASS, METHODS };
