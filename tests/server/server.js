#!/usr/bin/env node
"use strict";
// The local game server: sign-in endpoints, game-server login, the encrypted
// request road, plain game requests, the Socket.IO channel, asset packages,
// and a control interface for tests under /control/. See README.md.
//
//   node server.js [--port N] [--port-file F] [--tls-cert C --tls-key K]
//                  [--client-config FILE] [--scenario FILE] [--packages DIR]
//                  [--package-sources DIR]
//                  [--ping-interval MS] [--ping-timeout MS] [--quiet]
//                  [--exit-with-parent] [--wait-for-port]
//
// --wait-for-port: while the port is taken, print "WAITING FOR PORT" once
// and try again every 50 ms (a restart that is ready before the old server
// goes).

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const http = require("node:http");
const https = require("node:https");
const express = require("express");
const { Server } = require("socket.io");
const { Sessions } = require("./lib/sessions");
const { Scenario } = require("./lib/scenario");
const friends = require("./lib/friends");

function usage(message) {
  process.stderr.write(`server.js: ${message}\n`);
  process.exit(2);
}

function parseArgs(argv) {
  const opts = {
    port: 0,
    portFile: null,
    tlsCert: null,
    tlsKey: null,
    clientConfig: path.join(__dirname, "..", "..", "config", "client.json"),
    scenario: path.join(__dirname, "scenarios", "default.json"),
    packages: path.join(__dirname, "packages"),
    packageSources: null,
    pingInterval: 25000,
    pingTimeout: 20000,
    quiet: false,
    exitWithParent: false,
    waitForPort: false,
  };
  const value = (i) => {
    if (i + 1 >= argv.length) usage(`${argv[i]} needs a value`);
    return argv[i + 1];
  };
  const int = (i, min) => {
    const n = Number(value(i));
    if (!Number.isInteger(n) || n < min) usage(`${argv[i]} needs a whole number >= ${min}`);
    return n;
  };
  for (let i = 0; i < argv.length; i++) {
    switch (argv[i]) {
      case "--port": opts.port = int(i, 0); i++; break;
      case "--port-file": opts.portFile = value(i); i++; break;
      case "--tls-cert": opts.tlsCert = value(i); i++; break;
      case "--tls-key": opts.tlsKey = value(i); i++; break;
      case "--client-config": opts.clientConfig = value(i); i++; break;
      case "--scenario": opts.scenario = value(i); i++; break;
      case "--packages": opts.packages = value(i); i++; break;
      case "--package-sources": opts.packageSources = value(i); i++; break;
      case "--ping-interval": opts.pingInterval = int(i, 1); i++; break;
      case "--ping-timeout": opts.pingTimeout = int(i, 1); i++; break;
      case "--quiet": opts.quiet = true; break;
      case "--exit-with-parent": opts.exitWithParent = true; break;
      case "--wait-for-port": opts.waitForPort = true; break;
      default: usage(`unknown option ${argv[i]}`);
    }
  }
  if (opts.port > 65535) usage("--port must be at most 65535");
  if (!!opts.tlsCert !== !!opts.tlsKey) usage("--tls-cert and --tls-key go together");
  return opts;
}

function readBases(file) {
  let config;
  try {
    config = JSON.parse(fs.readFileSync(file, "utf8"));
  } catch (e) {
    usage(`cannot read the client config ${file}: ${e.message}`);
  }
  const key = config.requestKeyBase;
  const iv = config.requestIvBase;
  if (typeof key !== "string" || Buffer.byteLength(key) !== 22 ||
      typeof iv !== "string" || Buffer.byteLength(iv) !== 6) {
    usage(`${file}: requestKeyBase must have 22 and requestIvBase 6 ASCII characters`);
  }
  return { key, iv };
}

const opts = parseArgs(process.argv.slice(2));
const bases = readBases(opts.clientConfig);
const scenario = new Scenario(path.dirname(opts.scenario));
try {
  scenario.load(opts.scenario);
} catch (e) {
  usage(`cannot load the scenario ${opts.scenario}: ${e.message}`);
}
const sessions = new Sessions();
const { Game } = require("./lib/game");
// Every game area's state per account; the areas' pushes to other accounts
// go to each open channel of that account.
const game = new Game(scenario, {
  deliver: (account, event, data) => {
    for (const [, socket] of io.of("/").sockets) {
      if (socket.data.account === account && socket.connected) socket.emit(event, data);
    }
  },
  accounts: () => [...new Set([...io.of("/").sockets.values()].map((s) => s.data.account))],
  host: () => hostName,
});
const { replays, rewards, offers, earlier, sinhNhat, envelopeTree } = game;
const log = []; // what tests read back through /control/log
let answerDelayMs = 0; // set through /control/config: every answer waits this long
// Faults set through /control/fault, each used up as it strikes.
const faults = {
  garble: 0,          // road answers still to garble (the counter moves on all the same)
  frozenUntil: 0,     // Date.now() until which no HTTP answer starts
  drop: 0,            // HTTP answers still to cut off half way
  damaged: new Map(), // package name -> {kind: "flip" | "truncate" | "html" | "digest", times left}
};
let hostName = "127.0.0.1:0";

