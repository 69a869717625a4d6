"use strict";
// Island state per account, in memory, and the "Info" answers of the island
// emits, and the island requests of the request road (purchase, event-item
// pick-up, decoration tooltip). A state starts with islands 0 and 1 owned at
// level 1, four empty plots each, no decorations or gold, `startGold` gold
// and two decorations "CayThong" in the bag; a scenario's `islands.owned` (a
// list of island records, island 0 first) replaces the islands of that start:
// those islands are owned with their level, plots, dragons, decorations and
// dropped gold.

const { notice, formatGold } = require("./util");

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
      const level = Number(given.leveldao) || 1;
      const room = Number.parseInt(text(given.rongtoida), 10);
      islands.push({ owned: true, level, plots,
        rong: list(given.rong), trangtri: list(given.trangtri), vangroi: list(given.vangroi), taken: new Set(),
        mountain: mountainOf(given), roomBase: Number.isInteger(room) && room >= 0 ? room - 2 * level : ROOM_BASE });
    } else {
      const own = !owned && n <= 1;
      islands.push({ owned: own, level: own ? 1 : 0, plots: emptyPlots(), rong: [], trangtri: [], vangroi: [], taken: new Set() });
    }
  }
  return { gold: startGold, diamonds: START_DIAMONDS, current: 0, islands, bag: { CayThong: 2 }, food: {}, boat: "" };
}

// The mystic mountain's timer (seconds) and gem colour of an island given
// with them, for its record; null without a timer.
function mountainOf(given) {
  if (given.timeNuiThanBi === undefined) return null;
  return { timeNuiThanBi: Number(given.timeNuiThanBi) || 0, namengoc: text(given.namengoc) };
}

const SALE_PRICE = 1000; // gold for a sold building
const START_DIAMONDS = 1000;

// Pays `price` = {vang, kimcuong} in the record's currency: false (nothing
// taken) when the currency is another or the account has too little.
function pay(s, tienmua, price) {
  const wallet = tienmua === "vang" ? "gold" : tienmua === "kimcuong" ? "diamonds" : null;
  if (!wallet || s[wallet] < price[tienmua]) return false;
  s[wallet] -= price[tienmua];
  return true;
}

function moneyPush(s, tienmua) {
  return tienmua === "kimcuong"
    ? { event: "updateMoney", data: { updatekimcuong: String(s.diamonds) } }
    : { event: "updateMoney", data: { updatevang: formatGold(s.gold) } };
}

// How many dragons an island of that level holds: 4 + 2 a level, or what
// the island's scenario record gives as "rongtoida" at its starting level
// (2 more a level from there).
const ROOM_BASE = 4;
function capacity(level, base = ROOM_BASE) {
  return base + 2 * level;
}

// The building purchase record of an emit: the object {name, cap,
// idcongtrinh, tienmua}. Its JSON text form is refused (null).
function purchaseRecord(arg) {
  return arg && typeof arg === "object" && !Array.isArray(arg) ? arg : null;
}


function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

