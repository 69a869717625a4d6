"use strict";
// The Halloween 2024 voyage (class "EventHalloween2024"), per account in
// memory: a boat on a 5 x 9 grid of islands, a hidden treasure, food bags
// and event coins. The scenario's `voyage` ({...DEFAULTS}) shapes it.
//   GetDataRaKhoi: the load {TuiLuongThuc, DongXuCo, vitriThuyen, vitriKhoBau,
//     XucTu {xuathien, vitriDangDen}, vitriThuyenTruocDo, BanDoKhoBau}.
//   ChonDao {hang, cot}: a move to a neighbour cell for one food bag and a
//     coin; every `ambushEvery`-th move the octopus stops the boat on its way
//     ("xuctu" true, the boat stays and the map is blocked); a move onto the
//     treasure brings the boat back to the harbour (2, 4) and names the next
//     treasure ("vitriKhoBau", taken in turn from `treasures`).
//   BoChay: one food bag to sail around the octopus onto the cell it blocked
//     ({vitriThuyen, TuiLuongThuc} and "vitriKhoBau" when that is the treasure).
//   DanhXucTu: the fight instead of the flight ({NameBoss, dame, hp} of
//     `octopus`, the tentacle battle's unit template "GameData/LanSu/<NameBoss>");
//   KetQuaKetLieu {kq "Thang" | "Thua"}: the fight's end; a win gives
//     `octopus.coins` coins ("infoqua") and the boat the blocked cell, a loss
//     leaves the octopus where it is.
//   The harbour:
//   ApTrung: starts the turtle-dragon egg (one at a time); NhanRongRua: the
//     dragon once `hatchSeconds` have passed on the server's clock.
//   XemGiaMua / MuaXeng {soluong, nameitem "TuiLuongThuc"}: the price of
//     food bags ("gia", `foodPrice` diamonds each) and the purchase ("soitem"
//     the new count); other items are the event screen's (lib/events.js).
//   XemMuaKhoBau: "0" with a treasure map ("BanDoKhoBau" > 0), else "2";
//     MuaKhoBau {nameitem}: one map for one of `prizes` ("BanDoKhoBau" left).

const { text } = require("./util");

const CLASS = "EventHalloween2024";
const ROWS = 5;
const COLS = 9;
const HARBOUR = [2, 4];

const DEFAULTS = {
  food: 10,
  coins: 0,
  boat: HARBOUR,
  previous: [-1, -1],
  treasures: [[0, 8], [4, 0], [1, 3]],
  ambushEvery: 3,
  maps: 1, // treasure maps owned ("BanDoKhoBau")
  hatchSeconds: 86400, // the egg hatches a day after it was started
  foodPrice: 2, // diamonds per food bag
  prizes: ["XuMaQuai", "BuaVang", "RuongKhoBau"], // what the merchant gives for a map
  // the octopus's battle: its unit, damage and the red tower's hit points
  // (three bars of hp / 3), weak enough for the demo's line-up; a win's coins
  octopus: { NameBoss: "BossXucTu", dame: 50, hp: 900, coins: 5 },
};

const FOOD = "TuiLuongThuc";
const HARBOUR_METHODS = ["ApTrung", "NhanRongRua", "XemMuaKhoBau", "MuaKhoBau"];

// A cell index written as decimal text, within 0..limit-1, else null.
function index(v, limit) {
  const t = text(v);
  return /^[0-9]$/.test(t) && Number(t) < limit ? Number(t) : null;
}

