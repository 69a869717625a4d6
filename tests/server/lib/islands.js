"use strict";
// Island state per account, in memory, and the "Info" answers of the island
// emits, and the island purchase of the request road. A state starts with
// islands 0 and 1 owned at level 1, four empty plots each, and `startGold`
// gold; a scenario's `islands.owned` (a list of island records, island 0
// first) replaces that start: those islands are owned with their level,
// plots, dragons, decorations and dropped gold.

const ISLANDS = 7;

function emptyPlots() {
  return [0, 1, 2, 3].map(() => ({ name: "DatTrong", cap: 0 }));
}

function list(v) {
  return Array.isArray(v) ? structuredClone(v) : [];
}

function newState(startGold, owned) {
  const islands = [];
  for (let n = 0; n < ISLANDS; n++) {
    const given = owned ? owned[n] : undefined;
    if (given) {
      const plots = list(given.congtrinh).slice(0, 4).map((p) => ({ name: text(p.name) || "DatTrong", cap: Number(p.cap) || 0 }));
      while (plots.length < 4) plots.push({ name: "DatTrong", cap: 0 });
      islands.push({ owned: true, level: Number(given.leveldao) || 1, plots,
        rong: list(given.rong), trangtri: list(given.trangtri), vangroi: list(given.vangroi) });
    } else {
      const own = !owned && n <= 1;
      islands.push({ owned: own, level: own ? 1 : 0, plots: emptyPlots(), rong: [], trangtri: [], vangroi: [] });
    }
  }
  return { gold: startGold, current: 0, islands };
}

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

// Gold as the top bar shows it: whole thousands with a "." between groups.
function formatGold(n) {
  return String(Math.trunc(n)).replace(/\B(?=(\d{3})+(?!\d))/g, ".");
}

class Islands {
  constructor(options = {}) {
    this.startGold = options.startGold ?? 10000;
    this.price = options.price ?? 5000;  // gold for one island
    this.owned = Array.isArray(options.owned) ? options.owned : null;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) this.states.set(account, newState(this.startGold, this.owned));
    return this.states.get(account);
  }

  record(island) {
    return {
      leveldao: String(island.level),
      congtrinh: island.plots.map((p) => ({ name: p.name, cap: p.cap })),
      rong: structuredClone(island.rong),
      trangtri: structuredClone(island.trangtri),
      vangroi: structuredClone(island.vangroi),
    };
  }

  // The login snapshot of an account: `base` (the scenario's snapshot
  // without its island and gold) with island 0's record and the gold.
  snapshot(account, base) {
    const s = this.state(account);
    return { ...structuredClone(base), dao: [this.record(s.islands[0])], vangformat: formatGold(s.gold) };
  }

  // The request road's "Main"/"MuaDao" with its data {dao, tienmua}: the
  // answer ({status: "ok"}, or the refusal text as the status) and the pushes
  // that follow a purchase, for the account's channel.
  buy(account, data) {
    const s = this.state(account);
    const d = data && typeof data === "object" ? data : {};
    const dao = text(d.dao);
    if (!/^\d+$/.test(dao) || Number(dao) >= ISLANDS) return { answer: { status: "Đảo không hợp lệ" }, pushes: [] };
    if (text(d.tienmua) !== "vang") return { answer: { status: "Đảo chỉ mua được bằng vàng" }, pushes: [] };
    const n = Number(dao);
    const island = s.islands[n];
    if (island.owned) return { answer: { status: "Bạn đã có đảo này" }, pushes: [] };
    if (s.gold < this.price) return { answer: { status: "Không đủ vàng" }, pushes: [] };
    s.gold -= this.price;
    island.owned = true;
    island.level = 1;
    s.current = n;
    return {
      answer: { status: "ok" },
      pushes: [
        { event: "updateMoney", data: { updatevang: String(s.gold) } },
        { event: "Info", data: { quadao: "thanhcong", datadao: this.record(island) } },
      ],
    };
  }

  // The pushes answering one emit: [{event, data}], or null when the event
  // is not an island emit. Bad input gets no push.
  answer(account, event, arg) {
    const s = this.state(account);
    switch (event) {
      case "QuaDao": {
        const [num, word] = text(arg).split("+");
        const n = Number(num);
        if (!/^\d+$/.test(num || "") || n >= ISLANDS) return [];
        s.current = n;
        const island = s.islands[n];
        if (!island.owned) {
          return [{ event: "Info", data: { quadao: {
            levelyeucau: String(10 * n), namedao: "Đảo " + n,
            giamodaohuanchuong: String(10 * n), giamodaovang: String(this.price), giamodaokc: String(50 * n) } } }];
        }
        const data = { quadao: "thanhcong" };
        if (word !== "codao") data.datadao = this.record(island);
        return [{ event: "Info", data }];
      }
      case "NangCapDao": {
        const island = s.islands[s.current];
        if (!island.owned || island.level > 2) return [];
        island.level += 1;
        return [{ event: "laithanhcong", data: { nangcapdaothanhcong: String(island.level) } }];
      }
      case "XemThongTinDao": {
        const island = s.islands[s.current];
        const built = island.plots.filter((p) => p.cap > 0).length;
        return [{ event: "Info", data: { chisodao: {
          namedao: "Đảo " + s.current, sorong: "0", sotrangtri: "0", socongtrinh: String(built) } } }];
      }
      case "TrongCongTrinh": {
        const [name, idx] = text(arg).split("+");
        const i = Number(idx);
        const plot = /^[0-3]$/.test(idx || "") ? s.islands[s.current].plots[i] : null;
        if (!name || !plot || plot.cap !== 0) return [];
        plot.name = name;
        plot.cap = 1;
        return [{ event: "Info", data: { congtrinh: name + "+" + i } }];
      }
      case "ThuHoachCT": {
        const i = Number(text(arg));
        const plot = /^[0-3]$/.test(text(arg)) ? s.islands[s.current].plots[i] : null;
        if (!plot || plot.cap === 0) return [];
        const soluong = 100 * plot.cap;
        s.gold += soluong;
        return [{ event: "quacongtrinh", data: { quacongtrinh: { name: "Vang", soluong } } }];
      }
      default:
        return null;
    }
  }
}

module.exports = { Islands, ISLANDS, formatGold };
