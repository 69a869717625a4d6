"use strict";
// A new player's first play, per account, in memory: the name menu and the
// pushes the first-play walk-through waits for that no other part of the
// server sends. An account starts without a display name when the
// scenario's `newPlayer` is set (its login snapshot then carries an empty
// "tenhienthi").
//
//   emit "SetName" name   the first valid name (1 to 20 characters, not only
//                         spaces): "Thongbao" {"doiten": name}; a second name
//                         or an invalid one: a quick notice, nothing changes
//   road "Palvenor/ThaThucAn" after the name, the first time: the dragons
//                         eat and level up, "Thongbao" {"qualevel", "qua"}
//                         from `newPlayer.levelGift`, `newPlayer.levelUpMs`
//                         milliseconds later (0 by default)
//
// The rest of the walk-through's pushes come from the breeding state
// ("itemlairong", "laithanhcong" with "additem" and "chucphuc") and the
// island state ("upcongtrinhthanhcong", "laithanhcong" with
// "nangcapdaothanhcong").

const MAX_NAME = 20;

function notice(tb) {
  return { event: "Thongbao", data: { tbnhanh: { tb, time: 3 } } };
}

class Tutorial {
  constructor() {
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) this.states.set(account, { name: "", fed: false });
    return this.states.get(account);
  }

  // The display name the account was given here ("" before).
  nameOf(account) {
    return this.state(account).name;
  }

  // Channel emits: the pushes to send, or null when the event is not one of these.
  answer(scenario, account, event, arg) {
    if (event !== "SetName" || !scenario.newPlayer) return null;
    const s = this.state(account);
    const name = typeof arg === "string" ? arg.trim() : "";
    if (s.name) return [notice("Bạn đã có tên nhân vật")];
    if (!name || [...name].length > MAX_NAME) return [notice("Tên không hợp lệ")];
    s.name = name;
    return [{ event: "Thongbao", data: { doiten: name } }];
  }

  // Road requests: {answer, pushes}, or null when the request is not one of these.
  request(scenario, account, name) {
    if (name !== "Palvenor/ThaThucAn" || !scenario.newPlayer) return null;
    const s = this.state(account);
    if (!s.name || s.fed) return null;
    s.fed = true;
    const gift = scenario.newPlayer.levelGift || { qualevel: "Quà lên cấp", qua: [] };
    const delayMs = Number(scenario.newPlayer.levelUpMs) || 0;
    return { answer: { status: "0" }, pushes: [{ event: "Thongbao", data: structuredClone(gift), delayMs }] };
  }
}

module.exports = { Tutorial, MAX_NAME };
