"use strict";
// The island dragons' care per account, class "Palvenor" of the road, over the
// island state (its dragons) and the bag (its dragons and food):
//
//   "ThaThucAn" {namethucan, dangodao}   drops one food of the bag: {"dropthucan":{"soluong":"1"}}
//   "RongAn" {namerong: id, namethucan, dangodao}  a dragon eats a dropped food: experience
//       ("qua" {exp, exprongcong}); a full bar is a level ("lencap" true and the new "rong" record);
//       then it digests for an hour
//   "XemTimeTieuHoa" {idrong, dao}       level, experience and the digestion time left
//   "XemInfoRong", "GetinfoDraIsland" {idrong, dao}  a dragon's information
//   "PhongChienTuong" {idrong}           the account's champion dragon
//   "CatRong" {idrong, dao}              an island dragon into the bag ("Dra"), while a slot is free
//   "ThaRong" {idrong}                   a bag dragon onto the current island ("dragon"); a full
//       island answers status "1" with the swap list "openmenudoirong"
// A refusal is {"status":"1","message":...}.

const { text, refuse } = require("./util");
const { capacity } = require("./islands");

const DIGEST_SECONDS = 3600;

class Palvenor {
  // islands, bag: the island state and the bag (lib/islands.js, lib/bag.js); now(): ms.
  constructor(islands, bag, now = () => Date.now()) {
    this.islands = islands;
    this.bag = bag;
    this.now = now;
    this.care = new Map(); // account -> Map id -> {level, exp, maxexp, fedUntil}
    this.champion = new Map(); // account -> dragon id
  }

  careOf(account, id) {
    if (!this.care.has(account)) this.care.set(account, new Map());
    const all = this.care.get(account);
    if (!all.has(id)) all.set(id, { level: 1, exp: 0, maxexp: 100, fedUntil: 0 });
    return all.get(id);
  }

  // [island, index] of an island dragon; dao "" looks on every island.
  find(account, id, dao) {
    const s = this.islands.state(account);
    const numbers = /^\d+$/.test(text(dao)) ? [Number(dao)] : s.islands.map((_, n) => n);
    for (const n of numbers) {
      const island = s.islands[n];
      const i = island ? island.rong.findIndex((r) => r && text(r.id) === text(id)) : -1;
      if (i >= 0) return [island, i];
    }
    return [null, -1];
  }

