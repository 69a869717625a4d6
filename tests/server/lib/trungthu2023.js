"use strict";
// The mid-autumn 2023 event (class "EventTrungThu2023") per account in
// memory: the catch game's record, the mooncakes of phase one and their
// milestone track, quick-play tickets and diamonds, and the moon dragon.
// The check-in and the quest list of the class ("GetNhiemVu", which the
// Christmas 2023 and Lunar New Year 2024 screens ask too) stay with
// events.js; this area answers, after it:
//   EventTrungThu2023/GetData: {status "0", allMocDiemGD1, data: {KyLuc,
//     QuaTichLuyGD1, BanhTrungThu, nhannguyetlong}}.
//   EventTrungThu2023/XnChoiNhanh {itemdung "Ve" | "Kc"}: a game's result
//     without playing, for one ticket or 20 diamonds: "info" and the track
//     (QuaTichLuyGD1, allMocDiemGD1, BanhTrungThu) at the top level.
//   EventTrungThu2023/NhanQuaTichLuyGd1 {mocqua}: claims a reached milestone.
//   EventTrungThu2023/SendKQ {Diem, allitemnhan?}: a played catch game: one
//     mooncake per 10 points, the record raised, the haul kept; "info" and
//     the track at the top level. A score that is not a whole number is refused.
//   EventTrungThu2023/GetDataGD2, ThapLongDen {solanquay}, NhanQuaTichLuyGd2
//     {mocqua}: the lantern-lighting panel of the mid-autumn 2024 area
//     (lib/trungthu-gd2.js) on this account's own phase-two state.
// The scenario's `trungThu2023` replaces the defaults below.

const { text, kept } = require("./util");
const { TrungThuGd2 } = require("./trungthu-gd2");

const CLASS = "EventTrungThu2023";
const DEFAULTS = {
  KyLuc: 1250,
  BanhTrungThu: 12,
  nhannguyetlong: false,
  ve: 1, // quick-play tickets
  KimCuong: 100,
  claimed: [],
  items: {},
};
const GD2_METHODS = ["GetDataGD2", "ThapLongDen", "NhanQuaTichLuyGd2"];
const MOC = [10, 30, 60, 100, 150];
const QUICK_CAKES = 5; // mooncakes of a quick play
const QUICK_DIAMONDS = 20;
const POINTS_PER_CAKE = 10;
const MAX_SCORE = 100000; // far above what 95 s of catching can reach

class TrungThu2023 {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
    // The lighting panel keeps its running state on this area's own state.
    this.gd2 = new TrungThuGd2({ state: (account) => this.state(account), name: (account) => account,
      data: () => ({ trungThu2024: { gd2: (this.data().trungThu2023 || {}).gd2 } }) });
  }

  state(account) {
    return kept(this.states, account, () => structuredClone({ ...DEFAULTS, ...(this.data().trungThu2023 || {}) }));
  }

  track(s) {
    return {
      QuaTichLuyGD1: MOC.map((t, i) => (s.claimed.includes(i) ? "danhan" : s.BanhTrungThu >= t ? "duocnhan" : "chuaduocnhan")),
      allMocDiemGD1: MOC,
      BanhTrungThu: s.BanhTrungThu,
    };
  }

  // An answer when `name` is one of this class's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    if (cls !== CLASS) return null;
    const s = this.state(account);
    const q = data || {};
    const ok = (more) => ({ status: "0", message: "", ...more });
    const no = (message) => ({ status: "2", message });
    if (GD2_METHODS.includes(method)) return this.gd2.request(account, method, q);
    switch (method) {
      case "GetData": {
        const { QuaTichLuyGD1, allMocDiemGD1, BanhTrungThu } = this.track(s);
        return ok({ allMocDiemGD1, data: { KyLuc: String(s.KyLuc), QuaTichLuyGD1, BanhTrungThu,
          nhannguyetlong: s.nhannguyetlong } });
      }
      case "XnChoiNhanh": {
        const pay = text(q.itemdung);
        if (pay === "Ve") {
          if (s.ve < 1) return no("Bạn không còn vé chơi nhanh");
          s.ve -= 1;
        } else if (pay === "Kc") {
          if (s.KimCuong < QUICK_DIAMONDS) return no("Không đủ kim cương");
          s.KimCuong -= QUICK_DIAMONDS;
        } else {
          return no("Cách trả không hợp lệ");
        }
        s.BanhTrungThu += QUICK_CAKES;
        return ok({ info: `Bạn nhận được ${QUICK_CAKES} Bánh Trung Thu`, ...this.track(s) });
      }
      case "SendKQ": {
        const t = text(q.Diem);
        const diem = /^[0-9]{1,6}$/.test(t) ? Number(t) : -1;
        if (!(diem >= 0 && diem <= MAX_SCORE)) return no("Kết quả không hợp lệ");
        const cakes = Math.floor(diem / POINTS_PER_CAKE);
        s.BanhTrungThu += cakes;
        s.KyLuc = Math.max(Number(s.KyLuc) || 0, diem);
        const haul = q.allitemnhan && typeof q.allitemnhan === "object" ? q.allitemnhan : {};
        for (const [name, amount] of Object.entries(haul)) {
          const n = /^[0-9]{1,7}$/.test(text(amount)) ? Number(text(amount)) : 0;
          s.items[name] = (s.items[name] || 0) + n;
        }
        return ok({ info: `Bạn đạt ${diem} điểm, nhận được ${cakes} Bánh Trung Thu`, ...this.track(s) });
      }
      case "NhanQuaTichLuyGd1": {
        const t = text(q.mocqua);
        const k = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
        if (!(k >= 0 && k < MOC.length) || s.BanhTrungThu < MOC[k] || s.claimed.includes(k)) {
          return no("Chưa đủ điều kiện nhận mốc này");
        }
        s.claimed.push(k);
        return ok(this.track(s));
      }
      default:
        return null;
    }
  }
}

module.exports = { TrungThu2023, CLASS };
