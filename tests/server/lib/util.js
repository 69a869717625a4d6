"use strict";
// Small helpers the game areas share.

// A value as text: strings as they are, null and undefined as "".
function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

// The "Thongbao" notice push with an OK button.
function notice(tb) {
  return { event: "Thongbao", data: { tb, a: true, btok: true } };
}

// A road request's refusal.
function refuse(message) {
  return { status: "1", message };
}

// Gold as the top bar shows it: whole thousands with a "." between groups.
function formatGold(n) {
  return String(Math.trunc(n)).replace(/\B(?=(\d{3})+(?!\d))/g, ".");
}

// The state kept under `key` in the map `states`, made by `make()` the
// first time it is asked for.
function kept(states, key, make) {
  if (!states.has(key)) states.set(key, make());
  return states.get(key);
}

module.exports = { text, notice, refuse, formatGold, kept };