function say(line) {
  if (!opts.quiet) process.stderr.write(`[server] ${line}\n`);
}

function record(entry) {
  entry.seq = log.length;
  entry.at = Date.now();
  log.push(entry);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---------------------------------------------------------------- HTTP app

const app = express();
app.disable("x-powered-by");
app.set("etag", false);
// The fight record upload keeps its exact bytes: taken before the JSON parser.
app.post("/UpdateReplayData.php", express.raw({ type: () => true, limit: "128mb" }), (req, res) => {
  const id = typeof req.query.FileName === "string" ? req.query.FileName : "";
  const text = Buffer.isBuffer(req.body) ? req.body.toString("utf8") : "";
  const ok = replays.upload(id, text);
  record({ type: "replayUpload", id, ok, bytes: Buffer.isBuffer(req.body) ? req.body.length : 0 });
  res.status(ok ? 200 : 404).type("text/plain").send(ok ? "ok" : "unknown fight");
});
app.get("/DataReplay/:file", (req, res) => {
  const m = /^(.+)\.txt$/.exec(req.params.file);
  const text = m ? replays.download(m[1]) : null;
  record({ type: "replayDownload", id: m ? m[1] : "", ok: text !== null });
  if (text === null) res.status(404).type("text/plain").send("not found");
  else res.type("text/plain; charset=utf-8").send(text);
});
app.use(express.json({ limit: "4mb" }));

app.use(async (req, res, next) => {
  if (req.path.startsWith("/control/")) {
    next();
    return;
  }
  if (answerDelayMs > 0) await sleep(answerDelayMs);
  const frozen = faults.frozenUntil - Date.now();
  if (frozen > 0) {
    record({ type: "fault", fault: "freeze", path: req.path, waitMs: frozen });
    await sleep(frozen);
  }
  if (faults.drop > 0) {
    faults.drop--;
    cutOffHalfWay(req, res);
  }
  next();
});

// The answer's head (with its full length) and the first half of its body go
// out, then the TCP connection is reset. Works for res.send and for piped
// files alike: everything written is held back until the end.
function cutOffHalfWay(req, res) {
  const path = req.path;
  const write = res.write.bind(res);
  const chunks = [];
  const hold = (chunk, encoding) => {
    if (chunk === undefined || chunk === null || typeof chunk === "function") return;
    chunks.push(Buffer.isBuffer(chunk) ? chunk : Buffer.from(String(chunk), typeof encoding === "string" ? encoding : "utf8"));
  };
  res.write = (chunk, encoding, cb) => {
    hold(chunk, encoding);
    if (typeof encoding === "function") encoding();
    else if (typeof cb === "function") cb();
    return true;
  };
  res.end = (chunk, encoding) => {
    hold(chunk, encoding);
    const bytes = Buffer.concat(chunks);
    record({ type: "fault", fault: "drop", path, bytes: bytes.length });
    if (!res.headersSent) res.setHeader("Content-Length", String(bytes.length));
    write(bytes.subarray(0, Math.floor(bytes.length / 2)), () => {
      setTimeout(() => res.socket && cutConnection(res.socket), 50);
    });
    return res;
  };
}

// ---- control interface for tests

app.get("/control/log", (req, res) => {
  const since = Number.parseInt(req.query.since || "0", 10) || 0;
  res.json(log.slice(since));
});

app.get("/control/state", (req, res) => {
  const sockets = [];
  for (const [, s] of io.of("/").sockets) {
    sockets.push({ sid: s.id, account: s.data.account, pongs: s.data.pongs, connectedAt: s.data.connectedAt });
  }
  res.json({
    sockets,
    sessions: sessions.list().map((s) => ({ account: s.account, counter: s.last })),
    pingInterval: io.engine.opts.pingInterval,
    pingTimeout: io.engine.opts.pingTimeout,
  });
});

function targets(to) {
  const out = [];
  for (const [, s] of io.of("/").sockets) {
    if (to === undefined || to === null || to === s.id || to === s.data.account) out.push(s);
  }
  return out;
}

// {event, data?, to?} or {rawMessage, to?}: pushes to the matching clients
// (all when `to` is absent). rawMessage is sent as an Engine.IO message as is,
// for malformed packets.
app.post("/control/push", (req, res) => {
  const { event, data, to, rawMessage } = req.body || {};
  const list = targets(to);
  for (const s of list) {
    if (typeof rawMessage === "string") s.conn.write(rawMessage);
    else if (data === undefined) s.emit(event);
    else s.emit(event, data);
  }
  res.json({ sent: list.length });
});

// {event, data, count, to?, raw?}: pushes `count` events as fast as the server
// can and logs {type: "flood-done"} at the end. With raw the events are
// encoded once and written to the connection as one run of ready WebSocket
// frames, so that the server is not what limits a throughput measurement.
app.post("/control/flood", (req, res) => {
  const { event, data, count, to, raw } = req.body || {};
  const list = targets(to);
  const total = Math.max(0, Number(count) || 0);
  const started = Date.now();
  if (raw) {
    const frame = wsTextFrame(`42${JSON.stringify(data === undefined ? [event] : [event, data])}`);
    const run = Buffer.alloc(frame.length * total);
    for (let i = 0; i < total; i++) frame.copy(run, i * frame.length);
    for (const s of list) s.request.socket.write(run);
    record({ type: "flood-done", ms: Date.now() - started });
    res.json({ sockets: list.length });
    return;
  }
  let left = total;
  const step = () => {
    const n = Math.min(left, 2000);
    for (let i = 0; i < n; i++) for (const s of list) s.emit(event, data);
    left -= n;
    if (left > 0) setImmediate(step);
    else record({ type: "flood-done", ms: Date.now() - started });
  };
  setImmediate(step);
  res.json({ sockets: list.length });
});

// One unmasked, final WebSocket text frame (server to client).
function wsTextFrame(text) {
  const payload = Buffer.from(text, "utf8");
  let head;
  if (payload.length < 126) {
    head = Buffer.from([0x81, payload.length]);
  } else if (payload.length < 65536) {
    head = Buffer.from([0x81, 126, payload.length >> 8, payload.length & 0xff]);
  } else {
    head = Buffer.alloc(10);
    head[0] = 0x81;
    head[1] = 127;
    head.writeBigUInt64BE(BigInt(payload.length), 2);
  }
  return Buffer.concat([head, payload]);
}

// {to?, mode}: "close" ends the transport cleanly, "reset" destroys the TCP
// connection, "disconnect" leaves the namespace ("41") and closes.
// Ends a connection without a clean close: a TCP reset where the socket has a
// TCP handle of its own; a TLS socket (whose handle is the TLS layer, which
// Node cannot reset) is destroyed without its closing alert instead.
function cutConnection(socket) {
  if (!socket || socket.destroyed) return;
  if (!socket.encrypted && typeof socket.resetAndDestroy === "function") {
    try {
      socket.resetAndDestroy();
      return;
    } catch (_) {
      // fall through to a plain destroy
    }
  }
  socket.destroy();
}

app.post("/control/drop", (req, res) => {
  const { to, mode = "close" } = req.body || {};
  const list = targets(to);
  for (const s of list) {
    if (mode === "reset") cutConnection(s.request.socket);
    else if (mode === "disconnect") s.disconnect(true);
    else s.conn.close();
  }
  res.json({ dropped: list.length });
});

// {pingInterval?, pingTimeout?, delayMs?}
app.post("/control/config", (req, res) => {
  const { pingInterval, pingTimeout, delayMs } = req.body || {};
  if (Number.isInteger(pingInterval) && pingInterval > 0) io.engine.opts.pingInterval = pingInterval;
  if (Number.isInteger(pingTimeout) && pingTimeout > 0) io.engine.opts.pingTimeout = pingTimeout;
  if (Number.isInteger(delayMs) && delayMs >= 0) answerDelayMs = delayMs;
  res.json({ pingInterval: io.engine.opts.pingInterval, pingTimeout: io.engine.opts.pingTimeout, delayMs: answerDelayMs });
});

// {garble?: n, freezeMs?: ms, drop?: n, damage?: {package, kind, times?}, clear?: true}
app.post("/control/fault", (req, res) => {
  const { garble, freezeMs, drop, damage, clear } = req.body || {};
  if (clear) {
    faults.garble = 0;
    faults.frozenUntil = 0;
    faults.drop = 0;
    faults.damaged.clear();
  }
  if (Number.isInteger(garble) && garble >= 0) faults.garble = garble;
  if (Number.isInteger(freezeMs) && freezeMs >= 0) faults.frozenUntil = Date.now() + freezeMs;
  if (Number.isInteger(drop) && drop >= 0) faults.drop = drop;
  if (damage && typeof damage.package === "string") {
    if (!["flip", "truncate", "html", "digest"].includes(damage.kind)) {
      res.status(400).json({ ok: false, error: "damage.kind must be flip, truncate, html or digest" });
      return;
    }
    if (damage.kind === "digest" && !opts.packageSources) {
      res.status(400).json({ ok: false, error: "damage.kind digest needs --package-sources" });
      return;
    }
    const times = Number.isInteger(damage.times) && damage.times > 0 ? damage.times : Infinity;
    faults.damaged.set(damage.package, { kind: damage.kind, times });
  }
  res.json({
    garble: faults.garble, frozenMs: Math.max(0, faults.frozenUntil - Date.now()), drop: faults.drop,
    damaged: Object.fromEntries([...faults.damaged].map(([name, d]) => [name, d.kind])),
  });
});

// {file?: name under scenarios/, merge?: object}
app.post("/control/scenario", (req, res) => {
  const { file, merge } = req.body || {};
  try {
    if (file) scenario.loadNamed(file);
    if (merge) scenario.merge(merge);
    res.json({ ok: true });
  } catch (e) {
    res.status(400).json({ ok: false, error: e.message });
  }
});

app.post("/control/reset", (req, res) => {
  log.length = 0;
  res.json({ ok: true });
});

// Deterministic bytes (byte i = i % 251), sent in chunks with a pause between
// them, for download tests: /control/blob/BYTES?chunk=N&delayMs=M
app.get("/control/blob/:bytes", async (req, res) => {
  const total = Number.parseInt(req.params.bytes, 10);
  const chunk = Math.max(1, Number.parseInt(req.query.chunk || "65536", 10) || 65536);
  const delay = Math.max(0, Number.parseInt(req.query.delayMs || "0", 10) || 0);
  if (!Number.isInteger(total) || total < 0 || total > 256 * 1024 * 1024) {
    res.status(400).end();
    return;
  }
  res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": total });
  let closed = false;
  res.on("close", () => { closed = true; });
  for (let sent = 0; sent < total && !closed;) {
    const n = Math.min(chunk, total - sent);
    const buf = Buffer.allocUnsafe(n);
    for (let i = 0; i < n; i++) buf[i] = (sent + i) % 251;
    sent += n;
    if (!res.write(buf)) await new Promise((r) => res.once("drain", r));
    if (delay > 0 && sent < total) await sleep(delay);
  }
  res.end();
});

// A redirect for tests of the client's redirect rules:
// /control/redirect?to=URL answers 302 to URL; without "to" it is the
// destination, answers "arrived" and records that it was reached.
function redirectRoute(req, res) {
  const to = typeof req.query.to === "string" ? req.query.to : "";
  if (to) {
    res.redirect(302, to);
    return;
  }
  record({ type: "redirected", path: req.path });
  res.type("text/plain").send("arrived");
}
app.get("/control/redirect", redirectRoute);

// ---- sign-in server

app.get("/AllServeRGet", (req, res) => {
  res.json(scenario.fill(scenario.data.serverList || {}, hostName));
});

function checkAccount(body) {
  const accounts = scenario.data.accounts || {};
  const id = body && typeof body.taikhoan === "string" ? body.taikhoan : "";
  const password = body && typeof body.matkhau === "string" ? body.matkhau : "";
  if (!id || deletedAccounts.has(id)) return null;
  const known = accounts[id];
  if (known) return known.matkhau === password ? { id, ...known } : null;
  return scenario.data.acceptAnyAccount ? { id, matkhau: password, tenhienthi: body.name || id } : null;
}

// Account login of the account service.
app.post("/DangNhapp", (req, res) => {
  const account = checkAccount(req.body);
  record({ type: "login", path: "/DangNhapp", account: req.body && req.body.taikhoan, ok: !!account });
  if (!account) {
    res.json({ status: "1", message: scenario.data.texts.wrongLogin });
    return;
  }
  res.json({ status: "0", message: "", data: { id: account.id, matkhau: account.matkhau } });
});

// ---- account service of the sign-in server: registration with a code sent
// by e-mail, password change and recovery, account deletion. Codes are the
// scenario's accountService.otp; nothing is mailed.

// Routes of the sign-in server whose values may be empty path segments (an
// account id before sign-in): "/Name/key/:value/key2/:value2" as a regular
// expression; the handler gets the values, percent-decoded, by name.
function segmentRoute(template, handler) {
  const names = [];
  const pattern = template.replace(/:([A-Za-z]+)/g, (_, name) => {
    names.push(name);
    return "([^/]*)";
  });
  app.get(new RegExp(`^${pattern}$`), (req, res) => {
    const values = {};
    names.forEach((name, i) => {
      values[name] = req.params[i] || ""; // decoded by the router
    });
    handler(values, res);
  });
}

const pendingSignUps = new Map(); // e-mail -> {id, matkhau, email}
const pendingRecoveries = new Set(); // e-mails that asked for a recovery code
const deletedAccounts = new Set(); // refused from then on, also with acceptAnyAccount

function accountTexts() {
  return scenario.data.texts;
}

function otpCode() {
  return String((scenario.data.accountService || {}).otp || "");
}

function accountByEmail(email) {
  for (const [id, a] of Object.entries(scenario.data.accounts || {})) {
    if (a && a.email === email) return { id, ...a };
  }
  return null;
}

function recordAccount(action, fields, ok) {
  record({ type: "account", action, fields, ok });
}

segmentRoute("/DangKiQuorinID/id/:id/matkhau/:matkhau/email/:email", (params, res) => {
  const { id, matkhau, email } = params;
  const accounts = scenario.data.accounts || {};
  let answer = "ok";
  if (Object.prototype.hasOwnProperty.call(accounts, id)) answer = accountTexts().accountExists;
  else if (accountByEmail(email)) answer = accountTexts().emailUsed;
  else pendingSignUps.set(email, { id, matkhau, email });
  recordAccount("DangKiQuorinID", { id, matkhau, email }, answer === "ok");
  res.type("text/plain").send(answer);
});

segmentRoute("/XacThucQuorinID/id/:email/otp/:otp", (params, res) => {
  const { email, otp } = params;
  const pending = pendingSignUps.get(email);
  const ok = !!pending && otp === otpCode();
  if (ok) {
    pendingSignUps.delete(email);
    deletedAccounts.delete(pending.id);
    scenario.data.accounts[pending.id] = { matkhau: pending.matkhau, tenhienthi: "", email };
  }
  recordAccount("XacThucQuorinID", { email, otp }, ok);
  res.json(ok ? { status: "0", message: accountTexts().signUpDone } : { status: "1", message: accountTexts().wrongOtp });
});

segmentRoute("/GuiLaiOTP/id/:email/kieu/:kieu", (params, res) => {
  const { email, kieu } = params;
  const known = kieu === "QuenMK" ? pendingRecoveries.has(email) : pendingSignUps.has(email);
  recordAccount("GuiLaiOTP", { email, kieu }, known);
  res.type("text/plain").send(known ? accountTexts().otpSent : accountTexts().noSuchEmail);
});

segmentRoute("/DoiMatKhauQuorin/taikhoan/:id/matkhaucu/:matkhaucu/matkhaumoi/:matkhaumoi", (params, res) => {
  const { id, matkhaucu, matkhaumoi } = params;
  const known = (scenario.data.accounts || {})[id];
  const ok = !!known && known.matkhau === matkhaucu;
  if (ok) known.matkhau = matkhaumoi;
  recordAccount("DoiMatKhauQuorin", { id, matkhaucu, matkhaumoi }, ok);
  res.type("text/plain").send(ok ? "ok" : scenario.data.texts.wrongLogin);
});

segmentRoute("/QuenMatKhauQuorin/email/:email", (params, res) => {
  const { email } = params;
  const ok = !!accountByEmail(email);
  if (ok) pendingRecoveries.add(email);
  recordAccount("QuenMatKhauQuorin", { email }, ok);
  res.type("text/plain").send(ok ? "ok" : accountTexts().noSuchEmail);
});

segmentRoute("/XacNhanQuenMatKhauQuorin/otp/:otp/email/:email/matkhaumoi/:matkhaumoi", (params, res) => {
  const { otp, email, matkhaumoi } = params;
  const account = accountByEmail(email);
  const ok = !!account && pendingRecoveries.has(email) && otp === otpCode();
  if (ok) {
    pendingRecoveries.delete(email);
    scenario.data.accounts[account.id].matkhau = matkhaumoi;
  }
  recordAccount("XacNhanQuenMatKhauQuorin", { otp, email, matkhaumoi }, ok);
  res.type("text/plain").send(ok ? "ok" : accountTexts().wrongOtp);
});

segmentRoute("/xoataikhoan/taikhoan/:id/matkhau/:matkhau", (params, res) => {
  const { id, matkhau } = params;
  const account = checkAccount({ taikhoan: id, matkhau });
  if (account) {
    delete scenario.data.accounts[id];
    deletedAccounts.add(id);
  }
  recordAccount("xoataikhoan", { id, matkhau }, !!account);
  res.json({ status: account ? "ok" : "1" });
});

// ---- news board of the sign-in server: the scenario's news[tab] articles,
// four to a page, newest first as listed.

const NEWS_PAGE = 4;

function newsArticles(tab, muc) {
  const all = ((scenario.data.news || {})[tab]) || [];
  return muc === "TatCa" ? all : all.filter((a) => a.muc === muc);
}

segmentRoute("/GetDataThongBao/taikhoan/:id/trang/:trang/muc/:muc/sotrang/:sotrang", (params, res) => {
  const { id, trang, muc } = params;
  const page = Number.parseInt(params.sotrang, 10);
  const list = newsArticles(trang, muc);
  const pages = Math.max(1, Math.ceil(list.length / NEWS_PAGE));
  record({ type: "news", action: "GetDataThongBao", account: id, fields: { trang, muc, sotrang: params.sotrang } });
  if (!Number.isInteger(page) || page < 1) {
    res.json({ status: accountTexts().badPage });
    return;
  }
  const rows = list.slice((page - 1) * NEWS_PAGE, page * NEWS_PAGE)
    .map((a) => ({ id: String(a.id), time: a.time, muc: a.muc, tieude: a.tieude }));
  res.json({ status: "ok", data: rows, trang: String(pages) });
});

segmentRoute("/Xembai/taikhoan/:id/trang/:trang/muc/:muc/id/:article", (params, res) => {
  const { id, trang, muc, article } = params;
  const found = newsArticles(trang, "TatCa").find((a) => String(a.id) === article);
  record({ type: "news", action: "Xembai", account: id, fields: { trang, muc, id: article } });
  if (!found) {
    res.json({ status: accountTexts().noSuchArticle });
    return;
  }
  res.json({ status: "ok", data: { noidung: scenario.fill(found.noidung || "", hostName) } });
});

// A small picture for articles and other picture addresses: a PNG of W x H
// pixels of one colour, /control/picture/W/H.
app.get("/control/picture/:w/:h", (req, res) => {
  const w = Number.parseInt(req.params.w, 10);
  const h = Number.parseInt(req.params.h, 10);
  if (!Number.isInteger(w) || !Number.isInteger(h) || w < 1 || h < 1 || w > 1024 || h > 1024) {
    res.status(400).end();
    return;
  }
  res.type("image/png").send(png(w, h));
});

// Pictures of the game server by name and level (the hatchery, the
// buildings): a PNG of 96 x 64 pixels for any name and a level 0..999.
app.get("/image/name/:name/cap/:cap", (req, res) => {
  const cap = /^[0-9]{1,3}$/.test(req.params.cap) ? Number(req.params.cap) : -1;
  record({ type: "picture", name: req.params.name, cap: req.params.cap, ok: cap >= 0 });
  if (cap < 0) {
    res.status(404).type("text/plain").send("no such picture");
    return;
  }
  res.type("image/png").send(png(96, 64));
});

// Banners of the limited-time event ("http://{host}/banner/<name>"): a PNG
// of 600 x 180 pixels for any name.
app.get("/banner/:name", (req, res) => {
  record({ type: "picture", banner: req.params.name, ok: true });
  res.type("image/png").send(png(600, 180));
});

// Pictures of the main server: a still picture as a PNG, or the text
// "animation" for a file that is an animated frame package.
app.get("/LoadImage/namefolder/:folder/name/:file", (req, res) => {
  const { folder, file } = req.params;
  const found = friends.picture(scenario.data, folder, file);
  record({ type: "picture", folder, file, ok: !!found });
  if (!found) {
    res.status(404).type("text/plain").send("not found");
  } else if (found.kind === "animation") {
    res.type("text/plain").send("animation");
  } else {
    res.type("image/png").send(png(found.w, found.h));
  }
});

// Game-server login: hands out the session token, or a queue place.
const loginAttempts = new Map();
app.post("/dangnhapfbk3.9", (req, res) => {
  const rules = scenario.data.gameLogin || {};
  const account = checkAccount(req.body);
  const id = req.body && req.body.taikhoan;
  if (!account) {
    record({ type: "login", path: "/dangnhapfbk3.9", account: id, ok: false });
    res.json({ status: "2", message: scenario.data.texts.wrongLogin });
    return;
  }
  if (rules.refuse) {
    record({ type: "login", path: "/dangnhapfbk3.9", account: id, ok: false });
    res.json({ status: "2", message: rules.refuse });
    return;
  }
  const attempts = (loginAttempts.get(id) || 0) + 1;
  loginAttempts.set(id, attempts);
  if (attempts <= (rules.queueAttempts || 0)) {
    record({ type: "login", path: "/dangnhapfbk3.9", account: id, ok: false, queued: true });
    res.json({ status: "1", timecho: String(rules.timecho || "5") });
    return;
  }
  const session = sessions.create(id);
  record({ type: "login", path: "/dangnhapfbk3.9", account: id, ok: true });
  res.json({ status: "0", token: session.token });
});

// Older direct login.
app.post("/dangnhap", (req, res) => {
  const account = checkAccount(req.body);
  record({ type: "login", path: "/dangnhap", account: req.body && req.body.taikhoan, ok: !!account });
  if (!account) {
    res.json({ status: scenario.data.texts.wrongLogin });
    return;
  }
  res.json({ status: "thành công", tenhienthi: account.tenhienthi || account.id });
});

// ---- encrypted request road

function bearer(req) {
  const h = req.get("authorization") || "";
  return h.startsWith("Bearer ") ? h.slice(7) : null;
}

// The prepaid card top-up: the bearer token names the session, and the
// card record must name that session's account. The code and the serial
// are not logged.
app.post("/Napthe", (req, res) => {
  const session = sessions.find(bearer(req));
  if (!session) {
    record({ type: "napthe", ok: false, why: "unknown token" });
    res.status(401).type("text/plain").send("unauthorized");
    return;
  }
  const result = rewards.topUp(session.account, req.body);
  const b = req.body || {};
  record({ type: "napthe", account: session.account, status: result.status, NhaMang: b.NhaMang, MenhGia: b.MenhGia });
  res.status(result.status).type("text/plain").send(result.text);
});

app.post("/RequestSend23", (req, res) => {
  const session = sessions.find(bearer(req));
  if (!session) {
    record({ type: "request", ok: false, why: "unknown token" });
    res.status(401).type("text/plain").send("unauthorized");
    return;
  }
  const envelope = req.body || {};
  if (typeof envelope.data !== "string" || envelope.taikhoan !== session.account) {
    record({ type: "request", account: session.account, ok: false, why: "bad envelope" });
    res.status(400).type("text/plain").send("bad envelope");
    return;
  }
  session.enqueue(() => answerRequest(session, envelope, res));
});

async function answerRequest(session, envelope, res) {
  const opened = session.decrypt(bases, envelope.data);
  if (!opened) {
    record({ type: "request", account: session.account, ok: false, why: "cannot decrypt" });
    res.status(400).type("text/plain").send("cannot decrypt");
    return;
  }
  const q = opened.parsed || {};
  const name = `${q.class}/${q.method}`;
  const { answer, pushes, source, delayMs } = game.request(session.account, name, q.data);
  if (delayMs > 0) await sleep(delayMs);
  if (res.destroyed) {
    record({ type: "request", account: session.account, name, ok: false, why: "client gone" });
    return;
  }
  const sealed = session.seal(bases, answer, scenario.data.counter);
  if (faults.garble > 0) {
    // Damaged on the way: the client cannot read it, the server has moved on.
    faults.garble--;
    sealed.body = garbled(sealed.body);
    record({ type: "fault", fault: "garble", account: session.account, next: sealed.next });
  }
  record({
    type: "request", account: session.account, ok: true, name, class: q.class, method: q.method,
    data: q.data, source, text: opened.text, decryptedUnder: opened.counter, answeredUnder: sealed.under,
    next: sealed.next,
  });
  await new Promise((resolve) => {
    res.on("finish", resolve);
    res.on("close", resolve);
    res.status(200).type("text/plain").send(sealed.body);
  });
  for (const [, socket] of io.of("/").sockets) {
    if (socket.data.account !== session.account) continue;
    for (const push of pushes) {
      const send = () => socket.connected && socket.emit(push.event, push.data);
      if (push.delayMs > 0) setTimeout(send, push.delayMs);
      else send();
    }
  }
}

// ---- asset packages

// With --package-sources every folder of that directory is built into a
// package by scripts/make-package when the server starts, into a fresh
// temporary folder that is served in place of --packages and removed at exit.
if (opts.packageSources) {
  const { buildAll } = require(path.join(__dirname, "..", "..", "scripts", "make-package"));
  const built = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-packages-"));
  try {
    const names = buildAll(opts.packageSources, built);
    say(`built packages ${names.join(", ")} from ${opts.packageSources}`);
  } catch (e) {
    usage(`cannot build the packages of ${opts.packageSources}: ${e.message}`);
  }
  opts.packages = built;
  process.on("exit", () => fs.rmSync(built, { recursive: true, force: true }));
}

// A damaged package (set through /control/fault): one byte flipped in the
// middle, the first half only, or an HTML error page with status 200.
app.get("/VelmoraData2/Android/:name", (req, res, next) => {
  const damage = faults.damaged.get(req.params.name);
  if (!damage) {
    next();
    return;
  }
  const { kind } = damage;
  damage.times -= 1;
  if (damage.times <= 0) faults.damaged.delete(req.params.name);
  const file = path.join(opts.packages, req.params.name);
  record({ type: "fault", fault: "damage", package: req.params.name, kind });
  if (kind === "digest") {
    let bytes;
    try {
      const { packageBytes } = require(path.join(__dirname, "..", "..", "scripts", "make-package"));
      bytes = packageBytes(path.join(opts.packageSources, path.basename(req.params.name)), { badDigest: true });
    } catch {
      res.status(404).type("text/plain").send("not found");
      return;
    }
    res.status(200).type("application/octet-stream").send(bytes);
    return;
  }
  if (kind === "html") {
    res.status(200).type("text/html").send("<html><body><h1>502 Bad Gateway</h1></body></html>");
    return;
  }
  let bytes;
  try {
    bytes = fs.readFileSync(file);
  } catch {
    res.status(404).type("text/plain").send("not found");
    return;
  }
  if (kind === "flip") {
    bytes = Buffer.from(bytes);
    bytes[Math.floor(bytes.length / 2)] ^= 0x01;
  } else {
    bytes = bytes.subarray(0, Math.floor(bytes.length / 2));
  }
  res.status(200).type("application/octet-stream").send(bytes);
});

app.use("/VelmoraData2/Android", express.static(opts.packages, { dotfiles: "deny", index: false, fallthrough: false }));

// ---- plain game requests: /<action>/taikhoan/<id>[/key/value...] and /id/

function plain(req, res) {
  const action = req.params.action;
  const rest = req.params.rest || [];
  const fields = {};
  for (let i = 0; i + 1 < rest.length; i += 2) fields[rest[i]] = rest[i + 1];
  // A bearer token, when sent, must name a session of the account in the path.
  const token = bearer(req);
  if (token !== null) {
    const session = sessions.find(token);
    if (!session || session.account !== req.params.id) {
      record({ type: "plain", action, account: req.params.id, fields, ok: false, bearer: "refused" });
      res.status(401).type("text/plain").send("unauthorized");
      return;
    }
  }
  let own = offers.plain(req.params.id, action, fields);
  if (own === undefined) own = sinhNhat.plain(req.params.id, action, fields);
  if (own === undefined) own = envelopeTree.plain(req.params.id, action, fields);
  if (own === undefined) own = sinhNhat.alongside(req.params.id, action, earlier.plain(req.params.id, action, fields));
  if (own === undefined) own = game.friendBook.plain(scenario.forAccount(req.params.id), req.params.id, action);
  const found = own !== undefined ? own : scenario.plainFor(action);
  const answer = found === undefined ? undefined : scenario.fill(found, hostName);
  record({ type: "plain", action, account: req.params.id, fields, ok: answer !== undefined,
    bearer: token === null ? "none" : "valid" });
  if (answer === undefined) {
    res.status(404).type("text/plain").send("unknown action");
  } else if (typeof answer === "string") {
    res.type("text/plain").send(answer);
  } else {
    res.json(answer);
  }
}
// The earlier Halloween boss ranking names no account.
app.get("/GetTop/top/:cursor", (req, res) => {
  record({ type: "plain", action: "GetTop", fields: { top: req.params.cursor }, ok: true, bearer: bearer(req) === null ? "none" : "sent" });
  res.json(earlier.halloween.top(req.params.cursor));
});
app.get("/:action/taikhoan/:id{/*rest}", plain);
app.get("/:action/id/:id{/*rest}", plain);

app.use((req, res) => res.status(404).type("text/plain").send("not found"));
app.use((err, req, res, next) => {
  res.status(err.status || 500).type("text/plain").send(err.status === 404 ? "not found" : "bad request");
});

// Base64 text of the same length that decodes to other bytes.
function garbled(body) {
  const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  let out = "";
  for (const c of body) {
    const i = alphabet.indexOf(c);
    out += i < 0 ? c : alphabet[(i + 17) % 64];
  }
  return out;
}

// A PNG of w x h pixels, all of one colour (RGBA 8-bit, no filtering).
function png(w, h) {
  const zlib = require("node:zlib");
  const crcTable = [];
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crcTable.push(c >>> 0);
  }
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
    const sum = Buffer.alloc(4);
    sum.writeUInt32BE(crc(body));
    return Buffer.concat([len, body, sum]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 6; // RGBA
  const row = Buffer.alloc(1 + 4 * w);
  for (let x = 0; x < w; x++) row.set([0x3c, 0x8d, 0xbc, 0xff], 1 + 4 * x);
  const raw = Buffer.concat(Array.from({ length: h }, () => row));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", ihdr),
    chunk("IDAT", zlib.deflateSync(raw)),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

// ---------------------------------------------------------------- server

const server = opts.tlsCert
  ? https.createServer({ cert: fs.readFileSync(opts.tlsCert), key: fs.readFileSync(opts.tlsKey) }, app)
  : http.createServer(app);

const io = new Server(server, {
  path: "/socket.io/",
  transports: ["websocket"],
  serveClient: false,
  pingInterval: opts.pingInterval,
  pingTimeout: opts.pingTimeout,
});

io.use((socket, next) => {
  const session = sessions.find(socket.handshake.query.token);
  if (!session) {
    record({ type: "refused", why: "unknown token" });
    next(new Error("unauthorized"));
    return;
  }
  socket.data.account = session.account;
  next();
});

io.on("connection", (socket) => {
  socket.data.pongs = 0;
  socket.data.connectedAt = Date.now();
  socket.conn.on("packet", (p) => {
    if (p.type === "pong") socket.data.pongs++;
  });
  record({ type: "connect", sid: socket.id, account: socket.data.account });
  say(`socket ${socket.id} connected (${socket.data.account})`);

  socket.onAny((event, ...args) => {
    const { pushes, handled, bought, refused } = game.emit(socket.data.account, event, args[0]);
    record({ type: "emit", sid: socket.id, account: socket.data.account, event, args, handled, refused });
    if (refused) say(`refused "${event}" of ${socket.data.account}: ${refused}`);
    if (bought) record({ type: "shop", sid: socket.id, account: socket.data.account, event, ok: bought.ok });
    for (const push of pushes) {
      const send = () => {
        if (!socket.connected) return;
        if (push.data === undefined) socket.emit(push.event);
        else socket.emit(push.event, push.data);
      };
      if (push.delayMs > 0) setTimeout(send, push.delayMs);
      else send();
    }
  });

  socket.on("disconnect", (reason) => {
    record({ type: "disconnect", sid: socket.id, account: socket.data.account, reason, pongs: socket.data.pongs });
    say(`socket ${socket.id} left: ${reason}`);
  });
});

function writePortFile(file, port) {
  const tmp = `${file}.${process.pid}.tmp`;
  fs.writeFileSync(tmp, `${port}\n`);
  fs.renameSync(tmp, file);
}

let waitingForPort = false;
server.on("error", (err) => {
  if (err.code !== "EADDRINUSE" || !opts.waitForPort || opts.port === 0) throw err;
  if (!waitingForPort) process.stdout.write("WAITING FOR PORT\n");
  waitingForPort = true;
  setTimeout(() => server.listen(opts.port, "127.0.0.1"), 50);
});
server.on("listening", () => {
  const port = server.address().port;
  hostName = `127.0.0.1:${port}`;
  if (opts.portFile) writePortFile(opts.portFile, port);
  process.stdout.write(`PORT ${port}\n`);
  say(`listening on ${opts.tlsCert ? "https" : "http"}://${hostName}`);
});
server.listen(opts.port, "127.0.0.1");

// Test programs start the server as a child: when such a program dies
// without stopping it, the server goes too.
if (opts.exitWithParent) {
  const parent = process.ppid;
  setInterval(() => {
    if (process.ppid !== parent) process.exit(0);
  }, 500).unref();
}

for (const signal of ["SIGTERM", "SIGINT"]) {
  process.on(signal, () => {
    game.close();
    io.close();
    server.close();
    process.exit(0);
  });
}
