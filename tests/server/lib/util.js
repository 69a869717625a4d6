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

module.exports = { text, notice, refuse };
