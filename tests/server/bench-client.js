#!/usr/bin/env node
"use strict";
// node bench-client.js BASE_URL TOKEN COUNT [EVENT] [ROUNDS]
// The npm socket.io-client side of the push throughput benchmark: connects
// (websocket transport), prints "READY <sid>", waits for COUNT events named
// EVENT (default "Flood") and prints "RECEIVED <count> <ms from first to last>
// <CPU µs of this process over the same span>". With ROUNDS (default 1) it
// stays connected and does that ROUNDS times, one line per round.

const { io } = require("socket.io-client");

const [base, token, countText, event = "Flood", roundsText = "1"] = process.argv.slice(2);
const count = Number(countText);
let rounds = Number(roundsText);
if (!base || !token || !Number.isInteger(count) || count < 1 || !Number.isInteger(rounds) ||
    rounds < 1) {
  process.stderr.write("usage: node bench-client.js BASE_URL TOKEN COUNT [EVENT] [ROUNDS]\n");
  process.exit(2);
}

const socket = io(base, { transports: ["websocket"], query: { token }, reconnection: false });
let received = 0;
let first = 0;
socket.on("connect", () => process.stdout.write(`READY ${socket.id}\n`));
socket.on("connect_error", (e) => {
  process.stderr.write(`bench-client: ${e.message}\n`);
  process.exit(1);
});
let startCpu;
socket.on(event, () => {
  if (received === 0) {
    first = performance.now();
    startCpu = process.cpuUsage();
  }
  if (++received === count) {
    const cpu = process.cpuUsage(startCpu);
    process.stdout.write(
      `RECEIVED ${received} ${(performance.now() - first).toFixed(2)} ${cpu.user + cpu.system}\n`);
    received = 0;
    if (--rounds === 0) {
      socket.close();
      process.exit(0);
    }
  }
});
