"use strict";
// The lucky wheel and the chest spin, per account in memory. The scenario's
// `wheel` ({slots: {vongquaythuong: [...8], vongquayvip: [...8]}, prizes:
// [...], resetInfo, tickets: {vongquaythuong, vongquayvip}}) and `chests`
// ({name: {board: [...], prizes: [names], count}}) shape them; both have
// defaults. The draws use a small seeded generator, so runs repeat.
//   VongQuayMayMan/GetVongQuayMayMan {id, vongquay}: the wheel's data.
//   VongQuayMayMan/QuayVongQuayMayMan {id, vongquay, quayx}: "X1" spends one
//     ticket and draws one slot, any other value ten tickets and eleven
//     positions with ten prizes; too few tickets is refused. Every ten
//     turns earn one VIP ticket, counted in "demnhanvequay" (to 50).
//   VongQuayMayMan/NhanVeQuayVipTichLuy {id}: moves the unclaimed VIP
//     tickets to the account; none is refused.
//   VongQuayMayMan/ResetVongQuay {id, vongquay}: unlocks the wheel's slots;
//     "thongtinreset" states the cost.
//   Main/UseItem {nameitem}: the board of a chest the account holds.
//   Main/QuayRuong {nameRuong}: one chest spent, "data.namee" the prize cell.
//   Main/NhanQuaRuong {ruong}: a reached milestone ("duocnhan") is claimed.
// A wheel request whose "id" is not the token's account is refused.

const WHEELS = ["vongquaythuong", "vongquayvip"];
const QUALITIES = ["xanh", "lam", "tim", "do", "vang", "xanh", "lam", "tim"];
const MILESTONES = [100, 200, 350, 500, 700];

function defaultSlots(wheel) {
  return QUALITIES.map((tuchat, i) => ({
    loai: i === 4 ? "rong" : "item", name: i === 4 ? "RongLua" : `Qua${wheel === "vongquayvip" ? "Vip" : ""}${i}`,
    txtsoluong: `x${i + 1}`, sao: "3", tuchat, khoa: i === 7 ? "khoa" : "",
  }));
}

class Wheel {
  constructor(seed = 7) {
    this.states = new Map();
    this.seed = seed >>> 0 || 1;
  }

  next(n) {
    // xorshift32
    let x = this.seed;
    x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0;
    this.seed = x;
    return x % n;
  }

  state(scenario, account) {
    if (!this.states.has(account)) {
      const w = scenario.wheel || {};
      const chests = {};
      for (const [name, c] of Object.entries(scenario.chests || { RuongGo: {} })) {
        chests[name] = { count: c.count ?? 3, spins: 0, claimed: new Set() };
      }
      this.states.set(account, {
        tickets: { vongquaythuong: 30, vongquayvip: 30, ...(w.tickets || {}) },
        slots: Object.fromEntries(WHEELS.map((k) => [k, structuredClone((w.slots || {})[k] || defaultSlots(k))])),
        turns: 0, unclaimed: 0, accumulated: { vongquaythuong: 0, vongquayvip: 0 }, chests,
      });
    }
    return this.states.get(account);
  }

  // The answer of a road request, or null when this module does not answer it.
  request(scenario, account, name, data) {
    const q = data || {};
    const [cls, method] = name.split("/");
    if (cls === "VongQuayMayMan") {
      if (String(q.id) !== account) return { status: "1", message: "Tài khoản không khớp" };
      return this.wheel(scenario, this.state(scenario, account), method, q);
    }
    if (cls === "Main" && ["UseItem", "QuayRuong", "NhanQuaRuong"].includes(method)) {
      return this.chest(scenario, this.state(scenario, account), method, q);
    }
    return null;
  }

  counters(st) {
    return {
      demnhanvequay: String(st.turns), VeQuayVipChuaNhan: String(st.unclaimed),
      luottichluy: String(st.accumulated.vongquaythuong), luottichluyvip: String(st.accumulated.vongquayvip),
    };
  }