  request(account, name, data) {
    if (!name.startsWith("Palvenor/")) return null;
    const d = data && typeof data === "object" ? data : {};
    const method = name.slice("Palvenor/".length);
    switch (method) {
      case "ThaThucAn": {
        const food = text(d.namethucan);
        if (!this.bag.take(account, food)) return refuse("Không còn thức ăn này");
        return { status: "0", dropthucan: { soluong: "1" } };
      }
      case "RongAn": {
        const [island, i] = this.find(account, d.namerong, d.dangodao);
        if (!island) return refuse("Không tìm thấy rồng");
        const dragon = island.rong[i];
        const c = this.careOf(account, text(dragon.id));
        if (c.fedUntil > this.now()) return refuse("Rồng đang tiêu hóa");
        const gain = 10 * this.bag.foodLevel(account, text(d.namethucan));
        c.exp += gain;
        c.fedUntil = this.now() + DIGEST_SECONDS * 1000;
        const answer = { status: "0", qua: { exp: `+${gain}`, exprongcong: `+${2 * gain}` }, lencap: false };
        if (c.exp >= c.maxexp) {
          c.level += 1;
          c.exp -= c.maxexp;
          c.maxexp = 100 * c.level;
          answer.lencap = true;
          answer.rong = structuredClone(dragon);
        }
        return answer;
      }
      case "XemTimeTieuHoa": {
        const [island, i] = this.find(account, d.idrong, d.dao);
        if (!island) return refuse("Không tìm thấy rồng");
        const dragon = island.rong[i];
        const c = this.careOf(account, text(dragon.id));
        return { status: "0", level: String(c.level), namerong: text(dragon.namerong), hoangkim: dragon.hoangkim !== undefined,
          sao: text(dragon.sao), exp: String(c.exp), maxexp: String(c.maxexp),
          timeconlai: String(Math.max(0, Math.ceil((c.fedUntil - this.now()) / 1000))), tienhoa: text(dragon.tienhoa) };
      }
      case "XemInfoRong": {
        const [island, i] = this.find(account, d.idrong, d.dao);
        if (!island) return refuse("Không tìm thấy rồng");
        const dragon = island.rong[i];
        const sao = text(dragon.sao);
        return { status: "0", saorong: sao, hoangkim: dragon.hoangkim !== undefined, info: {
          namerong: text(dragon.namerong), txttruongthanh: Number(dragon.tienhoa) >= 1 ? "Đã trưởng thành" : "Chưa trưởng thành",
          nameobject: text(dragon.nameobject) + text(dragon.tienhoa), hiem: "Hiếm",
          thongtin: [{ phantramvang: { cong: sao, sao } }] } };
      }
      case "GetinfoDraIsland": {
        const [island, i] = this.find(account, d.idrong, d.dao);
        if (!island) return refuse("Không tìm thấy rồng");
        const dragon = island.rong[i];
        const wanted = d.get && typeof d.get === "object" ? Object.keys(d.get) : ["namerong", "nameobject", "tienhoa"];
        const datadra = {};
        for (const key of wanted) datadra[key] = text(dragon[key]);
        return { status: "0", datadra };
      }
      case "PhongChienTuong": {
        const [island] = this.find(account, d.idrong, "");
        if (!island) return refuse("Không tìm thấy rồng");
        this.champion.set(account, text(d.idrong));
        return { status: "0", message: "" };
      }
      case "CatRong": {
        const [island, i] = this.find(account, d.idrong, d.dao);
        if (!island) return refuse("Không tìm thấy rồng");
        const bag = this.bag.state(account);
        if (bag.dragons.length >= bag.slots.tuirong) return refuse("Túi rồng đã đầy");
        const [dragon] = island.rong.splice(i, 1);
        const c = this.careOf(account, text(dragon.id));
        const Dra = {
          id: text(dragon.id), nameitem: text(dragon.nameitem || `${text(dragon.nameobject)}-1`), sao: text(dragon.sao),
          level: String(c.level), exp: String(c.exp), maxexp: String(c.maxexp), tienhoa: text(dragon.tienhoa),
          namerong: text(dragon.namerong), nameobject: text(dragon.nameobject), ngoc: [],
        };
        bag.dragons.push({ ...Dra, sao: Number(Dra.sao) || 1 });
        return { status: "0", Dra };
      }
      case "ThaRong": {
        const bag = this.bag.state(account);
        const bi = bag.dragons.findIndex((r) => text(r.id) === text(d.idrong));
        if (bi < 0) return refuse("Không tìm thấy rồng");
        const s = this.islands.state(account);
        const island = s.islands[s.current];
        if (!island.owned) return refuse("Bạn chưa có đảo này");
        if (island.rong.length >= capacity(island.level, island.roomBase)) {
          return { status: "1", message: "Đảo đã đầy rồng", openmenudoirong: island.rong.map((r) => ({
            id: text(r.id), nameitem: text(r.nameitem || `${text(r.nameobject)}-1`), nameobject: text(r.nameobject),
            tienhoa: text(r.tienhoa), sao: text(r.sao) })) };
        }
        const [b] = bag.dragons.splice(bi, 1);
        const dragon = { id: text(b.id), nameobject: text(b.nameobject), namerong: text(b.namerong), sao: text(b.sao),
          tienhoa: text(b.tienhoa), chiso: { hienthiten: "true" } };
        island.rong.push(dragon);
        return { status: "0", dragon };
      }
      default:
        return null;
    }
  }
}

module.exports = { Palvenor, DIGEST_SECONDS };
