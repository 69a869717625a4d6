"use strict";
// Gems per account: the gem bag (the scenario's `loginSnapshot.item.itemngoc`,
// names "<kind>-<level>"), three sockets per dragon (two open, the third
// opened with diamonds), and the gem absorption of the fire mountain.
//
//   "Palvenor"/"XemKhamNgoc" {idrong, dao}  {"status":"0","data":{allngoc, ngocrong {ngoc1..ngoc3: {name}},
//                                            thanhchiso, chisongoc, nameobject}}
//   "Palvenor"/"KhamNgoc" {idrong, ngoc}    one gem of the bag into the first free open socket
//   "Palvenor"/"ThaoNgoc" {idrong, vitri}   the gem of socket vitri (1 to 3) back into the bag
//   "Main"/"unlockNgoc" {idrong}            opens the third socket for 50 diamonds
//   "HapThuNgoc"/"GetData"                  the bag, the absorption figures and the running absorption
//   "HapThuNgoc"/"HapThu" {namengoc, soluong}  absorbs that many gems: "time" seconds of effect
// An empty socket's name is "", a closed one "lock". A refusal is
// {"status":"1","message":...}.

const { text, refuse } = require("./util");

const KINDS = ["ngocdo", "ngoclam", "ngoctim", "ngocvang", "ngocluc"];
const STAT = { ngocdo: "sucdanh", ngocvang: "hp", ngocluc: "netranh", ngoclam: "hutmau", ngoctim: "tilechimang" };
const PER_LEVEL = { ngocdo: 15, ngocvang: 100, ngocluc: 1, ngoclam: 1, ngoctim: 1 };
const UNLOCK_DIAMONDS = 50;
const ABSORB_SECONDS = [60, 300, 600, 1200, 1800]; // per gem, by gem level

// [kind, level] of a gem name "ngocdo-2" (a bare kind is level 1), or null.
function parse(name) {
  const [kind, level] = text(name).split("-");
  if (!KINDS.includes(kind)) return null;
  const n = level === undefined ? 1 : Number(level);
  return Number.isInteger(n) && n >= 1 && n < ABSORB_SECONDS.length ? [kind, n] : null;
}