  wheel(scenario, st, method, q) {
    const w = scenario.wheel || {};
    const which = WHEELS.includes(q.vongquay) ? q.vongquay : null;
    const resetInfo = w.resetInfo || "Làm mới tốn 20 kim cương";
    if (method === "GetVongQuayMayMan") {
      if (!which) return { status: "1", message: "Vòng quay không có" };
      return { status: "0", message: "", data: { vongquay: { [which]: st.slots[which] }, thongtinreset: resetInfo, ...this.counters(st) } };
    }
    if (method === "QuayVongQuayMayMan") {
      if (!which) return { status: "1", message: "Vòng quay không có" };
      const one = q.quayx === "X1";
      const cost = one ? 1 : 10;
      if (st.tickets[which] < cost) return { status: "1", message: "Không đủ vé quay" };
      st.tickets[which] -= cost;
      const positions = [];
      for (let i = 0; i < (one ? 1 : 11); i++) positions.push(this.next(8));
      const prizes = positions.slice(0, one ? 1 : 10).map((k) => {
        const { loai, name, txtsoluong, sao, tuchat } = st.slots[which][k];
        return { loai, name, txtsoluong, sao, tuchat };
      });
      st.accumulated[which] += cost;
      st.turns += cost;
      while (st.turns >= 50) { st.turns -= 50; st.unclaimed++; }
      return { status: "0", message: "", vitriquay: positions, VatPhamQuayDuoc: prizes, ...this.counters(st) };
    }
    if (method === "NhanVeQuayVipTichLuy") {
      if (st.unclaimed === 0) return { status: "1", message: "Chưa có vé để nhận" };
      st.tickets.vongquayvip += st.unclaimed;
      st.unclaimed = 0;
      return { status: "0", message: "" };
    }
    if (method === "ResetVongQuay") {
      if (!which) return { status: "1", message: "Vòng quay không có" };
      for (const s of st.slots[which]) s.khoa = "";
      return { status: "0", message: "", vongquay: st.slots[which], thongtinreset: resetInfo };
    }
    return { status: "1", message: "Không rõ yêu cầu" };
  }

  board(scenario, name) {
    const c = (scenario.chests || {})[name] || {};
    return c.board || Array.from({ length: 9 }, (_, i) =>
      i === 8 ? { namerong: "RongLua", tienhoa: "1", sao: "2" } : { nameitem: `Qua${i}`, soluong: `x${i + 1}` });
  }

  chest(scenario, st, method, q) {
    if (method === "UseItem") {
      const c = st.chests[String(q.nameitem)];
      if (!c || c.count <= 0) return null; // other bag items: the scenario's answer
      return { status: "0", message: "", qua: this.board(scenario, q.nameitem), solanquayruong: String(c.spins), quaRuong: this.milestones(c) };
    }
    if (method === "QuayRuong") {
      const c = st.chests[String(q.nameRuong)];
      if (!c || c.count <= 0) return { status: "1", message: "Bạn không có rương này" };
      c.count--;
      c.spins++;
      const board = this.board(scenario, q.nameRuong);
      const cell = board[this.next(board.length)];
      if (cell.namerong) {
        return { status: "0", message: "", data: {
          namee: cell.namerong, namerong: cell.namerong, id: `ruong-${c.spins}`, nameitem: `${cell.namerong}-Thuong`,
          sao: cell.sao, level: "1", exp: "0", maxexp: "100", tienhoa: cell.tienhoa, nameobject: cell.namerong, ngoc: [],
        } };
      }
      return { status: "0", message: "", data: { namee: cell.nameitem } };
    }
    // NhanQuaRuong: the milestone of the first chest kind with that state.
    const i = Number.parseInt(String(q.ruong), 10);
    for (const c of Object.values(st.chests)) {
      if (this.milestones(c)[i] === "duocnhan") {
        c.claimed.add(i);
        return { status: "0", message: "" };
      }
    }
    return { status: "1", message: "Chưa đạt mốc" };
  }

  milestones(c) {
    return MILESTONES.map((m, i) => (c.claimed.has(i) ? "danhan" : c.spins >= m ? "duocnhan" : "chuaduocnhan"));
  }
}

module.exports = { Wheel };
