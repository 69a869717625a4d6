"use strict";
// The encrypted road of a running server: requests sent together under one
// counter, as the challenge ranking page sends its list and ten pictures, are
// all answered, each under the next counter; a request under a counter the
// server never handed out is still refused.

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { spawn } = require("node:child_process");
const cipher = require("../lib/cipher");

const SERVER = path.join(__dirname, "..", "server.js");
const bases = (() => {
  const c = require(path.join(__dirname, "..", "..", "..", "config", "client.json"));
  return { key: c.requestKeyBase, iv: c.requestIvBase };
})();

function start() {
  const child = spawn(process.execPath, [SERVER, "--port", "0", "--quiet", "--exit-with-parent",
    "--scenario", path.join(__dirname, "..", "scenarios", "demo.json")], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (b) => {
      out += b;
      const m = /PORT (\d+)/.exec(out);
      if (m) resolve({ child, base: `http://127.0.0.1:${m[1]}` });
    });
    child.on("exit", (code) => reject(new Error(`server exited with ${code}`)));
  });
}

async function signIn(base) {
  for (let i = 0; i < 5; i++) { // the demo queues the first attempt
    const r = await fetch(`${base}/dangnhapfbk3.9`, {
      method: "POST", headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ taikhoan: "test", matkhau: "123456" }),
    });
    const a = await r.json();
    if (a.status === "0") return a.token;
  }
  throw new Error("no session");
}

function send(base, token, counter, request) {
  return fetch(`${base}/RequestSend23`, {
    method: "POST",
    headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
    body: JSON.stringify({ taikhoan: "test", data: cipher.encrypt(bases, token, counter, JSON.stringify(request)) }),
  }).then(async (r) => ({ status: r.status, body: await r.text() }));
}

// The answer's JSON when it opens under `counter`, else null. (Two counters
// can share a key: "1" + the token's 10th character is "10" when that is "1";
// so each answer is opened under the one it names, not searched for.)
function open(token, body, counter) {
  try {
    return JSON.parse(cipher.decrypt(bases, token, counter, body));
  } catch {
    return null;
  }
}

test("requests sent together under one counter are all answered, each under the next counter", async (t) => {
  const { child, base } = await start();
  t.after(() => child.kill());
  const token = await signIn(base);
  const burst = [{ class: "Main", method: "GetTopLoiDai", data: {} }];
  for (let i = 0; i < 10; i++) burst.push({ class: "Main", method: "GetAvtFriend", data: { idfriend: `fr-${i}` } });
  const answers = await Promise.all(burst.map((r) => send(base, token, 0, r)));
  assert.deepEqual(answers.map((a) => a.status), burst.map(() => 200));
  // Answer k (in the order the server answered) is sealed under counter k and hands out k + 1.
  const under = [];
  for (const a of answers) {
    const k = burst.findIndex((_, c) => {
      const o = open(token, a.body, c);
      return o !== null && o.solanrequest === c + 1;
    });
    under.push(k);
  }
  assert.deepEqual(under.sort((a, b) => a - b), burst.map((_, i) => i), "each under its own counter");

  const stray = await send(base, token, 987654, { class: "Main", method: "Ping", data: {} });
  assert.equal(stray.status, 400, "a counter never handed out");
});