class Gems {
  // islands: the island state (diamonds, island dragons); scenarioData(account); now(): ms.
  constructor(islands, scenarioData, now = () => Date.now()) {
    this.islands = islands;
    this.scenarioData = scenarioData;
    this.now = now;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      const rows = (((this.scenarioData(account) || {}).loginSnapshot || {}).item || {}).itemngoc;
      const bag = new Map();
      for (const r of Array.isArray(rows) ? rows : []) {
        const p = r && parse(r.namengoc);
        if (p) bag.set(`${p[0]}-${p[1]}`, (bag.get(`${p[0]}-${p[1]}`) || 0) + Math.max(0, Math.trunc(Number(r.soluong) || 0)));
      }
      this.states.set(account, { bag, sockets: new Map(), absorbing: null });
    }
    return this.states.get(account);
  }

  dragon(account, id) {
    for (const island of this.islands.state(account).islands) {
      const d = island.rong.find((r) => r && text(r.id) === text(id));
      if (d) return d;
    }
    return null;
  }

  sockets(account, id) {
    const s = this.state(account);
    if (!s.sockets.has(id)) s.sockets.set(id, ["", "", "lock"]);
    return s.sockets.get(id);
  }

  view(account, id) {
    const sockets = this.sockets(account, id);
    const chisongoc = { hp: "0", sucdanh: "0", tilechimang: "0", netranh: "0", hutmau: "0" };
    for (const name of sockets) {
      const p = parse(name);
      if (p) chisongoc[STAT[p[0]]] = String(Number(chisongoc[STAT[p[0]]]) + PER_LEVEL[p[0]] * p[1]);
    }
    return { ngocrong: { ngoc1: { name: sockets[0] }, ngoc2: { name: sockets[1] }, ngoc3: { name: sockets[2] } }, chisongoc };
  }

  allngoc(account) {
    return [...this.state(account).bag].filter(([, n]) => n > 0).map(([namengoc, n]) => ({ namengoc, soluong: String(n) }));
  }

  request(account, name, data) {
    const d = data && typeof data === "object" ? data : {};
    const s = this.state(account);
    switch (name) {
      case "Palvenor/XemKhamNgoc": {
        const dragon = this.dragon(account, d.idrong);
        if (!dragon) return refuse("Không tìm thấy rồng");
        const { ngocrong, chisongoc } = this.view(account, text(dragon.id));
        const sao = Number(dragon.sao) || 1;
        return { status: "0", data: { allngoc: this.allngoc(account), ngocrong,
          thanhchiso: { hp: String(100 * sao), maxhp: String(200 * sao), dame: String(30 * sao), maxdame: String(60 * sao) },
          chisongoc, nameobject: text(dragon.nameobject) + text(dragon.tienhoa) } };
      }
      case "Palvenor/KhamNgoc": {
        if (!this.dragon(account, d.idrong)) return refuse("Không tìm thấy rồng");
        const p = parse(d.ngoc);
        const gem = p ? `${p[0]}-${p[1]}` : "";
        if (!p || !(s.bag.get(gem) > 0)) return refuse("Không có ngọc này");
        const sockets = this.sockets(account, text(d.idrong));
        const free = sockets.indexOf("");
        if (free < 0) return refuse("Không còn ô trống để khảm");
        s.bag.set(gem, s.bag.get(gem) - 1);
        sockets[free] = gem;
        return { status: "0", tb: "thành công", ...this.view(account, text(d.idrong)) };
      }
      case "Palvenor/ThaoNgoc": {
        if (!this.dragon(account, d.idrong)) return refuse("Không tìm thấy rồng");
        const sockets = this.sockets(account, text(d.idrong));
        const i = Number(text(d.vitri)) - 1;
        const gem = Number.isInteger(i) && i >= 0 && i < 3 ? sockets[i] : "";
        if (!parse(gem)) return refuse("Ô này không có ngọc");
        sockets[i] = "";
        s.bag.set(gem, (s.bag.get(gem) || 0) + 1);
        return { status: "0", tb: "thành công", ...this.view(account, text(d.idrong)) };
      }
      case "Main/unlockNgoc": {
        if (!this.dragon(account, d.idrong)) return refuse("Không tìm thấy rồng");
        const sockets = this.sockets(account, text(d.idrong));
        if (sockets[2] !== "lock") return refuse("Ô ngọc đã mở");
        const wallet = this.islands.state(account);
        if (wallet.diamonds < UNLOCK_DIAMONDS) return refuse("Không đủ kim cương");
        wallet.diamonds -= UNLOCK_DIAMONDS;
        sockets[2] = "";
        return { status: "0", message: "" };
      }
      case "HapThuNgoc/GetData": {
        const chisohapthu = {};
        for (const { namengoc } of this.allngoc(account)) {
          const [kind, level] = parse(namengoc);
          chisohapthu[namengoc] = PER_LEVEL[kind] * level;
        }
        const a = s.absorbing && s.absorbing.until > this.now() ? s.absorbing : null;
        const left = a ? Math.ceil((a.until - this.now()) / 1000) : 0;
        return { status: "0", dataa: { allngoc: this.allngoc(account), chisohapthu, thoigianhapthu: ABSORB_SECONDS },
          HapThuNgoc: { ngoc: a ? a.gem : "" }, time: left, timehientai: left };
      }
      case "HapThuNgoc/HapThu": {
        const p = parse(d.namengoc);
        const gem = p ? `${p[0]}-${p[1]}` : "";
        const n = Number(text(d.soluong));
        if (s.absorbing && s.absorbing.until > this.now()) return refuse("Đang hấp thụ ngọc khác");
        if (!p || !Number.isInteger(n) || n < 1) return refuse("Chưa chọn ngọc");
        if ((s.bag.get(gem) || 0) < n) return refuse("Không đủ ngọc");
        s.bag.set(gem, s.bag.get(gem) - n);
        const time = ABSORB_SECONDS[p[1]] * n;
        s.absorbing = { gem, until: this.now() + time * 1000 };
        return { status: "0", time };
      }
      default:
        return null;
    }
  }
}

module.exports = { Gems, parse };
