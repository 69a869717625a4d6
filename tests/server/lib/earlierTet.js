"use strict";
// The earlier Lunar New Year envelope tree per account, over its plain GETs
// (/<action>/taikhoan/<id>/key/value...). The scenario's
// `earlierEvents.Tet` shapes it, else the defaults below.
//
//   GetDataEventTet                  -> {baolixi (envelopes on the tree, a whole number as text),
//                                        allNhiemvu [{dalam, maxnhiemvu}], ManhDoi [{itemgi, nameitem, namekey}]}
//                                        (no status)
//   ThuHoachLiXi                     -> "thuhoachok" (plain text): one envelope off the tree into the bag,
//                                        red, gold and green in turn; any other text when none is left
//   XemManhDoi {namemanh}            -> {BaoLiXiDo, BaoLiXiVang, BaoLiXiXanh}: the needs of one of these prizes
//   DoiManh {namemanh}               -> "0" (plain text): the envelopes taken from the bag; else the refusal
// XemManhDoi and DoiManh answer only for this tree's prizes (the other
// earlier screens share the action names).

const { text, kept } = require("./util");

const KINDS = ["BaoLiXiDo", "BaoLiXiVang", "BaoLiXiXanh"];

const DEFAULTS = {
  baolixi: 4,
  harvested: 0,
  quests: [
    { dalam: 2, maxnhiemvu: 10 },
    { dalam: 3, maxnhiemvu: 3 },
    { dalam: 0, maxnhiemvu: 5 },
  ],
  goods: [
    { itemgi: "item", nameitem: "KimCuong", namekey: "QuaTetMienPhi", BaoLiXiDo: 0, BaoLiXiVang: 0, BaoLiXiXanh: 0 },
    { itemgi: "item", nameitem: "Vang", namekey: "VangLiXi", BaoLiXiDo: 2, BaoLiXiVang: 0, BaoLiXiXanh: 0 },
    { itemgi: "rong", nameitem: "RongLua", namekey: "RongLuaLiXi", BaoLiXiDo: 5, BaoLiXiVang: 3, BaoLiXiXanh: 2 },
  ],
};

class EnvelopeTree {
  // data: the scenario's data; bag: the bag state (lib/bag.js) the envelopes go to and are paid from.
  constructor(data, bag) {
    this.data = data;
    this.bag = bag;
    this.states = new Map();
  }

  state(account) {
    return kept(this.states, account, () => {
      const own = ((this.data && this.data()) || {}).earlierEvents?.Tet || {};
      return { ...structuredClone(DEFAULTS), ...structuredClone(own) };
    });
  }

  count(account, kind) {
    const row = this.bag.state(account).items.get(kind);
    return row ? row.soluong : 0;
  }

  // The answer of a plain GET of the envelope tree, or undefined for another action.
  plain(account, action, fields) {
    const s = this.state(account);
    const good = () => s.goods.find((g) => g.namekey === text(fields.namemanh));
    switch (action) {
      case "GetDataEventTet":
        return {
          baolixi: String(s.baolixi),
          allNhiemvu: s.quests.map((q) => ({ dalam: String(q.dalam), maxnhiemvu: String(q.maxnhiemvu) })),
          ManhDoi: s.goods.map((g) => ({ itemgi: g.itemgi, nameitem: g.nameitem, namekey: g.namekey })),
        };
      case "ThuHoachLiXi": {
        if (s.baolixi <= 0) return "Cây đã hết bao lì xì";
        s.baolixi -= 1;
        const kind = KINDS[s.harvested++ % KINDS.length];
        const items = this.bag.state(account).items;
        const row = items.get(kind) || { soluong: 0, level: 1 };
        row.soluong += 1;
        items.set(kind, row);
        return "thuhoachok";
      }
      case "XemManhDoi": {
        const g = good();
        if (!g) return undefined;
        return Object.fromEntries(KINDS.map((k) => [k, String(g[k] || 0)]));
      }
      case "DoiManh": {
        const g = good();
        if (!g) return undefined;
        if (KINDS.some((k) => this.count(account, k) < (g[k] || 0))) return "Không đủ bao lì xì";
        for (const k of KINDS) for (let i = 0; i < (g[k] || 0); i++) this.bag.take(account, k);
        return "0";
      }
      default:
        return undefined;
    }
  }
}

module.exports = { EnvelopeTree };