class Voyage {
  constructor(data = () => ({}), now = () => Date.now()) {
    this.data = data;
    this.now = now;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      const s = structuredClone({ ...DEFAULTS, ...(this.data().voyage || {}) });
      s.treasure = 0; // index into treasures
      s.moves = 0;
      s.ambush = null; // the cell the boat was heading to when stopped
      s.egg = null; // when the egg was started (server clock, ms)
      s.turtles = 0; // turtle dragons received
      s.won = {}; // the merchant's prizes by name
      s.fighting = false; // an octopus battle was started and not yet reported
      this.states.set(account, s);
    }
    return this.states.get(account);
  }

  load(s) {
    return {
      status: "0", message: "",
      TuiLuongThuc: s.food, DongXuCo: s.coins,
      vitriThuyen: s.boat, vitriKhoBau: s.treasures[s.treasure],
      XucTu: { xuathien: s.ambush !== null, vitriDangDen: s.ambush || s.boat },
      vitriThuyenTruocDo: s.previous, BanDoKhoBau: s.maps,
    };
  }

  // An answer when `name` is a voyage request, else null.
  request(account, name, data = {}) {
    if (name === `${CLASS}/GetDataRaKhoi`) return this.load(this.state(account));
    const method = name.startsWith(`${CLASS}/`) ? name.slice(CLASS.length + 1) : "";
    if (HARBOUR_METHODS.includes(method)) return this.harbour(this.state(account), method, data);
    if ((method === "XemGiaMua" || method === "MuaXeng") && text(data.nameitem) === FOOD) {
      return this.foodBags(this.state(account), method, data);
    }
    if (name === `${CLASS}/BoChay`) return this.flee(this.state(account));
    if (method === "DanhXucTu" || method === "KetQuaKetLieu") return this.fight(this.state(account), method, data);
    if (name !== `${CLASS}/ChonDao`) return null;
    const s = this.state(account);
    const hang = index(data.hang, ROWS);
    const cot = index(data.cot, COLS);
    if (hang === null || cot === null) return { status: "2", message: "Ô không hợp lệ" };
    if (s.ambush !== null) return { status: "2", message: "Bạch Tuộc Ma đang chặn đường" };
    if (Math.abs(hang - s.boat[0]) + Math.abs(cot - s.boat[1]) !== 1) {
      return { status: "2", message: "Chỉ đi được tới đảo bên cạnh" };
    }
    if (s.food < 1) return { status: "2", message: "Không đủ túi lương thực" };
    s.food -= 1;
    s.coins += 1;
    s.moves += 1;
    const answer = { status: "0", message: "", xuctu: false, TuiLuongThuc: s.food, DongXuCo: s.coins };
    if (s.ambushEvery > 0 && s.moves % s.ambushEvery === 0) {
      s.ambush = [hang, cot];
      return { ...answer, xuctu: true };
    }
    return { ...answer, ...this.arrive(s, [hang, cot]) };
  }

  // The boat reaches cell `to`: on the treasure it goes home and the next
  // treasure is given ("vitriKhoBau"), else it stays there.
  arrive(s, to) {
    const [th, tc] = s.treasures[s.treasure];
    if (to[0] === th && to[1] === tc) {
      s.treasure = (s.treasure + 1) % s.treasures.length;
      s.boat = HARBOUR;
      s.previous = [-1, -1];
      return { vitriKhoBau: s.treasures[s.treasure] };
    }
    s.previous = s.boat;
    s.boat = to;
    return {};
  }

  // BoChay: one food bag to sail around the octopus onto the cell it blocked.
  flee(s) {
    if (s.ambush === null) return { status: "2", message: "Không có Bạch Tuộc Ma chặn đường" };
    if (s.food < 1) return { status: "2", message: "Không đủ túi lương thực" };
    s.food -= 1;
    const to = s.ambush;
    s.ambush = null;
    return { status: "0", message: "", vitriThuyen: to, TuiLuongThuc: s.food, ...this.arrive(s, to) };
  }

  // DanhXucTu and KetQuaKetLieu: the octopus's battle and its result.
  fight(s, method, data) {
    if (method === "DanhXucTu") {
      if (s.ambush === null) return { status: "2", message: "Không có Bạch Tuộc Ma chặn đường" };
      s.fighting = true;
      const { NameBoss, dame, hp } = s.octopus;
      return { status: "0", message: "", NameBoss, dame, hp };
    }
    const kq = text(data.kq);
    if (kq !== "Thang" && kq !== "Thua") return { status: "2", message: "Kết quả không hợp lệ" };
    if (!s.fighting || s.ambush === null) return { status: "2", message: "Không có trận đánh Bạch Tuộc Ma nào" };
    s.fighting = false;
    if (kq === "Thua") return { status: "0", message: "" };
    const to = s.ambush;
    s.ambush = null;
    s.coins += s.octopus.coins;
    this.arrive(s, to);
    return { status: "0", message: "", infoqua: `Nhận được ${s.octopus.coins} Đồng Xu Cổ` };
  }

  // The incubator and the merchant.
  harbour(s, method, data) {
    switch (method) {
      case "ApTrung":
        if (s.egg !== null) return { status: "2", message: "Trứng đang được ấp" };
        s.egg = this.now();
        return { status: "0", message: "" };
      case "NhanRongRua":
        if (s.egg === null) return { status: "2", message: "Chưa có trứng nào đang ấp" };
        if (this.now() - s.egg < s.hatchSeconds * 1000) return { status: "2", message: "Trứng chưa nở" };
        s.egg = null;
        s.turtles += 1;
        return { status: "0", message: "Nhận được Rồng Rùa" };
      case "XemMuaKhoBau":
        return s.maps > 0 ? { status: "0", message: "" } : { status: "2", message: "Không có Bản đồ Kho báu" };
      default: { // MuaKhoBau
        const item = text(data.nameitem);
        if (!s.prizes.includes(item)) return { status: "2", message: "Không có phần quà này" };
        if (s.maps < 1) return { status: "2", message: "Không có Bản đồ Kho báu" };
        s.maps -= 1;
        s.won[item] = (s.won[item] || 0) + 1;
        return { status: "0", message: "", BanDoKhoBau: s.maps };
      }
    }
  }

  // The food bags of the harbour's buy pop-up.
  foodBags(s, method, data) {
    const t = text(data.soluong);
    const n = /^[0-9]{1,5}$/.test(t) ? Number(t) : 0;
    if (n < 1 || n > 32767) return { status: "2", message: "Số lượng không hợp lệ" };
    if (method === "XemGiaMua") return { status: "0", message: "", gia: `${n * s.foodPrice} kim cương` };
    s.food += n;
    return { status: "0", message: "", soitem: s.food };
  }
}

module.exports = { Voyage };
