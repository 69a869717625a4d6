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

module.exports = { text, notice, refuse, formatGold };
