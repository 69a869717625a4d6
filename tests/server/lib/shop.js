"use strict";
// The shop of the scenario (`shop`: {goods, adGoods}) and the rewarded
// advertisements, per account in memory:
//   Main/XemShop {nameitem}: a good of `goods` is answered with its price at
//     the top level ({"gia", "tienmua", "name", "thongtin"} or, for a good
//     with two prices, "tienmua" [{gia, name}, {gia, name}]); other names
//     are left to the scenario's answer (the item descriptions).
//   Main/CheckXemQc {namequaxem}: "0" for a name of `adGoods` the account has
//     not been given yet, which may then be reported as watched; else "1"
//     with texts.adRefused.
//   emit "MuaVatPham" "name+count+": a good with one price and a count from 1
//     to 9999, or a two-price good once, is confirmed with the push "Info"
//     {"muavatphamthanhcong": "name+count+kind"} (kind "avt" for two prices,
//     else "item"); anything else gets the quick notice texts.badPurchase.
//   emit "XemQuangCaoXong" "name": the mystery gift "quabian" once, or an
//     allowed advertisement good once, adds a gift to the gift box (push
//     "Thongbao" {"addqua": 1}); any other report is ignored (logged).

const MAX_COUNT = 9999;

function own(obj, key) {
  return obj && Object.prototype.hasOwnProperty.call(obj, key) ? obj[key] : undefined;
}

class Shop {
  constructor() {
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) this.states.set(account, { allowed: new Set(), given: new Set() });
    return this.states.get(account);
  }

  // The answer of a road request, or null when the shop does not answer it.
  request(scenario, account, name, data) {
    const shop = scenario.shop || {};
    const q = data || {};
    if (name === "Main/XemShop") {
      const good = own(shop.goods, String(q.nameitem));
      return good ? { status: "0", ...structuredClone(good) } : null;
    }
    if (name === "Main/CheckXemQc") {
      const key = String(q.namequaxem);
      const st = this.state(account);
      if (!(shop.adGoods || []).includes(key) || st.given.has(key)) {
        return { status: "1", message: scenario.texts.adRefused };
      }
      st.allowed.add(key);
      return { status: "0" };
    }
    return null;
  }

  // The pushes answering a client emit, or null when the shop does not read it.
  answer(scenario, account, event, arg) {
    const shop = scenario.shop || {};
    if (event === "MuaVatPham") {
      const parts = typeof arg === "string" ? arg.split("+") : [];
      const [name, countText] = parts;
      const good = parts.length === 3 && parts[2] === "" ? own(shop.goods, name) : undefined;
      const count = /^[0-9]{1,4}$/.test(countText || "") ? Number(countText) : 0;
      const twoPrices = good && Array.isArray(good.tienmua);
      if (!good || count < 1 || count > MAX_COUNT || (twoPrices && count !== 1)) {
        return { pushes: [{ event: "Thongbao", data: { tbnhanh: scenario.texts.badPurchase } }], ok: false };
      }
      const kind = twoPrices ? "avt" : "item";
      return { pushes: [{ event: "Info", data: { muavatphamthanhcong: `${name}+${count}+${kind}` } }], ok: true };
    }
    if (event === "XemQuangCaoXong") {
      const key = typeof arg === "string" ? arg : "";
      const st = this.state(account);
      const mayGive = key === "quabian" || st.allowed.has(key);
      if (!mayGive || st.given.has(key)) return { pushes: [], ok: false };
      st.allowed.delete(key);
      st.given.add(key);
      return { pushes: [{ event: "Thongbao", data: { addqua: 1 } }], ok: true };
    }
    return null;
  }
}

module.exports = { Shop };
