"use strict";
// Two reward screens' state per account, in memory, started from the
// scenario when an account first asks:
//
// - the limited-time event (`limitedOffers`: {txttime, tabs: [{nametab, key,
//   data}]}, each data a mission tab {loai "NhiemVu", banner, allnhiemvu,
//   allitem} or an exchange tab {loai "DoiQua", banner, allitemdoi, itemcan}),
//   over the plain GETs "GetDataEventGioiHan", "OpenTabSkGioiHan" (tab),
//   "DoiQuaGioiHan" (tab, namequa) and "NhanQuaGioiHan" (tab, vitri);
// - the achievements (`achievements`: {pageSize, tabs: {tab name: rows}}),
//   over the road class "ThanhTuu": "GetDataThanhTuu" {tab, next} answers the
//   page after the row whose key is `next` ("" the first page; on the
//   completed tab `next` is keychinh*key*namett), "NhanQuaThanhTuu" {tab,
//   namethanhtuu} moves a claimable row to "thanhtuuHoanThanh".

const DONE_TAB = "thanhtuuHoanThanh";

function whole(text) {
  return /^[0-9]{1,6}$/.test(String(text)) ? Number(text) : -1;
}

class Offers {
  constructor(scenario) {
    this.scenario = scenario;  // read when an account's state starts
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      const data = this.scenario() || {};
      this.states.set(account, {
        offers: structuredClone(data.limitedOffers || { txttime: "", tabs: [] }),
        achievements: structuredClone(data.achievements || { pageSize: 10, tabs: {} }),
      });
    }
    return this.states.get(account);
  }

  // The answer of a plain GET of the limited-time event, or undefined for
  // another action.
  plain(account, action, fields) {
    const offers = this.state(account).offers;
    const tabs = Array.isArray(offers.tabs) ? offers.tabs : [];
    const tabAt = (text) => {
      const i = whole(text);
      return i >= 0 && i < tabs.length ? tabs[i] : undefined;
    };
    switch (action) {
      case "GetDataEventGioiHan":
        if (tabs.length === 0) return { status: "Sự kiện chưa mở" };
        return {
          status: "ok",
          tab: tabs.map((t) => ({ nametab: t.nametab, key: t.key })),
          txttime: offers.txttime,
          data: tabs[0].data,
        };
      case "OpenTabSkGioiHan": {
        const t = tabAt(fields.tab);
        return t ? { status: "ok", txttime: offers.txttime, data: t.data } : { status: "Không có thẻ này" };
      }
      case "DoiQuaGioiHan": {
        const t = tabAt(fields.tab);
        const offer = t && t.data.loai === "DoiQua" ? (t.data.allitemdoi || []).find((o) => o.name === fields.namequa) : undefined;
        if (!offer) return { status: "Không có quà này" };
        const price = whole(offer.ItemYeuCau?.soluong);
        const held = whole(t.data.itemcan?.soluong);
        const [done, limit] = String(offer.txtdadoi || "0/0").split("/").map(whole);
        if (price < 0 || held < price || offer.btn !== "true" || done >= limit) return { status: "Không đủ điều kiện đổi" };
        t.data.itemcan.soluong = String(held - price);
        offer.txtdadoi = `${done + 1}/${limit}`;
        offer.btn = done + 1 < limit && held - price >= price ? "true" : "false";
        return { status: "ok", soitemcan: t.data.itemcan.soluong, txtdadoi: offer.txtdadoi, btn: offer.btn };
      }
      case "NhanQuaGioiHan": {
        const t = tabAt(fields.tab);
        const missions = t && t.data.loai === "NhiemVu" ? t.data.allnhiemvu || [] : [];
        const i = whole(fields.vitri);
        const mission = i >= 0 ? missions[i] : undefined;
        if (!mission || mission.btn !== "true") return { status: "Nhiệm vụ chưa hoàn thành" };
        mission.btn = "danhan";
        return { status: "ok" };
      }
      default:
        return undefined;
    }
  }

  // The answer of a "ThanhTuu" road request.
  request(account, method, data) {
    const a = this.state(account).achievements;
    const q = data || {};
    const rows = Array.isArray(a.tabs?.[q.tab]) ? a.tabs[q.tab] : undefined;
    if (rows === undefined) return { status: "1", message: "Không có thành tựu này" };
    if (method === "GetDataThanhTuu") {
      const next = String(q.next ?? "");
      const keyOf = (r) => (q.tab === DONE_TAB ? `${r.keychinh}*${r.key}*${r.namett}` : `${r.key}*${r.muc}`);
      const from = next === "" ? 0 : rows.findIndex((r) => keyOf(r) === next) + 1;
      if (next !== "" && from === 0) return { status: "0", message: "", listThanhTuu: [] };
      return { status: "0", message: "", listThanhTuu: rows.slice(from, from + (a.pageSize || 10)) };
    }
    if (method === "NhanQuaThanhTuu") {
      const i = rows.findIndex((r) => `${r.key}*${r.muc}` === q.namethanhtuu);
      if (i < 0 || rows[i].duocnhan !== true) return { status: "1", message: "Chưa hoàn thành thành tựu" };
      const [row] = rows.splice(i, 1);
      if (!Array.isArray(a.tabs[DONE_TAB])) a.tabs[DONE_TAB] = [];
      a.tabs[DONE_TAB].push({ name: row.name, key: row.key, keychinh: q.tab, namett: row.muc, icon: row.icon });
      return { status: "0", message: "" };
    }
    return { status: "1", message: "Không rõ yêu cầu" };
  }
}

module.exports = { Offers };