class Islands {
  // options: {startGold, price, owned}; optionsFor(account), when given, the
  // options of one account's start (a new player's own islands).
  constructor(options = {}, optionsFor = null) {
    this.startGold = options.startGold ?? 10000;
    this.price = options.price ?? 5000;  // gold for one island
    this.owned = Array.isArray(options.owned) ? options.owned : null;
    this.optionsFor = optionsFor;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      const own = this.optionsFor ? this.optionsFor(account) : null;
      this.states.set(account, own
        ? newState(own.startGold ?? this.startGold, Array.isArray(own.owned) ? own.owned : null)
        : newState(this.startGold, this.owned));
    }
    return this.states.get(account);
  }

  record(island) {
    return {
      leveldao: String(island.level),
      congtrinh: island.plots.map((p) => ({ name: p.name, cap: p.cap })),
      rong: structuredClone(island.rong),
      trangtri: structuredClone(island.trangtri),
      vangroi: structuredClone(island.vangroi),
      ...(island.mountain || {}),
    };
  }

  // Requests of the road that the island state answers: {answer, pushes},
  // or null for any other class/method.
  request(account, name, data) {
    const s = this.state(account);
    const d = data && typeof data === "object" ? data : {};
    switch (name) {
      case "Main/MuaDao":
        return this.buy(account, data);
      case "Palvenor/NhatItemRoi": {
        // "nhat" takes an event item of the island once: a second taker is
        // told it is gone ("3"); "tha" lets go.
        const trangthai = text(d.trangthai);
        if (trangthai === "tha") return { answer: { status: "0" }, pushes: [] };
        const dao = text(d.dao);
        const island = /^\d+$/.test(dao) && Number(dao) < ISLANDS ? s.islands[Number(dao)] : null;
        const key = text(d.nameitem);
        if (trangthai !== "nhat" || !island) return { answer: { status: "1", message: "Không nhặt được" }, pushes: [] };
        if (island.taken.has(key)) return { answer: { status: "3", message: "Vật phẩm đã được nhặt" }, pushes: [] };
        island.taken.add(key);
        return { answer: { status: "0" }, pushes: [] };
      }
      case "Main/BanCongTrinh": {
        // Selling a building of the current island: the plot is empty again
        // and the sale price (1000 gold) is paid once.
        const idx = text(d.idcongtrinh);
        const plot = /^[0-3]$/.test(idx) ? s.islands[s.current].plots[Number(idx)] : null;
        if (!plot || plot.cap === 0) return { answer: { status: "1", message: "Không có công trình để bán" }, pushes: [] };
        plot.name = "DatTrong";
        plot.cap = 0;
        s.gold += SALE_PRICE;
        return { answer: { status: "0" }, pushes: [{ event: "updateMoney", data: { updatevang: formatGold(s.gold) } }] };
      }
      case "Main/xemGiaNangCapDao": {
        const island = s.islands[s.current];
        if (!island.owned || island.level > 2) return { answer: { status: "1", message: "Đảo đã đạt cấp tối đa" }, pushes: [] };
        return { answer: { status: "0", data: {
          sorongtoida: String(capacity(island.level, island.roomBase)),
          sorongtoidanew: String(capacity(island.level + 1, island.roomBase)),
          giavang: String(this.islandUpgradePrice(island.level)), giakimcuong: String(50 * island.level),
          huanchuongnew: String(10 * island.level) } }, pushes: [] };
      }
      case "Palvenor/DoiTenRong": {
        const dao = text(d.dao);
        const island = /^\d+$/.test(dao) && Number(dao) < ISLANDS ? s.islands[Number(dao)] : null;
        const dragon = island ? island.rong.find((r) => r && text(r.id) === text(d.idrong)) : null;
        const namenew = text(d.namenew).trim();
        if (!dragon) return { answer: { status: "1", message: "Không tìm thấy rồng" }, pushes: [] };
        if (!namenew || namenew.length > 20) return { answer: { status: "1", message: "Tên không hợp lệ" }, pushes: [] };
        dragon.namerong = namenew;
        return { answer: { status: "0", namenew, hoangkim: dragon.hoangkim !== undefined, sao: text(dragon.sao) }, pushes: [] };
      }
      case "Main/XemItemTrangTri":
        return { answer: { status: "0", message: text(d.nametrangtri).replace("(Clone)", "") + ": trang trí" }, pushes: [] };
      default:
        return null;
    }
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
        { event: "updateMoney", data: { updatevang: formatGold(s.gold) } },
        { event: "Info", data: { quadao: "thanhcong", datadao: this.record(island) } },
      ],
    };
  }

  // The building views of the request road, class "Main": the upgrade
  // offer, the information and the purchase offer of a plot of the current
  // island. The answer, or null for other methods.
  view(account, method, data) {
    const d = data && typeof data === "object" ? data : {};
    const name = text(d.name);
    const capText = text(d.cap);
    if (!["xemnangcapcongtrinh", "infocongtrinh", "xemcongtrinh"].includes(method)) return null;
    if (!name || !/^\d+$/.test(capText)) return { status: "1", message: "Công trình không hợp lệ" };
    const cap = Number(capText);
    switch (method) {
      case "xemnangcapcongtrinh":
        return { status: "0", data: {
          levelhientai: String(cap), leveltieptheo: String(cap + 1),
          chiso1: "Sản xuất|" + 100 * cap + " vàng", chiso2: "Sản xuất|" + 100 * (cap + 1) + " vàng",
          tilethanhcongvang: "60", tilethanhcongkimcuong: "100", levelnang: String(cap + 1),
          giavang: String(this.buildingPrice(cap)), giakimcuong: String(10 * (cap + 1)) } };
      case "infocongtrinh":
        return { status: "0", data: { ten: name, infosanxuat: "Sản xuất " + 100 * cap + " vàng" } };
      default:
        return { status: "0", data: "Sản xuất 100 vàng,Cấp 1," + this.buildingPrice(cap) + "," + name };
    }
  }

  buildingPrice(cap) {
    return 1000 * (cap + 1);
  }

  islandUpgradePrice(level) {
    return 2000 * level;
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
        // The purchase record {name, cap, idcongtrinh, tienmua}, cap the
        // island's level: the upgrade takes its gold price once.
        const rec = purchaseRecord(arg);
        const island = s.islands[s.current];
        if (!rec || !island.owned || island.level > 2 || Number(rec.cap) !== island.level) return [];
        const tienmua = text(rec.tienmua);
        const price = { vang: this.islandUpgradePrice(island.level), kimcuong: 50 * island.level };
        if (!pay(s, tienmua, price)) return [notice(tienmua === "kimcuong" ? "Không đủ kim cương" : "Không đủ vàng")];
        island.level += 1;
        return [
          moneyPush(s, tienmua),
          { event: "laithanhcong", data: { nangcapdaothanhcong: String(island.level) } },
        ];
      }
      case "xeminfo": {
        const i = text(arg);
        const plot = /^[0-3]$/.test(i) ? s.islands[s.current].plots[Number(i)] : null;
        if (!plot) return [];
        const info = plot.cap === 0 ? "Ô đất trống" : `${plot.name} cấp ${plot.cap}\\nSản xuất ${100 * plot.cap} vàng`;
        return [{ event: "Info", data: { infoct: info } }];
      }
      case "XemNangCapThucAn": {
        // "xem-<food>": the upgrade view; "nangcap-<food>-<currency>": the
        // upgrade, paid once in gold.
        const [what, food, currency] = text(arg).split("-");
        if (!food) return [];
        const level = s.food[food] || 1;
        const price = 500 * level;
        if (what === "xem") {
          return [{ event: "Info", data: { xemnangcapthucan: {
            name: food, namethucan1: `Cấp ${level}`, namethucan2: `Cấp ${level + 1}`,
            chiso1: `Tăng ${10 * level} kinh nghiệm`, chiso2: `Tăng ${10 * (level + 1)} kinh nghiệm`,
            capdonangbangvang: String(level), capdonangcapbangkimcuong: String(level),
            gianangcapvang: String(price), giannangcapbangkimcuong: String(5 * level) } } }];
        }
        if (what !== "nangcap") return [];
        if (currency !== "vang" || s.gold < price) return [notice("Không đủ vàng")];
        s.gold -= price;
        s.food[food] = level + 1;
        return [{ event: "updateMoney", data: { updatevang: formatGold(s.gold) } }];
      }
      case "Gettime":
        // The client asks for the server's clock after the login snapshot;
        // this server's times are the client's own, so nothing is pushed.
        return [];
      case "ChonThuyenMacDinh": {
        const boat = text(arg);
        if (boat) s.boat = boat;
        return [];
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
      case "nhatvang": {
        // Every coin of the current island, 10 gold each.
        const island = s.islands[s.current];
        if (island.vangroi.length === 0) return [];
        s.gold += 10 * island.vangroi.length;
        island.vangroi = [];
        return [{ event: "updateMoney", data: { updatevang: formatGold(s.gold) } }];
      }
      case "DropTrangTri": {
        const [name, x, y] = text(arg).split("+");
        const island = s.islands[s.current];
        const number = /^-?\d+(\.\d+)?$/;
        if (!island.owned || !(s.bag[name] > 0) || !number.test(x || "") || !number.test(y || "")) return [];
        s.bag[name] -= 1;
        island.trangtri.push({ name, x, y });
        return [{ event: "laithanhcong", data: { dotrangtri: [name, x, y] } }];
      }
      case "DeleteTrangtri": {
        const island = s.islands[s.current];
        const idx = text(arg);
        if (!/^\d+$/.test(idx) || Number(idx) >= island.trangtri.length) return [];
        const [removed] = island.trangtri.splice(Number(idx), 1);
        s.bag[removed.name] = (s.bag[removed.name] || 0) + 1;
        return [{ event: "laithanhcong", data: { cattrangtri: "cattrangtri+" + idx + "+" + removed.name } }];
      }
      case "nangcapcongtrinh": {
        // The purchase record {name, cap, idcongtrinh, tienmua}: buys a
        // building on an empty plot or raises a built one by one level.
        const rec = purchaseRecord(arg);
        if (!rec) return [];
        const i = rec ? Number(rec.idcongtrinh) : NaN;
        const plot = Number.isInteger(i) && i >= 0 && i <= 3 ? s.islands[s.current].plots[i] : null;
        if (!plot || !text(rec.name) || Number(rec.cap) !== plot.cap) return [];
        const tienmua = text(rec.tienmua);
        const price = { vang: this.buildingPrice(plot.cap), kimcuong: 10 * (plot.cap + 1) };
        if (!pay(s, tienmua, price)) {
          const why = tienmua === "kimcuong" ? "Không đủ kim cương" : "Không đủ vàng";
          return [{ event: "upcongtrinhthanhcong", data: { congtrinh: { trangthai: why } } }];
        }
        plot.name = text(rec.name);
        plot.cap += 1;
        return [
          moneyPush(s, tienmua),
          { event: "upcongtrinhthanhcong", data: { congtrinh: { trangthai: "thành công", idcongtrinh: i } } },
        ];
      }
      default:
        return null;
    }
  }
}

module.exports = { Islands, ISLANDS, formatGold, purchaseRecord, capacity };
