"use strict";
// Attribute rerolls and dragon dust per account, in memory: the request
// road's "TayTuy" class. The dragons are the scenario's: island dragons from
// `islands.owned[*].rong`, bag dragons from `loginSnapshot.item.itemrong`.
// Each dragon gets base attributes made from a stream seeded by its id, so
// every run answers alike; rerolls draw from a stream seeded per account.
// Prices: a reroll takes 2 x stars dust and 2 x stars diamonds per locked
// attribute, a blessing 5 x stars diamonds; dust from a conversion is the
// stars, twice for "Hiem", three times for another rarity.

const ATTRIBUTES = ["hp", "congvatly", "congphep", "giapvatly", "giapphep", "tocdo", "chimang", "netranh"];
const START_DUST = 500;
const START_DIAMONDS = 1000;

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

// A small seeded stream (mulberry32) over a text seed.
function stream(seedText) {
  let h = 2166136261;
  for (const c of seedText) h = Math.imul(h ^ c.charCodeAt(0), 16777619) >>> 0;
  return () => {
    h = (h + 0x6d2b79f5) >>> 0;
    let t = h;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function attribute(name, sao) {
  return { name, sao: String(sao), cong: "+" + sao * 10 };
}

function rarity(nameitem) {
  const parts = text(nameitem).split("-");
  return parts.length > 1 ? parts[1] : "";
}

function dustYield(nameitem, sao) {
  const r = rarity(nameitem);
  if (r === "") return sao;
  return r === "Hiem" ? 2 * sao : 3 * sao;
}

function refusal(message) {
  return { status: "1", message };
}

class TayTuy {
  // scenarioData: () => the scenario's data, read when an account first asks.
  constructor(scenarioData) {
    this.scenarioData = scenarioData;
    this.states = new Map();
  }

  dragonsOf(data) {
    const out = new Map();
    const owned = (data.islands && Array.isArray(data.islands.owned)) ? data.islands.owned : [];
    for (const island of owned) {
      for (const r of Array.isArray(island && island.rong) ? island.rong : []) {
        if (!text(r.id)) continue;
        out.set(text(r.id), { id: text(r.id), dao: true, nameobject: text(r.nameobject), tienhoa: text(r.tienhoa),
          sao: Number(r.sao) || 1, nameitem: text(r.nameitem) || text(r.nameobject), namerong: text(r.namerong) });
      }
    }
    const snapshot = data.loginSnapshot && data.loginSnapshot.item;
    for (const r of Array.isArray(snapshot && snapshot.itemrong) ? snapshot.itemrong : []) {
      if (!text(r.id)) continue;
      out.set(text(r.id), { id: text(r.id), dao: false, nameobject: text(r.nameobject), tienhoa: text(r.tienhoa),
        sao: Number(r.sao) || 1, nameitem: text(r.nameitem), namerong: text(r.namerong) });
    }
    for (const d of out.values()) {
      const draw = stream("goc:" + d.id);
      const count = Math.min(ATTRIBUTES.length, 2 + Math.ceil(d.sao / 2));
      d.base = ATTRIBUTES.slice(0, count).map((name) => attribute(name, 1 + Math.floor(draw() * 4)));
      d.pending = null;
    }
    return out;
  }

  state(account) {
    if (!this.states.has(account)) {
      this.states.set(account, {
        dragons: this.dragonsOf(this.scenarioData() || {}),
        dust: START_DUST,
        diamonds: START_DIAMONDS,
        draw: stream("taytuy:" + account),
      });
    }
    return this.states.get(account);
  }

  // The answer of a "TayTuy" request, or null for another class.
  request(account, name, data) {
    if (!name.startsWith("TayTuy/")) return null;
    const s = this.state(account);
    const d = data && typeof data === "object" ? data : {};
    const dragon = s.dragons.get(text(d.id));
    const method = name.slice(7);
    if (method === "XemRongTayTuy") {
      const rongdao = [...s.dragons.values()].filter((r) => r.dao).map((r) => ({
        id: r.id, nameobject: r.nameobject, tienhoa: r.tienhoa, sao: String(r.sao), nameitem: r.nameitem,
      }));
      return { status: "0", rongdao };
    }
    if (!dragon) return refusal("Không tìm thấy rồng");
    const sao = dragon.sao;
    switch (method) {
      case "XemHoaBuiRong":
        // "dao" "true": the stats of any owned dragon; "false": a bag dragon for its dust.
        if (text(d.dao) !== "true" && dragon.dao) return refusal("Chỉ hóa bụi được rồng trong túi");
        return {
          status: "0",
          rong: { namerong: dragon.namerong, sao: String(sao), nameobject: dragon.nameobject,
            tienhoa: dragon.tienhoa, nameitem: dragon.nameitem },
          chisogoc: structuredClone(dragon.base),
        };
      case "ChonRongTayTuy":
        return {
          status: "0",
          rong: { sao: String(sao), nameobject: dragon.nameobject, tienhoa: dragon.tienhoa },
          chisogoc: structuredClone(dragon.base),
          chisomoi: dragon.pending ? structuredClone(dragon.pending) : "null",
        };
      case "TayTuy": {
        const khoa = text(d.khoa);
        const locked = khoa === "null" || khoa === "" ? [] : khoa.split("-");
        const names = dragon.base.map((a) => a.name);
        if (locked.some((n) => !names.includes(n)) || new Set(locked).size !== locked.length ||
            locked.length >= names.length) {
          return refusal("Không thể khóa");
        }
        const diamonds = 2 * sao * locked.length;
        if (s.dust < 2 * sao) return refusal("Không đủ bụi rồng");
        if (s.diamonds < diamonds) return refusal("Không đủ kim cương");
        s.dust -= 2 * sao;
        s.diamonds -= diamonds;
        dragon.pending = dragon.base.map((a) =>
          locked.includes(a.name) ? { ...a } : attribute(a.name, 1 + Math.floor(s.draw() * 5)));
        return { status: "0", data: structuredClone(dragon.pending) };
      }
      case "NhanThuocTinhMoi":
        if (!dragon.pending) return refusal("Chưa có thuộc tính mới");
        dragon.base = dragon.pending;
        dragon.pending = null;
        return { status: "0", data: structuredClone(dragon.base) };
      case "TangSaoTayTuy": {
        const target = dragon.pending && dragon.pending.find((a) => a.name === text(d.namechiso));
        if (!target || target.sao !== "4") return refusal("Thuộc tính chưa đủ 4 sao");
        if (s.diamonds < 5 * sao) return refusal("Không đủ kim cương");
        s.diamonds -= 5 * sao;
        Object.assign(target, attribute(target.name, 5));
        return { status: "0", data: structuredClone(dragon.pending) };
      }
      case "HoaBuiRong":
        if (dragon.dao) return refusal("Chỉ hóa bụi được rồng trong túi");
        s.dust += dustYield(dragon.nameitem, sao);
        s.dragons.delete(dragon.id);
        return { status: "0" };
      default:
        return null;
    }
  }
}

module.exports = { TayTuy, ATTRIBUTES, START_DUST, dustYield };
