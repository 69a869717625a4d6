"use strict";
// End-to-end runs of the client against the local game server's demo
// scenario, one run per case:
//
//   node tests/e2e/run.js CASE --velmora BIN --seed BIN --work DIR
//                        [--xvfb 1 --png-check BIN --artifacts DIR]   (the screenshot case)
//                        [--shot NAME ...]   (a walk's last frame kept as e2e-shot-NAME.png)
//
// Each run starts the server on a free port (https, the packages built from
// assets/AssetBundles), stores the demo account in a fresh settings store
// with the client's credential cipher (seed_account), and runs the client
// headless with "--press btnChoi" (the play button of the server choice), so
// it signs in, waits out the login queue and lands on the home island. What
// happened is read from what the client reports: its log lines (with their
// own timestamps), its exit code and its scene dump, never from sleeps.
// Every step has a time limit, and the server and the client are killed at
// the end, also on failure. Exit 0: passed, 1: failed, 77: skipped.

const { spawn, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const https = require("node:https");
const path = require("node:path");

const ROOT = path.resolve(__dirname, "..", "..");
const SERVER = path.join(ROOT, "tests", "server");
const ACCOUNT = { id: "test", password: "123456", name: "Người thử" };
// The demo's new player: no display name yet, so its first sign-in opens the
// name menu and then the first-play walk-through.
const NEW_ACCOUNT = { id: "moi", password: "123456", name: "" };
// The demo's second player, the other side of an online fight.
const FRIEND_ACCOUNT = { id: "ban", password: "123456", name: "Bạn Thử" };
const SKIP = 77;

class Failure extends Error {}

function fail(message) {
  throw new Failure(message);
}

function check(ok, message) {
  if (!ok) fail(message);
}

function parseArgs(argv) {
  const opts = { case: argv[0] };
  for (let i = 1; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    opts[key.replace(/-(\w)/g, (_, c) => c.toUpperCase())] = argv[i + 1];
  }
  for (const k of ["velmora", "seed", "work"]) if (!opts[k]) fail(`missing --${k}`);
  return opts;
}

function skip(why) {
  process.stdout.write(`SKIPPED: ${why}\n`);
  process.exit(SKIP);
}

function have(command) {
  return spawnSync("sh", ["-c", `command -v ${command}`], { stdio: "ignore" }).status === 0;
}

// ---- processes ---------------------------------------------------------------

const children = new Set();

function track(child) {
  children.add(child);
  child.on("exit", () => children.delete(child));
  return child;
}

function killAll() {
  for (const c of children) {
    try {
      c.kill("SIGKILL");
    } catch {
      // already gone
    }
  }
}

// Calls `onLine(line)` for every line the stream gives.
function lines(stream, onLine) {
  let rest = "";
  stream.setEncoding("utf8");
  stream.on("data", (chunk) => {
    rest += chunk;
    let nl;
    while ((nl = rest.indexOf("\n")) >= 0) {
      onLine(rest.slice(0, nl));
      rest = rest.slice(nl + 1);
    }
  });
  stream.on("end", () => {
    if (rest) onLine(rest);
  });
}

function within(ms, what, promise) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Failure(`${what}: no result within ${ms} ms`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// ---- the local server ----------------------------------------------------------

class Server {
  constructor(work, tls) {
    this.work = work;
    this.tls = tls;
    this.port = 0;
    this.child = null;
    this.starts = 0;
  }

  // Starts the server (on the port of the last start, when there was one).
  async start() {
    const child = this.spawn([]);
    this.child = child;
    this.port = await within(15000, "server start", child.ready.port);
  }

  // A new server on the same port, loaded before the old one is killed, so
  // that the port is free for well under a second however slow the
  // machine (its packages take seconds to build under load).
  async restart() {
    const child = this.spawn(["--wait-for-port"]);
    await within(15000, "server restart", Promise.race([child.ready.waiting, child.ready.port]));
    await this.kill();
    this.child = child;
    this.port = await within(15000, "server restart", child.ready.port);
  }

  spawn(extra) {
    this.starts += 1;
    const log = fs.openSync(path.join(this.work, `server-${this.starts}.log`), "w");
    const child = track(spawn(process.execPath, [
      path.join(SERVER, "server.js"), "--port", String(this.port),
      "--tls-cert", this.tls.cert, "--tls-key", this.tls.key,
      "--scenario", path.join(SERVER, "scenarios", "demo.json"),
      "--package-sources", path.join(ROOT, "assets", "AssetBundles"),
      "--exit-with-parent", ...extra,
    ], { stdio: ["ignore", "pipe", log] }));
    fs.closeSync(log);
    const exited = new Promise((_, reject) => {
      child.on("exit", (code) => reject(new Failure(`the server exited with ${code} at start`)));
    });
    exited.catch(() => {});
    child.ready = {
      port: Promise.race([exited, new Promise((resolve) => lines(child.stdout, (line) => {
        const m = /^PORT (\d+)$/.exec(line);
        if (m) resolve(Number(m[1]));
      }))]),
      waiting: Promise.race([exited, new Promise((resolve) => lines(child.stdout, (line) => {
        if (line === "WAITING FOR PORT") resolve();
      }))]),
    };
    child.ready.port.catch(() => {});
    child.ready.waiting.catch(() => {});
    return child;
  }

  async kill() {
    const child = this.child;
    if (!child || child.exitCode !== null) return;
    const gone = new Promise((resolve) => child.on("exit", resolve));
    child.kill("SIGKILL");
    await within(5000, "server kill", gone);
  }

  // How many times the clients emitted `event` so far.
  async emits(event) {
    const log = await this.control("log?since=0");
    return log.filter((e) => e.type === "emit" && e.event === event).length;
  }

  // Polls the server's log until `event` has been emitted `count` times.
  async waitForEmits(event, count, ms) {
    const end = Date.now() + ms;
    while ((await this.emits(event)) < count) {
      check(Date.now() < end, `no "${event}" emit within ${ms} ms`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  control(what, body) {
    const data = body === undefined ? undefined : JSON.stringify(body);
    return within(5000, `control ${what}`, new Promise((resolve, reject) => {
      const req = https.request({
        host: "127.0.0.1", port: this.port, path: `/control/${what}`, ca: fs.readFileSync(this.tls.cert),
        method: data === undefined ? "GET" : "POST",
        headers: data === undefined ? {} : { "content-type": "application/json" },
      }, (res) => {
        let text = "";
        res.setEncoding("utf8");
        res.on("data", (c) => (text += c));
        res.on("end", () => (res.statusCode === 200 ? resolve(JSON.parse(text)) : reject(
          new Failure(`control ${what}: status ${res.statusCode}`))));
      });
      req.on("error", reject);
      req.end(data);
    }));
  }
}

function makeCertificate(work) {
  const cert = path.join(work, "cert.pem");
  const key = path.join(work, "key.pem");
  const r = spawnSync("openssl", ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
    "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
    "-keyout", key, "-out", cert], { stdio: "ignore", timeout: 15000 });
  check(r.status === 0, "openssl could not make the test certificate");
  return { cert, key };
}

// ---- the client ------------------------------------------------------------------

// A log line's own time of day ("HH:MM:SS.mmm" at its start) in ms.
function stamp(line) {
  const m = /(\d\d):(\d\d):(\d\d)\.(\d\d\d)/.exec(line);
  return m ? ((Number(m[1]) * 60 + Number(m[2])) * 60 + Number(m[3])) * 1000 + Number(m[4]) : NaN;
}

class Client {
  constructor(opts, work, server, account = ACCOUNT) {
    this.opts = opts;
    this.account = account;
    this.work = work;
    this.server = server;
    this.config = path.join(work, "client.json");
    this.data = path.join(work, "data");
    this.dump = path.join(work, "scene.json");
    this.lines = [];
    this.waiters = [];
  }

  seed() {
    const cfg = spawnSync(process.execPath, [path.join(SERVER, "make-client-config.js"),
      path.join(ROOT, "config", "client.json"), String(this.server.port), "--ca-file", this.server.tls.cert],
    { encoding: "utf8", timeout: 10000 });
    check(cfg.status === 0, `make-client-config failed: ${cfg.stderr}`);
    fs.writeFileSync(this.config, cfg.stdout);
    const r = spawnSync(this.opts.seed, ["write", this.config, this.data, this.account.id, this.account.password,
      this.account.name],
      { encoding: "utf8", timeout: 10000 });
    check(r.status === 0, `seed_account failed: ${r.stderr}`);
  }

  // True when the stored account still deciphers to the demo account.
  storedAccountKept() {
    const r = spawnSync(this.opts.seed, ["check", this.config, this.data, this.account.id], { encoding: "utf8", timeout: 10000 });
    return r.status === 0;
  }

  // Headless, or in a window on the virtual display `display` (":n").
  start(frames, extra = [], display = null) {
    const env = { ...process.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    if (display) env.DISPLAY = display;
    const args = [...(display ? [] : ["--headless"]), "--frames", String(frames), "--config", this.config,
      "--data-dir", this.data, "--press", "btnChoi", "--dump-scene", this.dump, ...extra];
    this.child = track(spawn(this.opts.velmora, args, { env, stdio: ["ignore", "ignore", "pipe"] }));
    const logFile = fs.createWriteStream(path.join(this.work, "client.log"));
    this.exited = new Promise((resolve) => this.child.on("exit", (code, signal) => resolve({ code, signal })));
    lines(this.child.stderr, (line) => {
      logFile.write(line + "\n");
      this.lines.push(line);
      this.waiters = this.waiters.filter((w) => !(w.test(line) && (w.resolve(line), true)));
    });
  }

  // The `nth` log line matching `re` since the client started (the first
  // by default), at once when it has come already.
  waitFor(re, ms, nth = 1) {
    const seen = this.lines.filter((l) => re.test(l));
    if (seen.length >= nth) return Promise.resolve(seen[nth - 1]);
    let count = seen.length;
    return within(ms, `client log line ${re} (${nth})`, new Promise((resolve) => {
      this.waiters.push({ test: (l) => re.test(l) && ++count >= nth, resolve });
    }));
  }

  // Asks the client to stop (it finishes the frame and writes its dump).
  async stop(ms = 20000) {
    if (this.child.exitCode === null && this.child.signalCode === null) this.child.kill("SIGTERM");
    return this.finish(ms);
  }

  async finish(ms) {
    const r = await within(ms, "client exit", this.exited);
    check(r.signal === null, `the client ended on ${r.signal}`);
    check(r.code === 0, `the client exited with ${r.code}`);
    return r;
  }

  scene() {
    check(fs.existsSync(this.dump), "no scene dump written");
    return JSON.parse(fs.readFileSync(this.dump, "utf8"));
  }

  errorLines() {
    return this.lines.filter((l) => /ERROR|runtime error|AddressSanitizer|LeakSanitizer/.test(l));
  }
}

// ---- the scene dump --------------------------------------------------------------

function* walk(node, trail = []) {
  const here = [...trail, node];
  yield here;
  for (const c of node.children || []) yield* walk(c, here);
}

// The object at `names` (a path of child names) under any root of the scene.
function find(scene, ...names) {
  for (const root of scene.objects) {
    for (const trail of walk(root)) {
      const tail = trail.slice(-names.length).map((n) => n.name);
      if (tail.length === names.length && tail.every((n, i) => n === names[i])) return trail[trail.length - 1];
    }
  }
  return null;
}

function activeChain(scene, node) {
  for (const root of scene.objects) {
    for (const trail of walk(root)) if (trail[trail.length - 1] === node) return trail.every((n) => n.active);
  }
  return false;
}

function gameScene(dump) {
  const s = dump.scenes[0];
  check(s.name === "SampleScenetest", `the client ended on scene "${s.name}", not the game scene`);
  return s;
}

// Island 0 as the demo's snapshot gives it: its dragons, its four plots,
// the top bar's gold and no overlay left up.
function checkHomeIsland(dump) {
  const s = gameScene(dump);
  const island = find(s, "BGDao0");
  check(island && activeChain(s, island), "island 0 (BGDao0) is not shown");
  // The demo's plots: two gold mines built (they carry the building's
  // butterflies), two empty.
  const plots = find(s, "BGDao0", "ObjectCongtrinh");
  check(plots && plots.children.length === 4, "island 0 has not its four plots");
  const built = plots.children.map((p) => p.children.some((c) => c.name.startsWith("BuomBuomXanhBay")));
  check(JSON.stringify(built) === "[true,true,false,false]", `island 0's built plots: ${built}`);
  const decorations = find(s, "BGDao0", "ObjectTrangTri");
  check(decorations && decorations.children.length === 1, "island 0 has not its decoration");
  const gold = find(s, "BGDao0", "itemroi");
  check(gold && gold.children.length === 2, "island 0 has not its two pieces of dropped gold");
  // Dragons are named by their id once placed.
  const dragons = ["r1", "r2", "r3"].filter((id) => {
    const d = find(s, "BGDao0", "RongDao", id);
    return d && activeChain(s, d);
  });
  check(dragons.length === 3, `island 0 shows the dragons [${dragons}], expected the demo's r1, r2, r3`);
  const money = find(s, "TienTe", "TienVang", "txtVang");
  check(money && money.text === "12.500", `the top bar's gold reads ${money && JSON.stringify(money.text)}`);
  checkNoOverlay(s);
}

// The loading screen, the loading overlay and the wait overlay are down.
function checkNoOverlay(s) {
  for (const name of ["menulogin", "menuload", "panelLoadDao"]) {
    const o = find(s, "CanvasTrenCung", name);
    check(o, `no "${name}" in the game scene`);
    check(!o || !activeChain(s, o), `"${name}" is still up`);
  }
}

// ---- the cases --------------------------------------------------------------------

const ISLAND = /login snapshot applied, island shown/;
const LOST = /the channel is lost; back to sign-in/;
const PRESS = /pressing btnChoi/;
const OFFER = "Canvasmenu/MenuMoDao/Panel/NoiDung/GiaMoDao"; // the island offer's buttons
const FRAMES = 60 * 120; // an upper bound: each case stops the client itself

// A virtual display of its own (Xvfb picks a free number): ":n". It ends
// by itself when its last client (the game) leaves.
async function virtualDisplay() {
  const xvfb = track(spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-terminate"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] }));
  return within(15000, "Xvfb start", new Promise((resolve, reject) => {
    lines(xvfb.stdio[3], (line) => {
      if (/^\d+$/.test(line.trim())) resolve(`:${line.trim()}`);
    });
    xvfb.on("exit", (code) => reject(new Failure(`Xvfb exited with ${code}`)));
  }));
}

async function signIn(ctx, extra = [], display = null) {
  ctx.client.start(FRAMES, extra, display);
  return ctx.client.waitFor(ISLAND, 45000);
}

const CASES = {
  // The main road: sign-in, the login queue once, home island.
  async island(ctx) {
    await signIn(ctx);
    await ctx.client.stop();
    checkHomeIsland(ctx.client.scene());
    const logins = (await ctx.server.control("log?since=0"))
      .filter((e) => e.type === "login" && e.path === "/dangnhapfbk3.9")
      .map((e) => (e.queued ? "queued" : e.ok ? "ok" : "refused"));
    check(JSON.stringify(logins) === '["queued","ok"]', `game logins: ${logins}`);
  },

  // Under a virtual display: the island in a real window, as a PNG.
  async screenshot(ctx) {
    const png = path.join(ctx.opts.artifacts || ctx.work, "e2e-island.png");
    fs.rmSync(png, { force: true });
    await signIn(ctx, ["--screenshot", png], await virtualDisplay());
    await ctx.client.stop();
    check(!ctx.client.lines.some((l) => /running headless/.test(l)), "no window on the virtual display");
    checkHomeIsland(ctx.client.scene());
    const r = spawnSync(ctx.opts.pngCheck, [png, "1280", "720"], { encoding: "utf8", timeout: 10000 });
    check(r.status === 0, `the screenshot: ${r.stderr}`);
  },

  // The server dies mid-session: the notice, sign-in after 5 s, and a new
  // sign-in once the server is back.
  async serverRestart(ctx) {
    await signIn(ctx);
    const presses = ctx.client.lines.filter((l) => PRESS.test(l)).length;
    // Back on the same port before the client's 5 s are up.
    await ctx.server.restart();
    const lost = await ctx.client.waitFor(LOST, 20000);
    const again = await ctx.client.waitFor(PRESS, 30000, presses + 1);
    const back = stamp(again) - stamp(lost);
    check(back >= 4900, `back at sign-in after ${back} ms, before the 5 s`);
    await ctx.client.waitFor(ISLAND, 45000, 2);
    await ctx.client.stop();
    checkHomeIsland(ctx.client.scene());
  },

  // Pushed events whose data is garbage: refused or read as far as they
  // go, nothing lost. A login answer that is a list (no refusal text) counts
  // as a repeat and asks for the time again.
  async garbagePush(ctx) {
    await signIn(ctx);
    const before = await ctx.server.emits("Gettime");
    const pushes = [
      { event: "Info", data: "{not json" },
      { event: "Info", data: { quadao: { levelyeucau: [], namedao: 7 } } },
      { event: "updateMoney", data: [1, 2] },
      { event: "updateMoney", data: "{not json" },
      { event: "quacongtrinh", data: { quacongtrinh: "x" } },
      { event: "LoginSuccess", data: [1, 2, 3] },
      { rawMessage: "42[\"Info\",{\"congtrinh\":" },
    ];
    for (const p of pushes) await ctx.server.control("push", p);
    // The channel keeps the order: a repeated login answer after the
    // garbage makes the client emit "Gettime" once it has read them all.
    await ctx.server.control("push", { event: "LoginSuccess", data: {} });
    await ctx.server.waitForEmits("Gettime", before + 2, 15000);
    await ctx.client.stop();
    checkHomeIsland(ctx.client.scene());
  },

  // A road answer that fails to decrypt: of two purchases sent together
  // (gold and diamonds, both buttons of the offer), the first gets its
  // failure answer, the road finds its step again on the second, and the
  // island and the session stay.
  async undecryptableAnswer(ctx) {
    await signIn(ctx, ["--press", `${OFFER}/Vang`, "--press", `${OFFER}/KimCuong`]);
    await ctx.server.control("fault", { garble: 1 });
    await ctx.server.control("push", { event: "Info", data: { quadao: {
      levelyeucau: "0", namedao: "Đảo 3", giamodaohuanchuong: "30", giamodaovang: "5000", giamodaokc: "150" } } });
    await ctx.client.waitFor(/an answer of \d+ bytes could not be read/, 15000);
    await ctx.client.waitFor(/back in step, 1 counter step/, 15000);
    await ctx.client.stop();
    checkHomeIsland(ctx.client.scene());
  },

  // A dragon package whose content fails its digest (once): the start
  // cannot finish, the player is told and taps the notice back to sign-in,
  // and the next sign-in, with a sound package, reaches the island.
  async badPackage(ctx) {
    await ctx.server.control("fault", { damage: { package: "alldragon", kind: "digest", times: 1 } });
    ctx.client.start(FRAMES, ["--press", "menuload"]);
    const refused = await ctx.client.waitFor(/dragon package could not be loaded/, 45000);
    check(/digest|sha|does not match/i.test(refused), `refused for another reason: ${refused}`);
    await ctx.client.waitFor(PRESS, 30000, 2);
    await ctx.client.waitFor(ISLAND, 45000);
    await ctx.client.stop();
    checkHomeIsland(ctx.client.scene());
  },
};

// ---- the program's own operations -------------------------------------------------
// What the game hands between its libraries by named operation, seen in the
// live game: the island switch, the boat list and the boat's food picture.

// Every push the server sent before this call has been handled once the
// client answers a repeated login answer (the channel keeps the order).
async function pushesHandled(ctx) {
  const before = await ctx.server.emits("Gettime");
  await ctx.server.control("push", { event: "LoginSuccess", data: {} });
  await ctx.server.waitForEmits("Gettime", before + 1, 15000);
}

const OPERATION_CASES = {
  // ">" on the home island: island 1 with its gold mine and its mystic
  // mountain, which glows in the record's gem colour (its sparkles on, its
  // plain twinkle off).
  async islandSwitch(ctx) {
    // The arrow once the home island shows (its dragon r1 is placed).
    // The run ends by itself once the mountain has glowed for a few frames.
    await signIn(ctx, ["--step", "wait:AllDao/BGDao0/RongDao/r1", "--step", "press:btnPhai",
      "--until", "AllDao/BGDao1/ObjectCongtrinh/CongTrinh1/NuiThanBi(Clone)/HatSang"]);
    await ctx.server.waitForEmits("QuaDao", 1, 15000);
    await ctx.client.waitFor(/walk finished/, 30000);
    await ctx.client.finish(20000);
    const s = gameScene(ctx.client.scene());
    const island = find(s, "BGDao1");
    check(island && activeChain(s, island), "island 1 (BGDao1) is not shown");
    const plots = find(s, "BGDao1", "ObjectCongtrinh");
    check(plots && plots.children.length === 4, "island 1 has not its four plots");
    check(plots.children[0].children.some((c) => c.name.startsWith("BuomBuomXanhBay")), "island 1's gold mine is not built");
    const mountain = plots.children[1].children.find((c) => c.name.startsWith("NuiThanBi"));
    check(mountain, "island 1's second plot shows no mystic mountain");
    const part = (name) => mountain.children.find((c) => c.name === name);
    check(part("HatSang") && part("HatSang").active, "the mountain does not glow in its gem colour");
    check(part("LapLanh") && !part("LapLanh").active, "the mountain still shows its plain twinkle");
  },

  // A pushed gift that is a boat ("nhanqua" of "Thongbao"): the boat, hidden
  // in the list until owned (the demo owns only "ThuyenGo"), shows there.
  async boatReward(ctx) {
    await signIn(ctx);
    await ctx.server.control("push", { event: "Thongbao", data: {
      quaconlai: "0", nhanqua: { qua: [{ namethuyenthucan: "ThuyenRong" }] } } });
    await pushesHandled(ctx);
    await ctx.client.stop();
    const s = gameScene(ctx.client.scene());
    const boat = find(s, "contentTau", "ThuyenRong");
    check(boat && boat.active, "the boat won is not in the boat list");
    checkHomeIsland(ctx.client.scene());
  },
};
Object.assign(CASES, OPERATION_CASES);

// ---- the walks: every screen by presses from the home island ----------------------

// screen -> presses -> what shows. Each row runs in its own client (its own
// ctest test, e2e_walk_ROW): it signs in, waits for the island's dragons,
// takes the row's steps in order (press:NAME a button, tap:NAME an object
// through the pointer), and ends once the last object of `shows` is up; every
// object of `shows` must then be shown in the scene dump. A new screen adds
// one row here and its name to WALKS in CMakeLists.txt.
// The demo's friend "ban" in the friend list.
const FRIEND_ROW = "Canvasmenu/menuFriend(Clone)/Panel/DanhSach/Viewport/Content/Bạn Thử";

// The Halloween event screen and its check-in and exchange menus.
const EVENT_SCREEN = "Canvasmenu/MenuEventHalloween2024(Clone)";
const VOYAGE = "Canvasmenu/MenuRaKhoi(Clone)";
const VOYAGE_BAR = "CanvasTrenCung/giaodiennut1";
const VOYAGE_FOOD = `${VOYAGE}/Panel/Item/TuiLuongThuc`;
const VOYAGE_TRADE = "CanvasTrenCung/menumuakhobauRauDen";
const VOYAGE_OPEN = ["press:btnCacSuKien", "press:CanvasGame/Giaodien/ChucNangSuKien/PanelSuKien/Viewport/DanhSach/btnRaKhoi",
  `wait:${VOYAGE_FOOD}/txtTuiLuongThuc=10`];
// Set sail and three moves to the right: the octopus stops the third (the
// demo meets it every third move) on its way to cell (2, 7).
const VOYAGE_AMBUSH = [...VOYAGE_OPEN, `press:${VOYAGE}/Panel/btnRaKhoi`, `wait:${VOYAGE_BAR}/Item/txtDongXu=0`,
  "tap:VienChinh/MapRaKhoi/PanelAllDao/Hang2/O5/Dao6", `wait:${VOYAGE_BAR}/Item/txtDongXu=1`,
  "tap:VienChinh/MapRaKhoi/PanelAllDao/Hang2/O6/Dao1", `wait:${VOYAGE_BAR}/Item/txtDongXu=2`,
  "tap:VienChinh/MapRaKhoi/PanelAllDao/Hang2/O7/Dao2", "wait:VienChinh/MapRaKhoi/XucTuXuatHien"];
const CHECK_IN = "CanvasTrenCung/MenuDiemDanh(Clone)/Panel";
const EXCHANGE = "CanvasTrenCung/MenuDoiManh(Clone)";
const BUY = "CanvasTrenCung/MenuMuaItem(Clone)/Panel";
const TASKS = "CanvasTrenCung/MenuNhiemVu(Clone)";
const WHITE_CHARM = `${EVENT_SCREEN}/KhungBua/BuaTrang`;
// The Halloween screen's stage view and the three-squirrel shop.
const STAGE_STONE = `${EVENT_SCREEN}/1/Da2`; // the demo's stage 6 keeps stone 2 sealed in slot 1
const SQUIRRELS = "CanvasTrenCung/Quan3ConSoc(Clone)/Panel";
const BUA_TRANG_ROW = `${SQUIRRELS}/allListItem/List1/Viewport/Content/Item(Clone)`;
// The Halloween screen's seal dialog, enchanting panel and boss panel; the
// demo's event state with charms enough for a stone and an enchanting.
const SEAL_DIALOG = `${EVENT_SCREEN}/MenuMoPhongAn/Panel`;
const ENCHANT = `${EVENT_SCREEN}/PanelYemBua`;
const BOSS = `${EVENT_SCREEN}/PanelXemDanhBoss/Khung`;
const CHARMS = { events: { EventHalloween2024: { items: { BuaTrang: 1, BuaXanh: 20, BuaVang: 20, BuaDo: 20 } } } };
// The game scene's events panel beside the Halloween button.
const EVENTS_PANEL = "CanvasGame/Giaodien/ChucNangSuKien/PanelSuKien";
// The mid-autumn 2024 screen, its counters and the friend list inside it.
const MID_AUTUMN = "Canvasmenu/MenuEventTrungThu2024";
const MID_AUTUMN_OPEN = ["press:btnCacSuKien", `wait:${EVENTS_PANEL}/Viewport/DanhSach/btnTrungThu`,
  `press:${EVENTS_PANEL}/Viewport/DanhSach/btnTrungThu`, `wait:${MID_AUTUMN}/Khung/BotMi/txtSoLuong=<color=lime>5/2</color>`];
const MID_AUTUMN_VISIT = [`press:${MID_AUTUMN}/btnBanBe`, `press:${MID_AUTUMN}/menuFriend/Panel/DanhSach/Viewport/Content/Bạn Thử`,
  `wait:${MID_AUTUMN}/ObjFriend/txtTenBan=Bạn Thử`];
const HELPS_LEFT = (n) => `-Bạn sẽ nhận được <color=lime>1 bánh trung thu miẽn phí</color> khi giúp bạn bè lấy thêm lồng đèn <color=yellow>${n} lần nữa</color>`;
// The mid-autumn 2024 pop-ups and its lantern-lighting panel with what it opens.
const MID_AUTUMN_GD2 = "Canvasmenu/GiaoDien2(Clone)";
const MID_AUTUMN_GD2_OPEN = [...MID_AUTUMN_OPEN, `press:${MID_AUTUMN}/btnThapDen`,
  `wait:${MID_AUTUMN_GD2}/itemLongDen/txtSoLuong=12`];
const MID_AUTUMN_TOP = `${MID_AUTUMN_GD2}/MenuTop(Clone)/Khung/DanhSach`;
const MID_AUTUMN_CAKES = `${MID_AUTUMN_GD2}/MenuChonBanh(Clone)/Khung/BanhTrungThuThuongHang`;
const MID_AUTUMN_FRIENDS = `${MID_AUTUMN_GD2}/MenuTangBanh(Clone)`;
// The stand-in host of the shared sub-screens (the panel's "Kho báu") and its sub-screens.
const BLESSING = "CanvasTrenCung/GiaoDienChucPhuc(Clone)";
const CONFIRM_OK = "press:CanvasTrenCung/MenuXacNhan(Clone)/btnChon";
// The dice board and the card chest of the stand-in host, and the board's prize cell.
const DICE = "CanvasTrenCung/GiaoDienXucSac(Clone)";
const DICE_PRIZE = `${DICE}/PanelNhanQua/PhanQua/LuoiQua/O(Clone)/NoiDung`;
const CHEST = "CanvasTrenCung/GiaoDienRuongThanBi(Clone)";
// The dragon-ball screen of 2023, its reveal panel and its track's first milestone.
const DRAGON_BALL = "Canvasmenu/MenuEvent7VienNgocRong2023(Clone)";
const DRAGON_BALL_PRIZE = `${DRAGON_BALL}/PanelNhanQua/PhanQua/LuoiQua/O(Clone)/NoiDung`;
const DRAGON_BALL_MOC0 = `${DRAGON_BALL}/GiaoDien1/allmocqua/ScrollView/Viewport/Content/Moc0`;
// Its board 2 (the demo: no capsule chosen, 45 detectors, 120 recipe shards,
// 1500 snowflakes in the bag, one completed board), the chooser and crafting.
const DRAGON_BALL_GD2 = `${DRAGON_BALL}/GiaoDien2`;
const DRAGON_BALL_CHOOSER = `${DRAGON_BALL_GD2}/GiaoDienChonCapsule`;
const DRAGON_BALL_CAPSULES = `${DRAGON_BALL_CHOOSER}/ScrollViewallcapsule/Viewport/Content`;
const DRAGON_BALL_CRAFT = `${DRAGON_BALL_GD2}/MenuCheTaoCapsule/CongThuc`;
const DRAGON_BALL_SHOP = `${DRAGON_BALL}/MenuMuaItem(Clone)/Panel`;
const DRAGON_BALL_PRICE = (n) => `Giá mở mỗi mảnh ghép của Capsule này là <color=orange>${n}</color>`;
const DRAGON_BALL_GD2_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnRongThan2023`,
  `wait:${DRAGON_BALL}/GiaoDien1/XuQuay/itemXuQuay=30`, `press:${DRAGON_BALL}/GiaoDien1/btnGiaoDien2`,
  `wait:${DRAGON_BALL_GD2}/txtgiamo=${DRAGON_BALL_PRICE(0)}`];
// Board 1 opened (the demo: all seven balls, 30 draw coins, 120 recipe shards),
// its summon menus and its buttons' menus.
const DRAGON_BALL_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnRongThan2023`,
  `wait:${DRAGON_BALL}/GiaoDien1/XuQuay/itemXuQuay=30`];
const DRAGON_BALL_WISHES = `${DRAGON_BALL}/MenuRongThan(Clone)`;
// The Lunar New Year 2023 screen, its check-in panel and its button on the events panel.
const TET = "Canvasmenu/MenuEventTet2023(Clone)";
const TET_CHECK_IN = `${TET}/DiemDanh/PanelDiemDanh`;
const TET_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnEventTet2023`];
// The earlier Lunar New Year screen (only hidden when left) and its button on the events panel.
const TET_TREE = "Canvasmenu/MenuEventTet(Clone)";
const TET_TREE_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnEventTet`,
  `wait:${TET_TREE}/Main/Allnhiemvu/NhiemVu0/txtTienDo=<color=#ff0000ff>2/10</color>`];
const TET_ENVELOPE = `${TET_TREE}/Main/CayLiXi/BaoLiXi(Clone)`;
// the earlier Halloween screen, shown by its menu name from the events panel
const HW = "Canvasmenu/MenuEventHalloween(Clone)";
const HW_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnEventHalloween`,
  `wait:${HW}/BanCo/Diem/txtBingo=120`];
const HW_TOP = `${HW}/PanelBoss/BangXepHang/Khung/Bang/content`;
// the earlier Christmas screen, shown by its menu name from the events panel
const EN = "Canvasmenu/MenuEventNoel(Clone)";
const EN_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnEventNoel`,
  `wait:${EN}/TrangCay/KhoTat/tatxanh/txt=3`];
const EN_TREE = `${EN}/TrangCay/CayThong/Moc`;
const EN_SOCKS = `${EN}/TrangCay/MocTat`;
const EN_BOARD = `${EN}/TrangTuyet/BanTuyet`;
// the earlier dragon-ball screen, shown by its menu name from the events panel
// (the demo: one free spin, 125 spins made, milestone 0 claimed and 1 reached)
const DB = "Canvasmenu/MenuEvent7VienNgocRong(Clone)";
const DB_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnNgocRong`,
  `wait:${DB}/Main/LuotQuay/txt=Bạn còn 1 lượt miễn phí`];
const DB_WISH = `${DB}/PanelDieuUoc`;
// A quick notice on the top layer (its item named by the text's length).
const NOTICE_SHOWN = (s) => `wait:CanvasTrenCung/infoitem(Clone)/${[...s].length}/txtThongBao=${s}`;
// The demo's login snapshot with one of each of the seven dragon balls in the bag.
function snapshotWithBalls() {
  const demo = JSON.parse(fs.readFileSync(path.join(SERVER, "scenarios", "demo.json"), "utf8"));
  const snap = structuredClone(demo.loginSnapshot);
  for (let n = 1; n <= 7; n++) snap.item.itemthuong.push({ name: `NgocRong${n}Sao`, soluong: 1 });
  return snap;
}
// The Christmas 2023 journey: its map on the battle stage, its button layer on
// the top layer (the demo: lap 1 done, the lap reward waiting, station 8 the last).
const NOEL = "VienChinh/MenuEventNoel2023(Clone)";
const NOEL_STATION = (name) => `${NOEL}/BanDo/imgMap/DiemDen/${name}`;
const NOEL_BAR = "CanvasTrenCung/giaodiennut1";
const NOEL_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnNoel2023`,
  `wait:${NOEL_BAR}/txtDay=Ngày 6`];
const NOEL_TASKS = `${NOEL_BAR}/YeuCau/DanhSach`;
// The sea-monster war: the screen in the menus, its top layer on the top layer
// (the demo: tentacle 1 at 72.5 of 100, 9 squirrels, milestones at 3, 9, 30).
const THUY_QUAI = "Canvasmenu/EventDaiChienThuyQuai(Clone)";
const THUY_QUAI_UI = `${THUY_QUAI}/GiaoDien`;
const THUY_QUAI_HP = `${THUY_QUAI_UI}/MauBachTuoc`;
const THUY_QUAI_ITEMS = `${THUY_QUAI_UI}/Item`;
const THUY_QUAI_TRACK = `${THUY_QUAI_UI}/ScrollViewallMocQua`;
const THUY_QUAI_TOP = "CanvasTrenCung/objtrencung";
const THUY_QUAI_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnThuyQuai`,
  `wait:${THUY_QUAI_HP}/txtHp=72.5%`];
// Its line-up panel after choosing the mode "thuong" (the demo: no attack made
// today of 3, the first free, 2 quick-play tickets, 4 squirrel badges).
const THUY_QUAI_LINEUP = `${THUY_QUAI_UI}/GiaoDienDoiHinhCHienDau`;
const THUY_QUAI_ATTACKS = (n) => `${THUY_QUAI_LINEUP}/Khung/txtDaDanh=Hôm nay bạn đã đánh <color=lime>${n}/3</color> lượt`;
const THUY_QUAI_MODE = [...THUY_QUAI_OPEN, `press:${THUY_QUAI_UI}/GiaoDienCheDoDanh/AllCheDo/thuong`,
  `wait:${THUY_QUAI_ATTACKS(0)}`];
// The sub-screens the Christmas screen hosts under its button layer: the seal,
// the pearl stage and the tree (the demo: 12 baubles, 3 gift boxes, 8
// decorations), the tree's reveal panel and track, and the ranking window.
const SEAL = `${NOEL_BAR}/GiaoDienPhongAn(Clone)`;
const PEARLS = `${NOEL_BAR}/GiaoDienNgocTrai(Clone)`;
const TREE = `${NOEL_BAR}/MenuCayThong(Clone)`;
const TREE_OPEN = [...NOEL_OPEN, `press:${NOEL_BAR}/btnCayThong`, `wait:${TREE}/itemTraiChau/txtSoLuong=12`];
const TREE_PRIZE = `${TREE}/PanelNhanQua(Clone)/PhanQua/Luoi/O(Clone)/NoiDung`;
const TREE_MOC = (i) => `${TREE}/ScrollViewallMocQua/Viewport/Content/Moc${i}`;
const NOEL_TOP = `${NOEL_BAR}/MenuTop(Clone)/Khung`;
const NOEL_DRAGONS = `${NOEL_BAR}/GiaoRongLua/Khung`;
// the lap reward, then station 1's item task done and its dragon task's choice open
const NOEL_STATION1 = [...NOEL_OPEN, `press:${NOEL_BAR}/Info/btnQuaVong`,
  `wait:${NOEL_BAR}/YeuCau/txtTieuDe=Điểm đến thứ 1 Dere Var Ovav`, `press:${NOEL_TASKS}/ThuHoachVang/btnLam`,
  `wait:${NOEL_TASKS}/ThuHoachVang/imgXong`, `press:${NOEL_TASKS}/GiaoRongLua/btnLam`,
  `wait:${NOEL_DRAGONS}/Content/Khu/KhuChon/Khung/ContentRongDaChon/0`];
// The Lunar New Year 2024 screen, its tree panel, reveal panel and sub-screens
// (the demo: envelopes 1 and 3 left, one pick left, 5 coins, 1 lucky red coin, 3 wins).
const TET24 = "Canvasmenu/MenuEventTet2024(Clone)";
const TET24_TREE = `${TET24}/GiaoDienCayMai`;
const TET24_ENVELOPE = (i) => `${TET24_TREE}/CayMai/BaoLiXi${i}/Day/btnBaoLiXi`;
const TET24_PICKS = (n) => `${TET24_TREE}/txtLuotHaiLiXi=Bạn có <color=lime>${n}</color> lượt hái lì xì`;
const TET24_PRIZE = `${TET24}/PanelNhanQua(Clone)/PhanQua/LuoiQua/O(Clone)/NoiDung/itemDongXu`;
const TET24_MOC0 = `${TET24_TREE}/ScrollViewallMocQua/Viewport/Content/Moc2`;
const TET24_GAME = "CanvasTrenCung/GiaoDienMiniGame(Clone)/Khung";
const TET24_EXCHANGE = "CanvasTrenCung/GiaoDienThinhRong(Clone)/Khung";
const TET24_WATER_PANEL = "CanvasTrenCung/GiaoDienTuoiCay(Clone)";
const TET24_WATER = `${TET24_WATER_PANEL}/menuTuoiCay`;
const TET24_WATER_SHARDS = `${TET24_WATER_PANEL}/MenuDoiManh(Clone)`;
const TET24_FIREWORKS = `${TET24_WATER_PANEL}/MenuChonPhao/Khung`;
const TET24_FRIENDS = `${TET24_WATER_PANEL}/MenuTangPhao/Khung/Noi/DanhSach/Viewport/Content`;
const TET24_TOP_BLOCKS = `${TET24_WATER_PANEL}/MenuTop/Khung/KhoiPhaoHoa`;
const TET24_WATER_PRIZE = `${TET24_WATER_PANEL}/PanelNhanQua2(Clone)/PhanQua/LuoiQua/O(Clone)/NoiDung`;
const TET24_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnEventTet2024`, `wait:${TET24_PICKS(1)}`];
// The Valentine 2024 screen and its board (the demo: eggs 1 to 7 broken, egg 8 at
// 19 hits, 100 hammers), and its sub-menus on the top layer.
const VALENTINE = "Canvasmenu/MenuEventValentine2024(Clone)";
const VAL_BOARD = `${VALENTINE}/GiaoDien1`;
const VAL_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnEventValentine2024`,
  `wait:${VAL_BOARD}/txtTimeEvent=23:59 14/02/2024`];
const VAL_SHOP = "CanvasTrenCung/MenuMuaQueThuTinhYeu(Clone)/Panel";
const VAL_GIFT = (i) => `CanvasTrenCung/MenuNhanQuaThangSao(Clone)/Khung/DanhSach/Viewport/Content/Moc${i}/btnNhanQua`;
const VAL_TASKS = "CanvasTrenCung/MenuNhiemVu(Clone)/DanhSach/Viewport/Content";

// The demo's login snapshot with a chest, a dragon egg and the dungeon's
// fragments in the bag.
function snapshotWithBagItems() {
  const demo = JSON.parse(fs.readFileSync(path.join(SERVER, "scenarios", "demo.json"), "utf8"));
  const snap = structuredClone(demo.loginSnapshot);
  snap.item.itemthuong.push({ name: "RuongGo", soluong: 3 }, { name: "TrungRong", soluong: 1 },
    { name: "ManhVoThuNguyen", soluong: 10 });
  return snap;
}

// The demo with dragon r1 alone on the home island (the others wander over
// it and would take the tap).
function demoWithOneDragon() {
  const demo = JSON.parse(fs.readFileSync(path.join(SERVER, "scenarios", "demo.json"), "utf8"));
  const islands = structuredClone(demo.islands);
  islands.owned[0].rong = islands.owned[0].rong.filter((r) => r.id === "r1");
  return { perAccount: { ...demo.perAccount, [ACCOUNT.id]: { islands } } };
}

// The first-play walk-through of a new account, step by step (the overlay's
// tap targets and panels, the controls it lifts above itself).
const GUIDE = "CanvasTrenCung/MenuHuongDan(Clone)";
const TARGET = (k) => `tap:${GUIDE}/AllbtnChon/btnChon${k}`;
const PANEL = (k) => `tap:${GUIDE}/Panel${k}/btnTiep`;
const ISLAND0 = "AllDao/BGDao0/RongDao";
const PARENT = "ItemRongLai(Clone)"; // a breeding candidate
const FIRST_PLAY = [
  "type:Canvasmenu/MenuDatTen(Clone)/inputTen=Rồng Mới", "press:Canvasmenu/MenuDatTen(Clone)/btnDatTen",
  PANEL(0), PANEL(1), PANEL(2), TARGET(0), TARGET(1),               // 1-5: the welcome gift, the bag
  `drag:${GUIDE}/tt1>${ISLAND0}`, `drag:${GUIDE}/tt2>${ISLAND0}`,  // 6-8: the three starting dragons
  `drag:${GUIDE}/tt3>${ISLAND0}`, TARGET(2),                        // 9: the bag closed
  PANEL(3), `tap:${GUIDE}/ThuyenThucAn/HinhThuyen`,                 // 10-11: the food boat
  TARGET(3), TARGET(4),                                             // 12-13: the food dropped
  PANEL(4), `wait:${GUIDE}/AllbtnChon/btnChon5`, TARGET(5),         // 14-16: the level-up gift
  PANEL(5), `tap:${GUIDE}/Lai`,                                     // 17-18: the breeding house
  `tap:${GUIDE}/${PARENT}`, `tap:${GUIDE}/${PARENT}`, TARGET(6),   // 19-21: two parents (the one chosen hides), bred
  TARGET(7), TARGET(8), TARGET(9),                                  // 22-24: blessed, sent off, closed
  PANEL(6), `tap:${GUIDE}/CongTrinh1`,                              // 25-26: the second plot
  `tap:${GUIDE}/MoVang`, TARGET(10),                                // 27-28: a gold mine bought
  TARGET(0), `drag:${GUIDE}/laimoi1>${ISLAND0}`,                    // 29-31: the newborn swapped
  `tap:${GUIDE}/btnChon`, `wait:${ISLAND0}/laimoi1`, TARGET(2),    // 32-33: the swap's OK, swapped
  // 34-35: the island upgraded
  `tap:${GUIDE}/btnCapDao`, `tap:${GUIDE}/BtnnangcapbangKimCuongDao`,
  TARGET(0), `drag:${GUIDE}/tt1>${ISLAND0}`, TARGET(2),             // 36-38: the swapped one out, the end
  "gone:CanvasTrenCung/delayhiento",                                // the money pop's copy gone
];

// The trial arena's screen.
const TRIAL = "Canvasmenu/MenuDauTruongThuThach(Clone)";

// The online arena's screen and the fight screen's result.
const ONLINE = "Canvasmenu/MenuDauTruongOnIine(Clone)";
const ONLINE_FIGHT = ["press:btnDau", "press:Canvasmenu/menuDau/btnDauTruongOnline", `press:${ONLINE}/Panel/btnDau`,
  "wait:Canvasmenu/GiaoDienPVP(Clone)/menuWin/btnQuayVe", "press:Canvasmenu/GiaoDienPVP(Clone)/menuWin/btnQuayVe",
  `wait:${ONLINE}/Panel/btnThoat`, `press:${ONLINE}/Panel/btnThoat`];

// The fame ranking's panel.
const FAME = "Canvasmenu/MenuTopDanhVong(Clone)/Panel";

// The flower garden (its screen under the battle field's object, its
// button layer on the top layer) and its opening from the events panel.
const GARDEN = "VienChinh/MenuEventVuonHoaThangTu(Clone)/Map/AllMap";
const GARDEN_BAR = "CanvasTrenCung/giaodiennut1";
const GARDEN_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnVuonHoa`,
  `wait:${GARDEN_BAR}/Counters/txtXeng=5`];

// The flower garden's side panels: the snow board and its prize panel, the
// fertiliser pop-up, and the sub-menus on the top layer.
const GARDEN_BOARD = "CanvasTrenCung/MenuOHoa";
const GARDEN_TILES = `${GARDEN_BOARD}/BanTuyet`;
const GARDEN_FERTILISER = `${GARDEN_BAR}/PanelBonPhan`;
const GARDEN_RANKING = "CanvasTrenCung/MenuTop(Clone)/Khung/MenuTop/Hang";
const GARDEN_DIARY = "CanvasTrenCung/MenuNhatKi(Clone)/Khung";
const GARDEN_CRAFT = "CanvasTrenCung/MenuCheTaoLongDen(Clone)/Khung";
const GARDEN_SHOP = "CanvasTrenCung/MenuMuaItemCheTao(Clone)/Panel";

// The enchanted forest's screen and its opening from the events panel (the
// demo: 5 beetles, one gift left on the first stage, 98 gifts grabbed).
const FOREST = "Canvasmenu/MenuEventLacVaoRungTien(Clone)";
const FOREST_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnRungTien`,
  `wait:${FOREST}/imgqua/CanhCam/txtCanhCam=<color=lime>5/1</color>`, `wait:${FOREST}/imgcay/allO/2/1`];
// The birthday 2024 mission map: the screen on the battle stage, its buttons on the top layer.
const SN = "VienChinh/MenuEventSinhNhat2024(Clone)";
const SN_NODE = (name) => `${SN}/BanDo/imgMap/DiemDen/${name}`;
const SN_BAR = "CanvasTrenCung/giaodiennut1";
const SN_TASKS = `${SN_BAR}/YeuCau/DanhSach`;
const SN_QUESTS = "CanvasTrenCung/MenuNhiemVu(Clone)/DanhSach/Viewport/Content";
const SN_EXCHANGE = "CanvasTrenCung/MenuDoiManh(Clone)";
// The dragon chooser takes the requirement's key as its name.
const SN_DRAGONS = `${SN_BAR}/GiaoRongLua/Khung/Content/Khu`;
const SN_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnSinhNhat2024`,
  `wait:${SN_BAR}/TheLuc/Khung/txtTheLuc=100`];
// Milestone 1 looked at and its mission taken.
const SN_TAKEN = [...SN_OPEN, `press:${SN_NODE("1")}/Khung/imgMoc`, `wait:${SN_BAR}/menuchonqua/Qua/btnNhan`,
  `wait:${SN_BAR}/menuchonqua/txtThongTin=5.000 vàng`, `press:${SN_BAR}/menuchonqua/Qua/btnNhan`,
  `wait:${SN_BAR}/YeuCau/txtTieuDe=Yêu cầu mở đường mốc thứ 1`];
// Its three requirements met, the fire dragon b1 handed in from the chooser.
const SN_MET = [...SN_TAKEN, `press:${SN_TASKS}/ThuHoachVang/btnLam`, `wait:${SN_TASKS}/ThuHoachVang/imgXong`,
  `press:${SN_TASKS}/ChoRongAn/btnLam`, `wait:${SN_TASKS}/ChoRongAn/imgXong`, `press:${SN_TASKS}/GiaoRongLua/btnLam`,
  `press:${SN_DRAGONS}/KhuTui/Viewport/ContentRong/HangRong(Clone)/b1/btnChon`,
  `wait:${SN_DRAGONS}/KhuChon/Khung/ContentRongDaChon/0/b1`, `press:${SN_BAR}/GiaoRongLua/Khung/btnXacNhan`,
  `gone:${SN_BAR}/GiaoRongLua`, `wait:${SN_TASKS}/GiaoRongLua=Giao 1 Rồng Lửa (1/1)`];
// The mid-autumn 2023 screen, its phase one and its pop-ups, opened from
// the events panel (the demo: 12 mooncakes, 13 check-in days).
const TT23 = "Canvasmenu/MenuEventTrungThu2023(Clone)";
const TT23_ONE = `${TT23}/GiaoDien1`;
const TT23_TRACK = `${TT23_ONE}/objchuachoi/ScrollViewallMocQua`;
const TT23_CHECK_IN = `${TT23}/MenuDiemDanh(Clone)/Panel`;
const TT23_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnTrungThu2023`,
  `wait:${TT23_ONE}/objchuachoi/ScrollViewallMocQua/Header/txtBanh=12`];
// Its phase-two panel and what the panel opens on top of it.
const TT23_GD2_OPEN = [...TT23_OPEN, `press:${TT23_ONE}/btnThapDen`, `wait:${TT23}/GiaoDien2(Clone)/itemLongDen/txtSoLuong=12`];
const TT23_TOP = `${TT23}/MenuTop(Clone)/Khung`;
const TT23_CAKES = `${TT23}/MenuChonBanh(Clone)/Khung/BanhTrungThuThuongHang`;
const TT23_EXCHANGE = `${TT23}/MenuDoiManh(Clone)`;

// The forest's egg-opening panel (the demo: eggs 1, 1, 1, 1, 0, five
// colourless eggs, two five-colour eggs, nine openings) and its egg shop.
const EGGS = "Canvasmenu/GiaoDienMoTrung(Clone)";
const EGGS_OPEN = [...FOREST_OPEN, `press:${FOREST}/btnMoTrung`,
  `wait:${EGGS}/allTrung/TrungRongLua/txtSoLuong=<color=lime>1/1</color>`];
const EGG_REVEAL_OK = `${EGGS}/PanelNhanQua/PhanQua/btnXacNhan`;
// One egg opened (the round's TrungRongCay), its reveal confirmed.
const EGGS_OPEN_ONE = [...EGGS_OPEN, `press:${EGGS}/btnquayX1`,
  `wait:${EGGS}/allTrung/TrungRongCay/txtSoLuong=<color=lime>1/1</color>`, `wait:${EGGS}/TrungVoSac/txtSoLuong=4`,
  `wait:${EGG_REVEAL_OK}`, `press:${EGG_REVEAL_OK}`, `gone:${EGGS}/PanelNhanQua`];
const EGG_SHOP = `${EGGS}/ShopTrungNguSac(Clone)/Khung`;
// The birthday 2023 screen: its map on the battle stage, its button layer on
// the top layer (the demo: 6 pink and 2 gold cards, 12 wish orbs, 340 wishes).
const SN23 = "VienChinh/MenuEventSinhNhat2023(Clone)";
const SN23_OPEN = ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnSinhNhat2023`,
  `wait:${SN_BAR}/TheLuc/Khung/txtTheLuc=100`];
const SN23_CARDS = `${SN_BAR}/PanelThiep/Khung`;
const SN23_CHECK_IN = `${SN_BAR}/DiemDanh/PanelDiemDanh`;
const SN23_WISH = `${SN23}/CauNguyen`;
const SN23_WISH_OPEN = [...SN23_OPEN, `press:${SN_BAR}/Nut/btnCauNguyen`, `wait:${SN23_WISH}/QuaCau/txt=12`];
// The 2024 map's mission steps on the 2023 screen.
const SN23_MET = [...SN23_OPEN, ...SN_MET.slice(SN_OPEN.length).map((step) => step.replace(SN, SN23))];

const WALKS = {
  // island and bag
  bag: { steps: ["press:btnTuiDo"], shows: ["menuTuiDo"] },
  chest: {
    scenario: () => ({ loginSnapshot: snapshotWithBagItems() }),
    steps: ["press:btnTuiDo", "press:itemRuongGo"],
    shows: ["Canvasmenu/MenuGiaoDienRuong(Clone)/Panel"],
  },
  eggWheel: {
    scenario: () => ({ loginSnapshot: snapshotWithBagItems() }),
    steps: ["press:btnTuiDo", "press:itemTrungRong"],
    shows: ["Canvasmenu/MenuQuayRong(Clone)/Panel"],
  },
  shop: { steps: ["press:btnShop"], shows: ["MenuShop(Clone)"] },
  topUp: { steps: ["press:btnNap"], shows: ["MenuNapThe(Clone)"] },
  mail: { steps: ["press:btnHomThu"], shows: ["MenuHomThu(Clone)"] },
  foodTray: {
    steps: ["tap:AllDao/BGDao0/ThuyenThucAn/HinhThuyen", "press:Canvasmenu/menuThucAn/Khung/tuithucAn/ThucAnCo/ThucAn"],
    shows: ["Canvasmenu/menuThucAn/Khung/tuithucAn/ThucAnCo/ThucAn/DauV"],
  },
  // fight menu and its modes
  fightMenu: { steps: ["press:btnDau"], shows: ["Canvasmenu/menuDau"] },
  dungeonMap: { steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnVienChinh"], shows: ["menuPhoban(Clone)"] },
  challengeArena: { steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnLoiDai"], shows: ["CanvasLoiDai/LoiDai"] },
  trialArena: { steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnThuThach"], shows: ["MenuDauTruongThuThach(Clone)"] },
  onlineArena: { steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnDauTruongOnline"], shows: ["MenuDauTruongOnIine(Clone)"] },
  worldBoss: { steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnBossTG"], shows: ["MenuBossTG(Clone)"] },
  lionDance: { steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnLanSu"], shows: ["GiaoDienLanSu(Clone)"] },
  fameRanking: { steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnTopDanhVong"], shows: ["MenuTopDanhVong(Clone)"] },
  levelRanking: { steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnTopLevel"], shows: ["BxhLevel(Clone)"] },
  // the fame ranking's tribe views: two tribes' level rankings, one after the other
  fameTribes: {
    steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnTopDanhVong", `press:${FAME}/TabToc/Lua`,
      `wait:${FAME}/MenuTopLevel/txtTenBxh=Bảng Xếp Hạng Level Tộc Lửa`, `press:${FAME}/TabToc/Sam`,
      `wait:${FAME}/MenuTopLevel/txtTenBxh=Bảng Xếp Hạng Level Tộc Sấm`],
    shows: [`${FAME}/MenuTopLevel/List/Hang1`],
  },
  // breeding
  breeding: { steps: ["tap:AllDao/BGDao0/Lai"], shows: ["MenuLaiRong(Clone)"] },
  // dragon care
  armour: { steps: ["press:btnGiapRong"], shows: ["MenuGiapRong(Clone)"] },
  reroll: { steps: ["press:btnTayTuy"], shows: ["MenuTayTuy(Clone)"] },
  rebirth: { steps: ["press:btnTrungSinh"], shows: ["menuNangSaoRong(Clone)"] },
  phoenix: { steps: ["press:btnDaoBay"], shows: ["GiaoDienChuyenHoaRong(Clone)"] },
  // gems: the inlay from a dragon's ring, the absorption from island 1's mystic mountain
  gemInlay: {
    steps: ["tap:AllDao/BGDao0/RongDao/r1", "press:Canvasmenu/MenuVongtronXemRong(Clone)/Vong/btnKhamNgoc"],
    shows: ["MenuKhamNgoc(Clone)"],
  },
  gemAbsorption: {
    // the island's loading panel takes every tap until the island's answer is in
    steps: ["press:btnPhai", "wait:AllDao/BGDao1/ObjectCongtrinh/CongTrinh1/NuiThanBi(Clone)/HatSang",
      "gone:CanvasTrenCung/panelLoadDao", "tap:AllDao/BGDao1/ObjectCongtrinh/CongTrinh1"],
    shows: ["MenuHapThuNgoc(Clone)"],
  },
  skillBook: { steps: ["press:btnSachKiNang"], shows: ["MenuSachKiNang(Clone)"] },
  // friends, rewards and the rest of the HUD
  friends: { steps: ["press:btnBanBe"], shows: ["menuFriend(Clone)"] },
  friendVisit: {
    steps: ["press:btnBanBe", `press:${FRIEND_ROW}`],
    shows: ["DaoFriend/DaoFriend0", "CanvasGame/GiaoDienNgoai/GiaoDienFriend"],
  },
  friendDuel: {
    steps: ["press:btnBanBe", `press:${FRIEND_ROW}`, "wait:DaoFriend", "press:CanvasGame/GiaoDienNgoai/GiaoDienFriend/btnSolo",
      "wait:Canvasmenu/GiaoDienPVP(Clone)", "press:CanvasGame/GiaoDienNgoai/GiaoDienFriend/btnVeNha"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien"],
    ms: 90000,
  },
  friendGift: {
    steps: ["press:btnBanBe", `press:${FRIEND_ROW}`, "wait:DaoFriend", "press:btnTuiDo",
      "tap:itemHoaHong",
      "press:Canvasmenu/MenuTangQua(Clone)/Panel/Khung/SoLuong/btnTang", "wait:CanvasTrenCung/menuload/txtLoad=Tặng quà thành công"],
    shows: ["CanvasTrenCung/menuload", "DaoFriend/DaoFriend0"],
    ms: 60000,  // a visit, the bag and the gift menu: room for a loaded machine
  },
  giftBox: {
    scenario: { giftBox: [{ title: "Quà cấp 2", qua: [{ name: "Vang", soluong: "100", nametv: "Vàng" }] }] },
    steps: ["press:CanvasGame/Giaodien/ChucNang/btnQuaOnline/Coqua"],
    shows: ["CanvasGame/Giaodien/ChucNang/btnQuaOnline/menuNhanQua/btnNhanQua"],
  },
  quests: { steps: ["press:btnNhiemVu"], shows: ["Canvasmenu/menuNhiemVu"] },
  master: { steps: ["press:btnTruyenNhan"], shows: ["MenuTruyenNhan(Clone)"] },
  achievements: { steps: ["press:btnThanhTuu"], shows: ["MenuThanhTuu(Clone)"] },
  luckyWheel: { steps: ["press:btnVongQuay"], shows: ["MenuVongQuayMayMan(Clone)"] },
  offers: { steps: ["press:btnSuKien"], shows: ["MenuSuKienGioiHan(Clone)"] },
  firstTopUp: { steps: ["press:btnQuaNapDau"], shows: ["Canvasmenu/MenuQuaNapDau(Clone)/Celebration", "Canvasmenu/MenuQuaNapDau(Clone)/Panel"] },
  profile: { steps: ["press:Avatar"], shows: ["GiaoDienThongTin(Clone)"] },
  islandSwitch: { steps: ["press:btnPhai"], shows: ["AllDao/BGDao1"] },
  // the home island's dragon renamed: its ring, the rename panel, the name
  // typed and confirmed; the dragon's label reads the server's answer
  rename: {
    scenario: demoWithOneDragon,
    steps: ["tap:AllDao/BGDao0/RongDao/r1/CanvasDraIsland/Btn", "press:Canvasmenu/MenuVongtronXemRong(Clone)/Vong/btnDoiTen",
      "type:Canvasmenu/PanelDoiTenRong(Clone)/Panel/Khung/InputTen=Rồng Mới",
      "press:Canvasmenu/PanelDoiTenRong(Clone)/Panel/Khung/btnDoiTen",
      "wait:AllDao/BGDao0/RongDao/r1/CanvasDraIsland/txtNameRong=Rồng Mới <color=yellow>(3 sao)</color>"],
    shows: ["AllDao/BGDao0/RongDao/r1/CanvasDraIsland/txtNameRong"],
  },
  // buildings, breeding, hatchery, incubator (island 0's objects, tapped)
  buildingView: { steps: ["tap:AllDao/BGDao0/ObjectCongtrinh/CongTrinh0"], shows: ["VongTronCongtrinh(Clone)"] },
  buildingShop: { steps: ["tap:AllDao/BGDao0/ObjectCongtrinh/CongTrinh2"], shows: ["menuShopCongTrinh(Clone)"] },
  hatchery: {
    steps: ["tap:AllDao/BGDao0/Lai", "press:Canvasmenu/MenuLaiRong(Clone)/btnNhaApTrung"],
    shows: ["Canvasmenu/MenuNangCapItem(Clone)/NangCapNhaApTrung"],
  },
  incubator: {
    steps: ["tap:AllDao/BGDao0/Lai", "press:Canvasmenu/MenuLaiRong(Clone)/btnLongAp"],
    shows: ["MenuLongAp(Clone)"],
  },
  // the challenge arena's own screens: line-up and skills, fight log, ranking
  lineUp: {
    steps: ["press:btnLoiDai", "press:CanvasLoiDai/LoiDai/btnDoiHinh"],
    shows: ["CanvasTrenCung/MenuDoiHinh(Clone)/menuDH"],
  },
  skills: {
    steps: ["press:btnLoiDai", "press:CanvasLoiDai/LoiDai/btnDoiHinh", "press:CanvasTrenCung/MenuDoiHinh(Clone)/menuDH/btnSkill"],
    shows: ["CanvasTrenCung/MenuDoiHinh(Clone)/menuskill"],
  },
  arenaLog: { steps: ["press:btnLoiDai", "press:CanvasLoiDai/LoiDai/btnNhatKi"], shows: ["MenuNhatKiLoiDai(Clone)"] },
  // battle modes, each to a fight's end and back to the island
  challengeFight: {
    steps: ["press:btnLoiDai", "press:CanvasLoiDai/LoiDai/ChuaRongTop/Bac9/Băng Cơ/btnThachDau",
      "press:CanvasTrenCung/MenuXacNhan(Clone)/btnChon", "press:Canvasmenu/GiaoDienPVP(Clone)/menuWin/btnQuayVe",
      "press:CanvasLoiDai/LoiDai/btnQuayVe"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien"],
    ms: 90000,
  },
  dungeonLevel: {
    steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnVienChinh", "tap:CanvasGame/menuPhoban(Clone)/Levels/PhoBan1"],
    shows: ["Canvasmenu/GiaoDienMapVienChinh(Clone)/menuInfo/btnVaoMap"],
  },
  dungeonFight: {
    scenario: () => ({ loginSnapshot: snapshotWithBagItems() }),
    steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnVienChinh", "tap:CanvasGame/menuPhoban(Clone)/Levels/PhoBan1",
      "press:Canvasmenu/GiaoDienMapVienChinh(Clone)/menuInfo/btnVaoMap", "press:Canvasmenu/GiaoDienPVP(Clone)/menuWin/btnQuayVe",
      "press:Canvasmenu/GiaoDienMapVienChinh(Clone)/Nut/btnVeNha"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien"],
    ms: 90000,
  },
  lionDanceFight: {
    // The boss outlasts the demo's line-up, so the player leaves the fight
    // (a loss reported to the server) from the fight's settings.
    steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnLanSu", "press:CanvasTrenCung/GiaoDienLanSu(Clone)/btnDanh",
      "wait:Canvasmenu/GiaoDienPVP(Clone)/OSkill", "press:Canvasmenu/GiaoDienPVP(Clone)/btnSetting",
      "press:Canvasmenu/GiaoDienPVP(Clone)/menuSetting/btnThoatTran", "press:CanvasTrenCung/GiaoDienLanSu(Clone)/btnVeNha"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien"],
    ms: 90000,
  },
  worldBossFight: {
    steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnBossTG", "press:Canvasmenu/MenuBossTG(Clone)/btnDanhBoss",
      "wait:Canvasmenu/GiaoDienPVP(Clone)", "press:Canvasmenu/MenuBossTG(Clone)/btnThoat"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien"],
    ms: 90000,
  },
  arenaRanking: { steps: ["press:btnLoiDai", "press:CanvasLoiDai/LoiDai/btnBXH"], shows: ["MenuTopLoiDai(Clone)"] },
  // a dungeon fight under way (its picture: e2e_shot_battle)
  dungeonFightOn: {
    scenario: () => ({ loginSnapshot: snapshotWithBagItems() }),
    steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnVienChinh", "tap:CanvasGame/menuPhoban(Clone)/Levels/PhoBan1",
      "press:Canvasmenu/GiaoDienMapVienChinh(Clone)/menuInfo/btnVaoMap", "wait:Canvasmenu/GiaoDienPVP(Clone)/btnSetting",
      "press:Canvasmenu/GiaoDienPVP(Clone)/PanelRongDanh/ContentItemRong/rongdanhrong1",
      "press:Canvasmenu/GiaoDienPVP(Clone)/PanelRongDanh/ContentItemRong/rongdanhrong2"],
    shows: ["Canvasmenu/GiaoDienPVP(Clone)/btnSetting"],
    ms: 60000,
  },
  trialFight: {
    steps: ["press:btnDau", "press:Canvasmenu/menuDau/btnThuThach", `press:${TRIAL}/PanelChuanBi/RongChoThue/List/tt-dat`,
      `wait:${TRIAL}/PanelChuanBi/DoiHinhChuanBi/Slots/tt-dat`, `press:${TRIAL}/PanelChuanBi/Skills/HoaLuc`,
      `press:${TRIAL}/PanelChuanBi/DoiHinhChuanBi/btnXacNhan`, "press:CanvasTrenCung/MenuXacNhan(Clone)/btnChon",
      // the opponent found, the screen gives way to the fight and comes back after it
      `press:${TRIAL}/PanelTranDau/btnBatDau`, `wait:${TRIAL}/PanelDaTimThay`, `gone:${TRIAL}`,
      "wait:Canvasmenu/GiaoDienPVP(Clone)",  // the fight on the battle screen
      `wait:${TRIAL}/PanelTranDau/btnBatDau`, `press:${TRIAL}/btnVeNha`],
    results: ["DauTruongThuThach/WinDauTruongThuThach", "DauTruongThuThach/ThuaDauTruongThuThach"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien"],
    ms: 120000,
  },
  // two phones matched in the online arena, the fight to its end (a tower
  // falls) on both and back to the island
  onlineFight: {
    steps: ONLINE_FIGHT,
    rival: { account: FRIEND_ACCOUNT, steps: ONLINE_FIGHT },
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien"],
    ms: 120000,
  },
  // the first play of a new account: its name, then the walk-through to its
  // end, every step through the one control it offers, tapped or dragged
  firstPlay: {
    account: NEW_ACCOUNT,
    from: "Canvasmenu/MenuDatTen(Clone)/inputTen",
    steps: FIRST_PLAY,
    shows: ["AllDao/BGDao0/RongDao/tt1", "Canvasmenu/menuQuaHangNgay(Clone)"],
    gone: [GUIDE],
    ms: 200000,
  },
  // the Halloween event screen's check-in and shard exchange (the demo
  // account: 13 days checked in, today's still open, 4 "ManhBi" shards)
  voyage: {
    // the voyage on the events panel, the harbour's set sail (the curtain
    // 0.4 + 1.8 s), then one island to the right: a food bag for a coin,
    // and the cross on the cell the boat left
    steps: ["press:btnCacSuKien", "press:CanvasGame/Giaodien/ChucNangSuKien/PanelSuKien/Viewport/DanhSach/btnRaKhoi",
      `press:${VOYAGE}/Panel/btnRaKhoi`, `wait:${VOYAGE_BAR}/Item/txtDongXu=0`,
      "tap:VienChinh/MapRaKhoi/PanelAllDao/Hang2/O5/Dao6", `wait:${VOYAGE_BAR}/Item/txtDongXu=1`,
      `wait:${VOYAGE_BAR}/Item/txtTuiLuongThuc=9`],
    shows: ["VienChinh/MapRaKhoi/Thuyen", `${VOYAGE_BAR}/Item/txtTuiLuongThuc`, "VienChinh/MapRaKhoi/PanelAllDao/Hang2/O4/DauX"],
  },
  eventTet2024: {
    // the last free pick (envelope 1: 20 coins) revealed and received, envelope
    // 3 paid after its question, the refreshed tree, the first coin milestone claimed
    steps: [...TET24_OPEN, `press:${TET24_ENVELOPE(1)}`, `wait:${TET24_PICKS(0)}`, `wait:${TET24_PRIZE}/txtSoLuong=20`,
      `press:${TET24}/PanelNhanQua(Clone)/PhanQua/btnXacNhan`, `gone:${TET24}/PanelNhanQua(Clone)`,
      `press:${TET24_ENVELOPE(3)}`, CONFIRM_OK, `gone:${TET24_TREE}/CayMai/BaoLiXi3`,
      `wait:${TET24_TREE}/ScrollViewallMocQua/Header/txtDiem=65`, `press:${TET24_TREE}/btnLamMoi`,
      `wait:${TET24_TREE}/CayMai/BaoLiXi0`, `press:${TET24_MOC0}/btnNhan`,
      `wait:${TET24_MOC0}/txtMoc=<color=red>Đã nhận</color>`],
    shows: [`${TET24_TREE}/CayMai/BaoLiXi3`, `${TET24_MOC0}/txtMoc`, "CanvasTrenCung/btnQuaOnline"],
  },
  eventTet2024Firecracker: {
    // the firecracker: a lucky red coin and 5 coins, revealed 2.25 s after the answer
    steps: [...TET24_OPEN, `press:${TET24_TREE}/btnDotPhao`, `wait:${TET24_PRIZE}/txtSoLuong=5`,
      `wait:${TET24_TREE}/ScrollViewallMocQua/Header/txtDiem=10`],
    shows: [`${TET24_TREE}/PhaoTet2024`, `${TET24}/PanelNhanQua(Clone)/PhanQua/LuoiQua`],
  },
  eventTet2024MiniGame: {
    // one duel for the lucky red coin: the machine's paper loses to scissors (4 wins)
    steps: [...TET24_OPEN, `press:${TET24_TREE}/btnMiniGame`, `wait:${TET24_GAME}/txtXuDoCo=1`,
      `press:${TET24_GAME}/Keo/btnKeo`, CONFIRM_OK, `wait:${TET24_GAME}/txtKetQua=<color=lime>Win!!</color>`,
      `wait:${TET24_GAME}/txtTichLuy=Tích lũy 8 lần thắng nhận quà lớn. Bạn đã tích lũy <color=lime>4/8</color>`,
      `press:${TET24_GAME}/btnNhiemVu`,
      "wait:CanvasTrenCung/GiaoDienMiniGame(Clone)/MenuNhiemVu(Clone)/DanhSach/Viewport/Content/NhiemVu0/txtSoLuong=x1"],
    shows: [`${TET24_GAME}/ObjOanTuXi/KeoBuaBao`, `${TET24_GAME}/AllQua/Qua3`],
  },
  eventTet2024Exchange: {
    // 50 of the 60 command tokens for the golden dragon; the golden dragon's summon menu
    steps: [...TET24_OPEN, `press:${TET24_TREE}/btnThinhRong`, `wait:${TET24_EXCHANGE}/txtSoLenhBaiCo=Đang có: 60`,
      `press:${TET24_EXCHANGE}/ScrollView/Viewport/Content/RongVang/btnDoi`,
      `wait:${TET24_EXCHANGE}/txtSoLenhBaiCo=Đang có: 10`,
      `wait:${TET24_EXCHANGE}/ScrollView/Viewport/Content/RongVang/txtGioiHan=1/1`,
      `press:${TET24_EXCHANGE}/btnExit`, `gone:CanvasTrenCung/GiaoDienThinhRong(Clone)`,
      `press:${TET24_TREE}/btnRongVang`, "wait:CanvasTrenCung/MenuTrieuHoiRongVangBac(Clone)/Panel/vang"],
    shows: ["CanvasTrenCung/MenuTrieuHoiRongVangBac(Clone)/Panel/btnTrieuHoi"],
  },
  eventTet2024Tree: {
    // one watering of the demo's 12 bottles: the 100th grows the tree and brings an
    // envelope; the 100-watering milestone (2 envelopes); the silver dragon's summon
    // menu from the panel; the panel closed
    steps: [...TET24_OPEN, `press:${TET24_TREE}/btnTuoiCay`, `wait:${TET24_WATER}/imgnuocthanh/txt=12`,
      `press:${TET24_WATER}/btnquayX1`, `wait:${TET24_WATER}/imgnuocthanh/txt=11`,
      `wait:${TET24_WATER_PRIZE}/itemDongXu/txtSoLuong=1`, `press:${TET24_WATER_PANEL}/PanelNhanQua2(Clone)/PhanQua/btnXacNhan`,
      `gone:${TET24_WATER_PANEL}/PanelNhanQua2(Clone)`, `wait:${TET24_WATER}/imgLiXi/txt=3`,
      `press:${TET24_WATER}/ScrollViewallMocQua/Viewport/Content/Moc4/btnNhan`,
      `wait:${TET24_WATER}/ScrollViewallMocQua/Viewport/Content/Moc4/txtMoc=<color=red>Đã nhận</color>`,
      `wait:${TET24_WATER}/imgLiXi/txt=5`, `press:${TET24_WATER}/btnRongBac`,
      "wait:CanvasTrenCung/MenuTrieuHoiRongVangBac(Clone)/Panel/bac",
      "press:CanvasTrenCung/MenuTrieuHoiRongVangBac(Clone)/Panel/btnDong", "gone:CanvasTrenCung/MenuTrieuHoiRongVangBac(Clone)",
      `press:${TET24_WATER}/btnTop`, `wait:${TET24_WATER_PANEL}/MenuTop/Khung/MenuTop/DanhSach/Top0/txtTen=Hằng Nga`,
      `press:${TET24_WATER_PANEL}/MenuTop/Khung/btnExit`, `gone:${TET24_WATER_PANEL}/MenuTop`,
      `press:${TET24_WATER}/btnDong`, `gone:${TET24_WATER_PANEL}`],
    shows: [`${TET24_TREE}/CayMai`],
  },
  eventTet2024TreeExchange: {
    // the tree panel's exchange: 5 lucky red coins for the demo's 2 envelopes
    steps: [...TET24_OPEN, `press:${TET24_TREE}/btnTuoiCay`, `wait:${TET24_WATER}/imgLiXi/txt=2`,
      `press:${TET24_WATER}/btnDoiManh`, `wait:${TET24_WATER_SHARDS}/Khung/DanhSach/Viewport/Content/RongLuaTet`,
      `press:${TET24_WATER_SHARDS}/Khung/DanhSach/Viewport/Content/XuDo5`,
      `wait:${TET24_WATER_SHARDS}/ListItemCan/BaoLiXi/txtSoLuong=2/2`, `wait:${TET24_WATER_SHARDS}/Khung/txtThongTin=5 Xu đỏ may mắn`,
      `press:${TET24_WATER_SHARDS}/btnDoi`, `wait:${TET24_WATER}/imgLiXi/txt=0`, `gone:${TET24_WATER_SHARDS}/btnDoi`,
      `press:${TET24_WATER_SHARDS}/Khung/btnDong`, `gone:${TET24_WATER_SHARDS}`],
    shows: [`${TET24_WATER}/btnDoiManh`],
  },
  eventTet2024Fireworks: {
    // ten points of large fireworks to the demo's friend "ban", then the ranking's first
    // page: the gift in the diary on top, 120 fireworks received, the 100 milestone claimed
    steps: [...TET24_OPEN, `press:${TET24_TREE}/btnTuoiCay`, `wait:${TET24_WATER}/imgLiXi/txt=2`,
      `press:${TET24_WATER}/btnTangPhao`, `wait:${TET24_FIREWORKS}/Phao10Diem/txtSoPhao=2`,
      `press:${TET24_FIREWORKS}/Phao10Diem/Bam/btnCong`, `wait:${TET24_FIREWORKS}/Phao10Diem/InputSoLuong/Text=1`,
      `press:${TET24_FIREWORKS}/Phao10Diem/btnChon`, `wait:${TET24_FRIENDS}/ban/txtTen=Bạn Thử`,
      `press:${TET24_FRIENDS}/ban/btnTang`, `gone:${TET24_WATER_PANEL}/MenuTangPhao`,
      `press:${TET24_WATER}/btnTop`, `wait:${TET24_TOP_BLOCKS}/NhatKi/Khung/Content/Dong(Clone)/txt=Bạn đã tặng ban 10 pháo hoa`,
      `wait:${TET24_TOP_BLOCKS}/ThanhQua/Diem/txtDiem=120`, `press:${TET24_TOP_BLOCKS}/ThanhQua/MocQua/Moc1/btnNhan`,
      `wait:${TET24_TOP_BLOCKS}/ThanhQua/MocQua/Moc1/txtDaNhan=Đã nhận`, `gone:${TET24_TOP_BLOCKS}/ThanhQua/MocQua/Moc1/btnNhan`],
    shows: [`${TET24_TOP_BLOCKS}/ThanhQua`],
  },
  eventTet2024Home: {
    // the borrowed gift button is back on the HUD
    steps: [...TET24_OPEN, "wait:CanvasTrenCung/btnQuaOnline", `press:${TET24}/btnVeNha`, `gone:${TET24}`,
      "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  eventCheckIn: {
    steps: ["press:btnHalloween", `press:${EVENT_SCREEN}/btnDiemDanh`, `press:${CHECK_IN}/btnDiemDanh`,
      `wait:${CHECK_IN}/Moc14Ngay/Khung/txtTienDo=Tiến độ: <color=lime>14/14</color>`,
      `press:${CHECK_IN}/Moc14Ngay/btnNhan`, `wait:${CHECK_IN}/Moc14Ngay/btnNhan/Text=<color=red>Đã nhận</color>`],
    shows: [EVENT_SCREEN, `${CHECK_IN}/txtTongNgay`],
  },
  eventExchange: {
    // 10 000 gold for 2 of the 4 shards; seen again afterwards, 2 are left
    steps: ["press:btnHalloween", `press:${EVENT_SCREEN}/btnDoiManh`, `press:${EXCHANGE}/Khung/DanhSach/Viewport/Content/Vang10K`,
      `wait:${EXCHANGE}/ListItemCan/ManhBi/txtSoLuong=4/2`, `press:${EXCHANGE}/btnDoi`, `wait:${EXCHANGE}/Khung/txtThongTin=`,
      `press:${EXCHANGE}/Khung/DanhSach/Viewport/Content/Vang10K`, `wait:${EXCHANGE}/ListItemCan/ManhBi/txtSoLuong=2/2`],
    shows: [EVENT_SCREEN, `${EXCHANGE}/ListItemCan/ManhBi/txtSoLuong`],
  },
  eventShop: {
    // the demo account holds no white charm; 1 costs 5 diamonds, 3 cost 15
    steps: ["press:btnHalloween", `wait:${WHITE_CHARM}/txtSoLuong=<color=red>0/1</color>`,
      `press:${WHITE_CHARM}/btnMua`, `wait:${BUY}/txtGia=5 kim cương`, `press:${BUY}/btn/btnCong`,
      `wait:${BUY}/txtGia=10 kim cương`, `type:${BUY}/InputField=3`, `wait:${BUY}/txtGia=15 kim cương`,
      `press:${BUY}/btnXacNhan`, `wait:${WHITE_CHARM}/txtSoLuong=<color=lime>3/1</color>`],
    shows: [EVENT_SCREEN, `${WHITE_CHARM}/txtSoLuong`],
  },
  eventTasks: {
    steps: ["press:btnHalloween", `press:${EVENT_SCREEN}/btnNhiemVu`,
      `wait:${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtTienDo=<color=#00ff00ff>1/1</color>`],
    shows: [TASKS, `${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtTienDo`],
  },
  eventHome: {
    // the borrowed gift button is back on the HUD and the island shows again
    steps: ["press:btnHalloween", `wait:${EVENT_SCREEN}/btnQuaOnline`, `press:${EVENT_SCREEN}/btnVeNha`,
      "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  // the Halloween stages: the demo stands on stage 6 (a stone sealed, the
  // boss gate open); one step back to the cleared stage 5, then its icon
  // back to 6
  eventStages: {
    steps: ["press:btnHalloween", `wait:${STAGE_STONE}`, `wait:${EVENT_SCREEN}/ThanhTienDo/allIcon/Ai19/txtSo=20`,
      `press:${EVENT_SCREEN}/btnTrai`, `gone:${STAGE_STONE}`, `wait:${EVENT_SCREEN}/2/Cot/MoKhoa`,
      `press:${EVENT_SCREEN}/ThanhTienDo/allIcon/Ai5/TrangThai`, `wait:${STAGE_STONE}`, `wait:${EVENT_SCREEN}/2/Cot/PhongAn`],
    shows: [`${EVENT_SCREEN}/CongMaDao`, STAGE_STONE],
  },
  // the peeks show only while held: a tap asks and leaves no panel; the
  // stage switch afterwards is answered after them
  eventPeeks: {
    steps: ["press:btnHalloween", `wait:${STAGE_STONE}`, `tap:${STAGE_STONE}/imgDa`, `tap:${EVENT_SCREEN}/2/Cot/imgCot`,
      `tap:${EVENT_SCREEN}/QuaCucHiem`, `press:${EVENT_SCREEN}/btnTrai`, `gone:${STAGE_STONE}`,
      `gone:${EVENT_SCREEN}/PanelItemYeuCau`, `gone:${EVENT_SCREEN}/PanelQua`],
    shows: [`${EVENT_SCREEN}/2/Cot/MoKhoa`],
    asked: [["EventHalloween2024/XemYeuCau", { DaChon: "1" }], ["EventHalloween2024/XemYeuCau", { DaChon: "2" }],
      ["EventHalloween2024/XemQua", { QuaChon: "QuaCucHiem" }]],
  },
  // the three-squirrel shop from the Halloween screen (tab 1, 12 pumpkin
  // coins): a white charm for 3, its tab keeps the new count and price
  squirrelShop: {
    steps: ["press:btnHalloween", `press:${EVENT_SCREEN}/btnQuan3ConSoc`, `wait:${SQUIRRELS}/txtDongXuCo=12`,
      `press:${BUA_TRANG_ROW}/BuaTrang`, `wait:${SQUIRRELS}/txtInfoItem=Bùa Trắng: yểm thành bùa màu`,
      `press:${SQUIRRELS}/btnMua`, "press:CanvasTrenCung/MenuXacNhan(Clone)/btnChon", `wait:${SQUIRRELS}/txtDongXuCo=9`,
      `press:${SQUIRRELS}/allBtn/Tab0`, `wait:${SQUIRRELS}/txtDongXuCo=30`, `press:${SQUIRRELS}/allBtn/Tab1`,
      `wait:${SQUIRRELS}/txtDongXuCo=9`, `wait:${BUA_TRANG_ROW}/txtGia=4`],
    shows: [SQUIRRELS, `${BUA_TRANG_ROW}/txtGia`],
  },
  // a Halloween seal opened: stage 6's sealed stone (slot 1) previewed with
  // its charm costs, opened (6 blue, 2 red, 3 yellow spent, a red one won),
  // the stone broken and its reward open
  sealOpening: {
    scenario: CHARMS,
    steps: ["press:btnHalloween", `wait:${STAGE_STONE}`, `press:${STAGE_STONE}/btnMo`,
      `wait:${SEAL_DIALOG}/allBua/Slot0/txtSoLuong=6`, `wait:${SEAL_DIALOG}/allQua/Slot0/txtTen=6 Bùa Đỏ`,
      `press:${SEAL_DIALOG}/btnMo`, `gone:${EVENT_SCREEN}/MenuMoPhongAn`, `gone:${STAGE_STONE}`,
      `wait:${EVENT_SCREEN}/KhungBua/BuaXanh/txtSoLuong=14`, `wait:${EVENT_SCREEN}/KhungBua/BuaDo/txtSoLuong=19`],
    shows: [`${EVENT_SCREEN}/QuaHiem`, `${EVENT_SCREEN}/KhungBua/BuaVang/txtSoLuong`],
    asked: [["EventHalloween2024/XemMoPhongAn", { DaChon: "1" }], ["EventHalloween2024/MoPhongAn", { DaChon: "1" }]],
  },
  // a white charm enchanted: the gains +2 blue, +3 red, +1 yellow, the
  // counters, then the panel closed once the gains are gone
  charmEnchant: {
    scenario: CHARMS,
    steps: ["press:btnHalloween", `wait:${WHITE_CHARM}/txtSoLuong=<color=lime>1/1</color>`, `press:${EVENT_SCREEN}/btnYemBua`,
      `press:${ENCHANT}/Panel/btnYem`, `wait:${ENCHANT}/Panel/Gain0/Text=+2`, `wait:${ENCHANT}/Panel/Gain1/Text=+3`,
      `wait:${WHITE_CHARM}/txtSoLuong=<color=red>0/1</color>`, `wait:${EVENT_SCREEN}/KhungBua/BuaXanh/txtSoLuong=22`,
      `gone:${ENCHANT}/Panel/Gain0`, `press:${ENCHANT}`, `gone:${ENCHANT}`],
    shows: [EVENT_SCREEN, `${EVENT_SCREEN}/KhungBua/BuaDo/txtSoLuong`],
  },
  // the stage boss: its panel (one fight left, the first star's reward
  // claimed), the fight on the battle stage to its result and back to the
  // Halloween screen with the boss panel refreshed
  bossFight: {
    steps: ["press:btnHalloween", `wait:${EVENT_SCREEN}/CongMaDao`, `press:${EVENT_SCREEN}/CongMaDao`,
      `wait:${BOSS}/txtluotdanh=Lượt đánh còn lại: 1`, `press:${BOSS}/all/Sao0/btnnhan`,
      `wait:${BOSS}/all/Sao0/btnnhan/Text=<color=cyan>Đã nhận</color>`, `press:${BOSS}/btnThamChien`,
      `gone:${EVENT_SCREEN}`, "wait:Canvasmenu/GiaoDienPVP(Clone)/menuWin/thongtin=Bạn đã đánh bại Boss Halloween",
      "press:Canvasmenu/GiaoDienPVP(Clone)/menuWin/btnQuayVe", `wait:${BOSS}/txtluotdanh=Lượt đánh còn lại: 0`],
    shows: [`${EVENT_SCREEN}/CongMaDao`, `${BOSS}/all/Sao1/btnnhan`],
    asked: [["EventHalloween2024/NhanQuaAiBoss", { quachon: "0" }]],
    ms: 90000,
  },
  // the events panel opens from its button and closes by its X
  eventsPanel: {
    steps: ["press:btnCacSuKien", `wait:${EVENTS_PANEL}/Viewport/DanhSach`, `press:${EVENTS_PANEL}/btnDong`, `gone:${EVENTS_PANEL}`],
    shows: ["CanvasGame/Giaodien/ChucNangSuKien/btnCacSuKien"],
  },
  // the mid-autumn 2024 tree from the events panel: the panda fed on the own
  // tree (its first lantern flies to its counter), then on the friend "ban"'s
  // tree (one help more), back to the own tree and home (the demo account:
  // 2 mooncakes, no diamond lantern yet)
  midAutumn: {
    steps: [...MID_AUTUMN_OPEN, `wait:${MID_AUTUMN}/Khung/txtgiupbanbe=${HELPS_LEFT(5)}`, ...MID_AUTUMN_VISIT,
      `press:${MID_AUTUMN}/btnVeNha`, `wait:${MID_AUTUMN}/allObjThis`,
      `press:${MID_AUTUMN}/btnChoAn`, `wait:${MID_AUTUMN}/Khung/LongDenKimCuong/txtSoLuong=1`,
      ...MID_AUTUMN_VISIT, `press:${MID_AUTUMN}/btnChoAn`, `wait:${MID_AUTUMN}/Khung/txtgiupbanbe=${HELPS_LEFT(4)}`,
      `wait:${MID_AUTUMN}/Khung/BanhTrungThu/txtSoLuong=<color=lime>0/0</color>`,
      `press:${MID_AUTUMN}/btnVeNha`, `wait:${MID_AUTUMN}/allObjThis`, `press:${MID_AUTUMN}/btnVeNha`, `gone:${MID_AUTUMN}`],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
    ms: 90000,
  },
  // a lantern the friend "ban" knocked down for the player, claimed with a tap
  midAutumnClaim: {
    scenario: { trungThu2024: { tree: [0, 1, 2, 3, 4, 5, 6, 7].map((i) => ({
      name: ["LongDenKimCuong", "LongDenPhaQuan", "LongDenOval", "LongDenCaChep", "LongDenTron"][i % 5], dahai: false,
      friend: i === 3 ? { id: "ban", name: "Bạn Thử" } : { id: "", name: "" } })) } },
    steps: [...MID_AUTUMN_OPEN, `wait:${MID_AUTUMN}/allObjThis/allvitri/vitri3/LongDenCaChepG(Clone)/Ban/txtTen=Bạn Thử`,
      `press:${MID_AUTUMN}/allObjThis/allvitri/vitri3/LongDenCaChepG(Clone)`,
      `wait:${MID_AUTUMN}/Khung/LongDenCaChep/txtSoLuong=3`],
    shows: [`${MID_AUTUMN}/Khung/LongDenCaChep/txtSoLuong`, `${MID_AUTUMN}/txtLongDenThuThap`],
  },
  hostedSeal: {
    // "Vang" locked (5 gold pearls a slot), one slot filled (10 %), then a failed
    // unseal: the slots empty, the next attempt's tier on top
    steps: [...NOEL_OPEN, `press:${NOEL_BAR}/btnPhongAn`, `press:${SEAL}/Panel/oItem/btnDauCong`,
      `press:${SEAL}/DanhSachItem/Scroll/Content/Vang/5`, `press:${SEAL}/DanhSachItem/btnKhoa`,
      `wait:${SEAL}/Panel/txtYeuCau=Yêu cầu: 5`, `press:${SEAL}/Panel/btnCongHien`, CONFIRM_OK,
      `wait:${SEAL}/Panel/imgphantram/txtPhanTram=10%`, `press:${SEAL}/Panel/btnGiaiPhongAn`,
      `wait:${SEAL}/Panel/allTiaSet/TiaSet0`, `gone:${SEAL}/Panel/allTiaSet/TiaSet0`],
    shows: [`${SEAL}/Panel/oItem/imgKhoBau`, `${SEAL}/Panel/itemManhNgocTrai/txtSoLuong`],
  },
  hostedBlessing: {
    // "ChucPhucVang" locked after its question, five blessings fill its 30 points: won
    steps: [...VAL_OPEN, `press:${VAL_BOARD}/btnSucXac`, `wait:${DICE}/txtSucXac=Bạn đang có: <color=yellow>10</color>`,
      `press:${DICE}/btnChucPhuc`, `press:${BLESSING}/Panel/oItem/btnDauCong`,
      `press:${BLESSING}/DanhSachItem/Scroll/Content/ChucPhucVang/30`, `press:${BLESSING}/DanhSachItem/btnKhoa`,
      CONFIRM_OK, `wait:${BLESSING}/Panel/txtYeuCau=0/30`, `press:${BLESSING}/Panel/btnquayX5`,
      `wait:${BLESSING}/PanelNhanQua/txtSoLuong=200K`],
    shows: [`${BLESSING}/PanelNhanQua/imgQua`, `${BLESSING}/Panel/oItem/btnDauCong`],
  },
  hostedPearls: {
    // two pearls paid with the demo's two pearls, the third with diamonds after the
    // question: the golden pearl; its panel closed, the next stage
    steps: [...NOEL_OPEN, `press:${NOEL_BAR}/btnNgocTrai`, `press:${PEARLS}/Panel/AllNgocTrai/NgocTrai0`,
      `wait:${PEARLS}/Panel/AllNgocTrai/NgocTrai0/QuaBay(Clone)/txtSoLuong=5000`,
      `press:${PEARLS}/Panel/AllNgocTrai/NgocTrai4`, `wait:${PEARLS}/Panel/txtngoctrai=Bạn đang có 0 ngọc trai`,
      `press:${PEARLS}/Panel/AllNgocTrai/NgocTrai8`, CONFIRM_OK,
      "press:CanvasTrenCung/PanelNhanNgocTraiVang(Clone)", `press:${PEARLS}/Panel/btnQuaAi`,
      `wait:${PEARLS}/Panel/ScrollViewallMocQua/Header/txtDiem=2`],
    shows: [`${PEARLS}/Panel/AllNgocTrai/NgocTrai8`, `${PEARLS}/Panel/NgocTraiVang/txtSoLuong`],
  },
  dragonBallDraw: {
    // one draw of the demo's 30 coins: the wheel pointer stops on the prize's
    // slot (2 coins), the prize flies to the gift button, the 50th draw's
    // milestone is claimed (2 coins more)
    steps: ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnRongThan2023`,
      `wait:${DRAGON_BALL}/GiaoDien1/XuQuay/itemXuQuay=30`, `press:${DRAGON_BALL}/GiaoDien1/btnquayX1`,
      `wait:${DRAGON_BALL}/GiaoDien1/XuQuay/itemXuQuay=31`, `wait:${DRAGON_BALL_PRIZE}/itemXuQuay/txtSoLuong=2`,
      `press:${DRAGON_BALL}/PanelNhanQua/PhanQua/btnXacNhan`, `gone:${DRAGON_BALL}/PanelNhanQua`,
      `press:${DRAGON_BALL_MOC0}/btnNhan`, `wait:${DRAGON_BALL_MOC0}/txtMoc=Đã nhận`,
      `wait:${DRAGON_BALL}/GiaoDien1/XuQuay/itemXuQuay=33`],
    shows: [DRAGON_BALL, `${DRAGON_BALL_MOC0}/txtMoc`],
  },
  dragonBallHome: {
    // the borrowed gift button is back on the HUD
    steps: ["press:btnCacSuKien", `press:${EVENTS_PANEL}/Viewport/DanhSach/btnRongThan2023`,
      `wait:${DRAGON_BALL}/GiaoDien1/btnQuaOnline`, `press:${DRAGON_BALL}/btnVeNha`, `gone:${DRAGON_BALL}`,
      "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  // the Lunar New Year 2023 screen on the earlier screens' frame, shown by
  // its menu name from the events panel and loaded by its own plain GET (the
  // demo account: 12 envelopes, 6 days checked in, 120 waterings)
  eventTet2023: {
    steps: [...TET_OPEN, `wait:${TET}/Main/Allnhiemvu/NhiemVu0/txtTienDo=<color=#ff0000ff>3/10</color>`],
    shows: [`${TET}/Main/btnQuaOnline`, `${TET}/Main/Allnhiemvu/NhiemVu1/txtTienDo`],
  },
  eventTet2023Exchange: {
    // 10 000 gold for 3 of the 12 envelopes
    steps: [...TET_OPEN, `wait:${TET}/Main/BaoLiXi/txt=12`, `press:${TET}/Main/Nut/btnDoiQua`,
      `press:${TET}/PanelDoiManh/Khung/Scroll/ContentManh/Vang10K`,
      `wait:${TET}/PanelDoiManh/ChiPhi/Dong0/txt=<color=#00ff00ff>12/3</color>`, `press:${TET}/PanelDoiManh/ChiPhi/btnDoi`,
      `wait:${TET}/Main/BaoLiXi/txt=9`],
    shows: [`${TET}/PanelDoiManh/Khung/Scroll/ContentManh/Vang10K`],
  },
  eventTet2023CheckIn: {
    // today's check-in makes 7 days, which opens the 7-day reward
    steps: [...TET_OPEN, `wait:${TET_CHECK_IN}/txtTongKet=Bạn đã điểm danh <color=lime>6 ngày</color>.`,
      `press:${TET_CHECK_IN}/btnDiemDanh`, `wait:${TET_CHECK_IN}/txtTongKet=Bạn đã điểm danh <color=lime>7 ngày</color>.`,
      `press:${TET_CHECK_IN}/Moc1/btnNhan`, `wait:${TET_CHECK_IN}/Moc1/btnNhan/Text=Đã nhận`],
    shows: [`${TET_CHECK_IN}/Moc1/btnNhan`],
  },
  eventTet2023Ranking: {
    steps: [...TET_OPEN, `wait:${TET}/Main/BaoLiXi/txt=12`, `press:${TET}/Main/Nut/btnXepHang`,
      `wait:${TET}/PanelTop/Khung/Bang/content/Top0/txtTen=Hằng Nga`],
    shows: [`${TET}/PanelTop/Khung/Bang/content/Top1`, `${TET}/PanelTop/Khung/Phao/NhatKi/Log/content`],
  },
  eventTet2023Home: {
    // the HUD and the gift button back on the game canvas, the island shown, the menu gone
    steps: [...TET_OPEN, `wait:${TET}/Main/btnQuaOnline`, `press:${TET}/Main/btnVeNha`, `gone:${TET}`,
      "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  eventTet2023Water: {
    // two waterings with the demo's 2 holy waters, then the price asked and
    // confirmed with "Không hiện lại" ticked
    steps: [...TET_OPEN, `wait:${TET}/Main/ThanhThuy/txt=2`, `press:${TET}/Main/KhuCay/CayMai`,
      `wait:${TET}/Main/SoLuotTuoi/Khung/txt=121`, `press:${TET}/Main/KhuCay/CayMai`,
      `wait:${TET}/Main/ThanhThuy/txt=0`, `press:${TET}/Main/KhuCay/CayMai`,
      `wait:${TET}/PanelXacNhanTuoi/txtGia=Bạn không có Siêu Thánh Thủy. Tưới cây mai mất 20 kim cương?`,
      `tap:${TET}/PanelXacNhanTuoi/KhongHienLai`, `press:${TET}/PanelXacNhanTuoi/btnDongY`,
      `gone:${TET}/PanelXacNhanTuoi`, `wait:${TET}/Main/SoLuotTuoi/Khung/txt=123`],
    shows: [`${TET}/Main/KhuCay/CayMai`],
  },
  eventTet2023Fireworks: {
    // all 3 small fireworks to the demo friend "Bạn Thử"
    steps: [...TET_OPEN, `wait:${TET}/Main/DiemPhao/txt=40`, `press:${TET}/Main/Nut/btnDotPhao`,
      `wait:${TET}/PanelChonPhao/Khung/Phao1Diem/SoHuu=3`, `press:${TET}/PanelChonPhao/Khung/Phao1Diem/Nut/btnCong`,
      `press:${TET}/PanelChonPhao/Khung/Phao1Diem/btnTatCa`, `wait:${TET}/PanelChonPhao/Khung/Phao1Diem/InputSoLuong=3`,
      `press:${TET}/PanelChonPhao/Khung/Phao1Diem/btnChon`, `wait:${TET}/PanelBanBe/Khung/Content/ban/txtTen=Bạn Thử`,
      `press:${TET}/PanelBanBe/Khung/Content/ban/btnTang`, `gone:${TET}/PanelBanBe`, `press:${TET}/Main/Nut/btnDotPhao`,
      `wait:${TET}/PanelChonPhao/Khung/Phao1Diem/SoHuu=0`, `wait:${TET}/PanelChonPhao/Khung/Phao1Diem/InputSoLuong=0`],
    shows: [`${TET}/PanelChonPhao/Khung/Phao10Diem`],
  },
  // the demo garden: level 5 (40/500 exp), 5 shovels, 3 lanterns; the first
  // garden's plots 0-2 planted (0 with 30 exp ready, 1 with a prize), the
  // second's plots 0-1 (0 with a beetle and a lit lantern, 1 unlit)
  gardenOpen: {
    steps: [...GARDEN_OPEN, `wait:${GARDEN_BAR}/Level/txtExp=40/500`],
    shows: [`${GARDEN}/Map0/AllODat/O0/duocthuhoach`, `${GARDEN}/Map0/AllODat/O1/duocthuhoach`,
      `${GARDEN_BAR}/Level/txtLevel`],
  },
  gardenPlant: {
    // a tap on the next free plot, the offer's first flower: one shovel spent
    steps: [...GARDEN_OPEN, `tap:${GARDEN}/Map0/AllODat/O3`,
      `press:${GARDEN_BAR}/PanelTrongCay/AllQua/Qua0/btnTrong`, `wait:${GARDEN_BAR}/Counters/txtXeng=4`,
      `gone:${GARDEN_BAR}/PanelTrongCay`],
    shows: [`${GARDEN}/Map0/AllODat/O3/imghoa`, `${GARDEN_BAR}/Counters/txtXeng`],
  },
  gardenHarvest: {
    // the 30 exp of plot 0 into the level bar, its star gone
    steps: [...GARDEN_OPEN, `tap:${GARDEN}/Map0/AllODat/O0`, `wait:${GARDEN_BAR}/Level/txtExp=70/500`,
      `gone:${GARDEN}/Map0/AllODat/O0/duocthuhoach`],
    shows: [`${GARDEN_BAR}/Level/txtExp`, `${GARDEN}/Map0/AllODat/O1/duocthuhoach`],
  },
  gardenLantern: {
    // the second garden (level 5), the unlit lantern of its plot 1 lit
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnQuaMap2`, `wait:${GARDEN}/Map1/AllODat/O0/bocanhcam`,
      `press:${GARDEN}/Map1/AllODat/O1/imglongden`, `wait:${GARDEN_BAR}/Counters/txtLongDen=2`],
    shows: [`${GARDEN}/Map1/AllODat/O1/imglongden`, `${GARDEN}/Map1/AllODat/O0/truexp`],
  },
  gardenHome: {
    // from the second garden back to the first, then home to the island
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnQuaMap2`, `wait:${GARDEN}/Map1`, `gone:${GARDEN}/Map0`,
      `press:${GARDEN_BAR}/btnVeNha`, `wait:${GARDEN}/Map0`, `press:${GARDEN_BAR}/btnVeNha`,
      "gone:VienChinh/MenuEventVuonHoaThangTu(Clone)", "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  // the voyage's harbour (the demo: 10 food bags, one treasure map): the
  // incubator started (its countdown shows, the start button goes)
  voyageIncubator: {
    steps: [...VOYAGE_OPEN, "press:CanvasTrenCung/btnAptrung", "gone:CanvasTrenCung/btnAptrung"],
    shows: ["CanvasTrenCung/txtTimeApTrung", `${VOYAGE}/Panel/LongApRongRua`],
  },
  // two food bags bought through the buy pop-up of the harbour's counter
  voyageFoodBags: {
    steps: [...VOYAGE_OPEN, `press:${VOYAGE_FOOD}/btnMua`, `wait:${BUY}/txtGia=2 kim cương`, `press:${BUY}/btn/btnCong`,
      `wait:${BUY}/txtGia=4 kim cương`, `press:${BUY}/btnXacNhan`, "gone:CanvasTrenCung/MenuMuaItem(Clone)",
      `wait:${VOYAGE_FOOD}/txtTuiLuongThuc=12`],
    shows: [`${VOYAGE_FOOD}/txtTuiLuongThuc`],
  },
  // the merchant takes the one treasure map for a prize; then he only says
  // the no-map line
  voyageMerchant: {
    steps: [...VOYAGE_OPEN, `press:${VOYAGE}/Panel/ThuongNhan`, `wait:${VOYAGE_TRADE}/Panel/QuaBuaVang`,
      `press:${VOYAGE_TRADE}/Panel/QuaBuaVang`, `gone:${VOYAGE_TRADE}`,
      `wait:${VOYAGE}/Panel/BongChatThuongNhan/txtChat=<size=35>Khi nào có Bản đồ Kho báu Râu Đen thì hãy đến nói chuyện với ta</size>`],
    shows: [`${VOYAGE}/Panel/BongChatThuongNhan`],
  },
  // leaving the voyage for the island from the harbour, then again from the
  // sea map: the island and the HUD with its gift button back
  voyageHome: {
    steps: [...VOYAGE_OPEN, `press:${VOYAGE}/Panel/btnVeNha`, `gone:${VOYAGE}`, "wait:CanvasGame/Giaodien/btnQuaOnline",
      ...VOYAGE_OPEN, `press:${VOYAGE}/Panel/btnRaKhoi`, `wait:${VOYAGE_BAR}/Item/txtDongXu=0`, `press:${VOYAGE_BAR}/btnVeNha`,
      `gone:${VOYAGE}`, "gone:VienChinh/MapRaKhoi", "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  // one island to the right, towards the treasure's right-hand border: the
  // boat's bubble says it is closer
  voyageHint: {
    steps: [...VOYAGE_OPEN, `press:${VOYAGE}/Panel/btnRaKhoi`, `wait:${VOYAGE_BAR}/Item/txtDongXu=0`,
      "tap:VienChinh/MapRaKhoi/PanelAllDao/Hang2/O5/Dao6", `wait:${VOYAGE_BAR}/Item/txtDongXu=1`,
      "wait:VienChinh/MapRaKhoi/Thuyen/Bubble/txtChat=Gần kho báu hơn rồi!!"],
    shows: ["VienChinh/MapRaKhoi/Thuyen/Bubble/Mat"],
  },
  // the third move meets the octopus; fight or flee, flee, refused; asked
  // again, the flight for a food bag lands the boat on the blocked cell
  voyageOctopus: {
    steps: [...VOYAGE_AMBUSH, "tap:VienChinh/MapRaKhoi/XucTuXuatHien", "press:CanvasTrenCung/MenuXacNhan(Clone)/btnHuy",
      "wait:CanvasTrenCung/MenuXacNhan(Clone)/btnChon/Text=Đồng ý", "press:CanvasTrenCung/MenuXacNhan(Clone)/btnHuy",
      "gone:CanvasTrenCung/MenuXacNhan(Clone)", "tap:VienChinh/MapRaKhoi/XucTuXuatHien",
      "press:CanvasTrenCung/MenuXacNhan(Clone)/btnHuy", "wait:CanvasTrenCung/MenuXacNhan(Clone)/btnChon/Text=Đồng ý",
      CONFIRM_OK, "gone:VienChinh/MapRaKhoi/XucTuXuatHien", `wait:${VOYAGE_BAR}/Item/txtTuiLuongThuc=6`],
    shows: ["VienChinh/MapRaKhoi/Thuyen/Bubble/txtChat"],
  },
  // the third move meets the octopus; "Chiến đấu": the tentacle battle on the
  // stage played to its win panel, back to the voyage: the way open, the
  // boat on the cell the octopus blocked and the win's 5 coins added
  voyageFight: {
    steps: [...VOYAGE_AMBUSH, "tap:VienChinh/MapRaKhoi/XucTuXuatHien", "wait:CanvasTrenCung/MenuXacNhan(Clone)/btnChon/Text=Chiến đấu",
      CONFIRM_OK, `gone:${VOYAGE}`, "gone:VienChinh/MapRaKhoi",
      "wait:Canvasmenu/GiaoDienPVP(Clone)/menuWin/thongtin=Bạn đã đánh bại Boss Xúc Tu",
      "press:Canvasmenu/GiaoDienPVP(Clone)/menuWin/btnQuayVe", `press:${VOYAGE}/Panel/btnRaKhoi`,
      `wait:${VOYAGE_BAR}/Item/txtDongXu=8`, "gone:VienChinh/MapRaKhoi/XucTuXuatHien"],
    shows: ["VienChinh/MapRaKhoi/Thuyen", "VienChinh/MapRaKhoi/PanelAllDao/Hang2/O6/DauX"],
    asked: [["EventHalloween2024/KetQuaKetLieu", { kq: "Thang" }]],
    ms: 90000,
  },
  noel2023: {
    // the map and the counters of the opening answer; the HUD gone
    steps: [...NOEL_OPEN, `wait:${NOEL_BAR}/itemXuThamHiem/txtXuThamHiem=40`, `gone:${NOEL_BAR}/YeuCau`,
      "gone:CanvasGame/Giaodien"],
    shows: [NOEL_STATION("8"), `${NOEL_BAR}/Info/btnQuaVong`, `${NOEL_BAR}/btnVeNha`],
  },
  noel2023Drag: {
    // the map dragged from station 4 to station 2, then still there to press
    steps: [...NOEL_OPEN, `drag:${NOEL_STATION("4")}>${NOEL_STATION("2")}`, `press:${NOEL_BAR}/btnNhiemVu`,
      `wait:${NOEL_BAR}/MenuNhiemVu(Clone)`],
    shows: [NOEL_STATION("6"), `${NOEL_BAR}/MenuNhiemVu(Clone)`],
  },
  noel2023Tasks: {
    // the task list's progress written into the template's rows, as received
    steps: [...NOEL_OPEN, `press:${NOEL_BAR}/btnNhiemVu`,
      `wait:${NOEL_BAR}/MenuNhiemVu(Clone)/DanhSach/Viewport/Content/NhiemVu0/txtTienDo=<color=#00ff00ff>1/1</color>`,
      `wait:${NOEL_BAR}/MenuNhiemVu(Clone)/DanhSach/Viewport/Content/NhiemVu1/txtTienDo=<color=#ff0000ff>1500/2500000</color>`,
      `press:${NOEL_BAR}/MenuNhiemVu(Clone)/Khung/btnExit`, `gone:${NOEL_BAR}/MenuNhiemVu(Clone)`],
    shows: [`${NOEL_BAR}/btnNhiemVu`],
  },
  noel2023Lap: {
    // the lap reward: lap 2 on a fresh map from station 1
    steps: [...NOEL_OPEN, `press:${NOEL_BAR}/Info/btnQuaVong`, `gone:${NOEL_BAR}/Info/btnQuaVong`,
      `wait:${NOEL_BAR}/YeuCau/txtTieuDe=Điểm đến thứ 1 Dere Var Ovav`],
    shows: [NOEL_STATION("1"), `${NOEL_BAR}/Info/txtThongTin`],
  },
  noel2023Home: {
    // the island, the HUD and the gift button back, the screen and its layer gone
    steps: [...NOEL_OPEN, `press:${NOEL_BAR}/btnVeNha`, `gone:${NOEL}`, `gone:${NOEL_BAR}`,
      "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  // the mid-autumn 2024 quests: 3 of the 10 lanterns collected so far
  midAutumnTasks: {
    steps: [...MID_AUTUMN_OPEN, `press:${MID_AUTUMN}/btnNhiemVu`,
      `wait:${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtTienDo=<color=#ff0000ff>3/10</color>`],
    shows: [TASKS, `${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtNhiemVu`],
  },
  // two carp lanterns for five paper lanterns; looked at again, none are left
  midAutumnExchange: {
    steps: [...MID_AUTUMN_OPEN, `press:${MID_AUTUMN}/btnDoiQua`,
      `press:${EXCHANGE}/Khung/DanhSach/Viewport/Content/DoiLongDenGiay`,
      `wait:${EXCHANGE}/ListItemCan/LongDenCaChep/txtSoLuong=2/2`, `press:${EXCHANGE}/btnDoi`,
      `wait:${EXCHANGE}/Khung/txtThongTin=`, `press:${EXCHANGE}/Khung/DanhSach/Viewport/Content/DoiLongDenGiay`,
      `wait:${EXCHANGE}/ListItemCan/LongDenCaChep/txtSoLuong=0/2`],
    shows: [EXCHANGE, `${EXCHANGE}/ListItemCan/LongDenCaChep/txtSoLuong`],
  },
  // two bags of flour (10 diamonds each) onto the demo's five
  midAutumnBuy: {
    steps: [...MID_AUTUMN_OPEN, `press:${MID_AUTUMN}/Khung/BotMi/btnMua`, `wait:${BUY}/txtGia=10`,
      `press:${BUY}/btn/btnCong`, `wait:${BUY}/txtGia=20`, `press:${BUY}/btnXacNhan`,
      `wait:${MID_AUTUMN}/Khung/BotMi/txtSoLuong=<color=lime>7/2</color>`],
    shows: [MID_AUTUMN, `${MID_AUTUMN}/Khung/BotMi/txtSoLuong`],
  },
  // the cake-gift ranking of fifteen players, turned to its second page
  midAutumnRanking: {
    steps: [...MID_AUTUMN_GD2_OPEN, `press:${MID_AUTUMN_GD2}/btnBXH`, `wait:${MID_AUTUMN_TOP}/Hang/Top0/txtTen=Người chơi 1`,
      `press:${MID_AUTUMN_TOP}/btnTrangSau`, `wait:${MID_AUTUMN_TOP}/Hang/Top0/txtHang=11`,
      `wait:${MID_AUTUMN_TOP}/Hang/Top0/txtTen=Người chơi 11`],
    shows: [`${MID_AUTUMN_TOP}/Hang/Top4/txtDiem`, `${MID_AUTUMN_GD2}/btnQuaOnline`],
  },
  // one paper lantern lit: a cake revealed and sent to the gift button, the
  // first milestone claimed
  midAutumnLantern: {
    steps: [...MID_AUTUMN_GD2_OPEN, `press:${MID_AUTUMN_GD2}/btnquayX1`, `wait:${MID_AUTUMN_GD2}/itemLongDen/txtSoLuong=11`,
      `wait:${MID_AUTUMN_GD2}/PanelNhanQua(Clone)/PhanQua/Luoi/O(Clone)/NoiDung/itemBanhTrungThuThuongHang/txtSoLuong=1`,
      `press:${MID_AUTUMN_GD2}/PanelNhanQua(Clone)/PhanQua/btnXacNhan`, `gone:${MID_AUTUMN_GD2}/PanelNhanQua(Clone)/PhanQua`,
      `wait:${MID_AUTUMN_GD2}/ScrollViewallMocQua/Header/txtDiem=1`,
      `press:${MID_AUTUMN_GD2}/ScrollViewallMocQua/Viewport/Content/Moc4/btnNhan`,
      `wait:${MID_AUTUMN_GD2}/itemDaMatTrang/txtSoLuong=1`],
    shows: [`${MID_AUTUMN_GD2}/ScrollViewallMocQua/Viewport/Content/Moc4/txtMoc`, `${MID_AUTUMN_GD2}/itemDaMatTrang/txtSoLuong`],
  },
  // one of the demo's three cakes to the friend "ban"; two are left
  midAutumnCakeGift: {
    steps: [...MID_AUTUMN_GD2_OPEN, `press:${MID_AUTUMN_GD2}/btnRongAnBanh`, `wait:${MID_AUTUMN_CAKES}/txtsoluong=3`,
      `press:${MID_AUTUMN_CAKES}/InputField/ImageTang`, `press:${MID_AUTUMN_CAKES}/btnChon`,
      `wait:${MID_AUTUMN_FRIENDS}/Khung/Noi/DanhSach/Box/List/ban/txtTen=Bạn Thử`,
      `press:${MID_AUTUMN_FRIENDS}/Khung/Noi/DanhSach/Box/List/ban/btnMoi`, `gone:${MID_AUTUMN_FRIENDS}`,
      `press:${MID_AUTUMN_GD2}/btnRongAnBanh`, `wait:${MID_AUTUMN_CAKES}/txtsoluong=2`],
    shows: [MID_AUTUMN_CAKES, `${MID_AUTUMN_CAKES}/txtsoluong`],
  },
  hostedDice: {
    // one throw of 4 from cell 17 walks past the start cell: lap 1 reached
    // (its milestone marked), the prize revealed and claimed
    steps: [...VAL_OPEN, `press:${VAL_BOARD}/btnSucXac`, `wait:${DICE}/txtSucXac=Bạn đang có: <color=yellow>10</color>`,
      `press:${DICE}/btnQuay1`, `wait:${DICE}/txtVongHienTai=Vòng hiện tại: <color=yellow>1</color>`,
      `wait:${DICE_PRIZE}/itemVang/txtSoLuong=1000`, `wait:${DICE}/txtSucXac=Bạn đang có: <color=yellow>9</color>`,
      `press:${DICE}/PanelNhanQua/PhanQua/btnXacNhan`, `gone:${DICE}/PanelNhanQua`],
    shows: [`${DICE}/OQuay/O1`, `${DICE}/ScrollViewallMocQua/Viewport/Content/Moc1/imgqua`],
    gone: [`${DICE}/PanelNhanQua/PhanQua/LuoiQua/O(Clone)`],
  },
  hostedChest: {
    // the mystery chest's nine cards dealt, one flipped after its price question
    steps: [...VAL_OPEN, `press:${VAL_BOARD}/RuongThanBi/btnRuongThanBi`,
      `wait:${CHEST}/Panel/btnBatDau`, `press:${CHEST}/Panel/ObjTheBai/LaBai4`, CONFIRM_OK,
      `wait:${CHEST}/Panel/ObjTheBai/LaBai4/txtQua=5000`],
    shows: [`${CHEST}/Panel/ObjTheBai/LaBai4/imgQua`, `${CHEST}/Panel/btnBatDau`],
  },
  valentine: {
    // the board as loaded: eggs 1 to 7 broken with their markers, the peacock waiting
    steps: [...VAL_OPEN, `wait:${VAL_BOARD}/allTrung/trung1/DaVo`, "wait:CanvasTrenCung/btnQuaOnline"],
    shows: [`${VAL_BOARD}/allTrung/trung7/DaVo`, `${VAL_BOARD}/KhongTuoc/btnKhongTuoc`, `${VAL_BOARD}/btnVeNha`],
  },
  valentineEgg: {
    // egg 8's twentieth hit: the hammer over it, then its marker grown
    steps: [...VAL_OPEN, `press:${VAL_BOARD}/allTrung/trung8/btnTrung`, `wait:${VAL_BOARD}/queTinhYeu`,
      `wait:${VAL_BOARD}/allTrung/trung8/DaVo`, `gone:${VAL_BOARD}/queTinhYeu`],
    shows: [`${VAL_BOARD}/allTrung/trung8/DaVo`, `${VAL_BOARD}/InfoQueTinhYeu/txtQueTinhYeu`],
  },
  valentinePeacock: {
    // every egg broken: the peacock's winning hit, its flight, the badge and the black egg
    scenario: { valentine: { eggs: [20, 20, 20, 20, 20, 20, 20, 20], peacockHits: 1 } },
    steps: [...VAL_OPEN, `press:${VAL_BOARD}/KhongTuoc/btnKhongTuoc`, `wait:${VALENTINE}/LongBay(Clone)`,
      `gone:${VAL_BOARD}/allTrung/trung1/DaVo`, `gone:${VALENTINE}/LongBay(Clone)`,
      "wait:CanvasTrenCung/PanelHienQua(Clone)/txt=<color=cyan>Huy Hiệu Khổng Tước</color>", `wait:${VAL_BOARD}/TrungDen`],
    shows: [`${VAL_BOARD}/TrungDen/txtVong`, "CanvasTrenCung/PanelHienQua(Clone)/imgqua"],
  },
  valentineShop: {
    // the hammer shop's price of one hammer, the purchase closes it
    steps: [...VAL_OPEN, `press:${VAL_BOARD}/btnMuaQueThu`, `wait:${VAL_SHOP}/txtGia=2 kim cương`,
      `press:${VAL_SHOP}/btnXacNhan`, "gone:CanvasTrenCung/MenuMuaQueThuTinhYeu(Clone)"],
    shows: [`${VAL_BOARD}/InfoQueTinhYeu/txtQueTinhYeu`],
  },
  valentineGifts: {
    // the star-up gifts: the first claimed already, the second claimed now
    steps: [...VAL_OPEN, `press:${VAL_BOARD}/btnQuaThangSao`, `wait:${VAL_GIFT(0)}/Text=<color=red>Đã nhận</color>`,
      `press:${VAL_GIFT(1)}`, `wait:${VAL_GIFT(1)}/Text=<color=red>Đã nhận</color>`],
    shows: [VAL_GIFT(2), "CanvasTrenCung/MenuNhanQuaThangSao(Clone)/Khung/btnExit"],
  },
  valentineTasks: {
    // the task rows filled in place, progress as sent
    steps: [...VAL_OPEN, `press:${VAL_BOARD}/btnNhiemVu`, `wait:${VAL_TASKS}/NhiemVu0/txtTienDo=<color=#00ff00ff>1/1</color>`,
      `wait:${VAL_TASKS}/NhiemVu1/txtTienDo=<color=#ff0000ff>1500/2500000</color>`],
    shows: [`${VAL_TASKS}/NhiemVu2/txtSoLuong`],
  },
  noel2023Station: {
    // station 1's tasks: the item task done at once, the dragon task's choice
    // with one empty slot and the bag's fire dragon
    steps: [...NOEL_STATION1, `wait:${NOEL_TASKS}/ThuHoachVang=Thu hoạch 1000 vàng (1000/1000)`,
      `wait:${NOEL_DRAGONS}/Content/Khu/KhuTui/Viewport/Content/HangRong(Clone)/b1`],
    shows: [`${NOEL_TASKS}/ThuHoachVang/imgXong`, `${NOEL_TASKS}/GiaoRongLua/btnLam`, `${NOEL_DRAGONS}/btnXacNhan`],
  },
  noel2023Journey: {
    // the fire dragon handed over, the journey run and completed, its gifts
    // flown, then station 2's gift box accepted
    steps: [...NOEL_STATION1, `press:${NOEL_DRAGONS}/Content/Khu/KhuTui/Viewport/Content/HangRong(Clone)/b1/btnChon`,
      `wait:${NOEL_DRAGONS}/Content/Khu/KhuChon/Khung/ContentRongDaChon/0/b1`, `press:${NOEL_DRAGONS}/btnXacNhan`,
      `gone:${NOEL_BAR}/GiaoRongLua`, `wait:${NOEL_TASKS}/GiaoRongLua=Giao 1 Rồng Lửa (1/1)`,
      `press:${NOEL_BAR}/txttime/btnBatDau`, `wait:${NOEL_BAR}/txttime/btnHoanThanh`,
      `wait:${NOEL_BAR}/txttime=Yêu cầu: Hoàn thành`, `press:${NOEL_BAR}/txttime/btnHoanThanh`,
      `wait:${NOEL_BAR}/txttime=Yêu cầu: 8 giờ`, `gone:${NOEL_BAR}/YeuCau`, `wait:${NOEL_STATION("1")}/DaXong`,
      `press:${NOEL_STATION("2")}`, `wait:${NOEL_BAR}/menuchonqua/btnqua2`,
      `wait:${NOEL_BAR}/menuchonqua/allqua/Qua2/txtSoLuong=1 sao`, `press:${NOEL_BAR}/menuchonqua/btnqua2`,
      `gone:${NOEL_BAR}/menuchonqua`, `wait:${NOEL_BAR}/YeuCau/txtTieuDe=Điểm đến thứ 2 Dere Var Ovav`],
    shows: [`${NOEL_TASKS}/ThuHoachVang/btnLam`, `${NOEL_BAR}/txttime/btnBatDau`, `${NOEL_BAR}/itemXuThamHiem`],
  },
  noel2023Bottles: {
    // the energy bottles: 3 level-1 bottles owned, one chosen, then level 2
    steps: [...NOEL_OPEN, `press:${NOEL_BAR}/btnTangToc`, `wait:${NOEL_BAR}/MenuTangToc/txtSoBinh=3`,
      `press:${NOEL_BAR}/MenuTangToc/btnCong`, `wait:${NOEL_BAR}/MenuTangToc/txtChon=1`,
      `wait:${NOEL_BAR}/MenuTangToc/txtGiam=Giảm thời gian:<color=lime> 1 phút</color>`,
      `press:${NOEL_BAR}/MenuTangToc/KhungBinh/btnDoi`, `wait:${NOEL_BAR}/MenuTangToc/txtSoBinh=2`,
      `wait:${NOEL_BAR}/MenuTangToc/txtChon=0`],
    shows: [`${NOEL_BAR}/MenuTangToc/imgThanh`, `${NOEL_BAR}/MenuTangToc/btnSuDung`],
  },
  // the last gift of the first stage grabbed: the next stage drops in, the
  // 99th gift frees the egg, which is claimed
  forestGrab: {
    steps: [...FOREST_OPEN, `press:${FOREST}/btnCanGat`, `wait:${FOREST}/imgqua/CanhCam/txtCanhCam=<color=lime>4/1</color>`,
      `wait:${FOREST}/imgcay/allO/4/2`, `press:${FOREST}/DayTrung/Trung/KhungTrung/KhungTrong/Vien/TrungNguSac`,
      `wait:${FOREST}/PanelToiDan/txtNhanRong`],
    shows: [`${FOREST}/imgcay/allO/4/2`, `${FOREST}/PanelToiDan/TrungNguSac`, `${FOREST}/txtngay`],
  },
  forestTasks: {
    steps: [...FOREST_OPEN, `press:${FOREST}/btnNhiemVu`,
      `wait:${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtTienDo=<color=#ff0000ff>0/10</color>`],
    shows: [TASKS, `${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtNhiemVu`],
  },
  // two beetles bought for 20 diamonds: the counter reads 7 of the 1 a pull needs
  forestShop: {
    steps: [...FOREST_OPEN, `press:${FOREST}/imgqua/CanhCam`, `wait:${FOREST}/MenuMuaItem(Clone)/Panel/txtGia=10 kim cương`,
      `press:${FOREST}/MenuMuaItem(Clone)/Panel/btn/btnCong`, `wait:${FOREST}/MenuMuaItem(Clone)/Panel/txtGia=20 kim cương`,
      `press:${FOREST}/MenuMuaItem(Clone)/Panel/btnXacNhan`, `wait:${FOREST}/imgqua/CanhCam/txtCanhCam=<color=lime>7/1</color>`],
    shows: [`${FOREST}/imgqua/CanhCam/txtCanhCam`],
  },
  forestHome: {
    steps: [...FOREST_OPEN, `press:${FOREST}/btnVeNha`, `gone:${FOREST}`, "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  birthday2024: {
    // the map over the game scene: the milestones, the stamina, the start button; the HUD gone
    steps: [...SN_OPEN, "gone:CanvasGame/Giaodien", `gone:${SN_BAR}/YeuCau`],
    shows: [SN_NODE("8"), `${SN_BAR}/txttime/btnBatDau`, `${SN_BAR}/btnVeNha`],
  },
  birthday2024Mission: {
    // milestone 1's mission taken: its three requirements, the item ones met, the dragon handed in
    steps: SN_MET,
    shows: [`${SN_TASKS}/GiaoRongLua`, `${SN_TASKS}/ThuHoachVang/imgXong`, `${SN_BAR}/txttime/btnBatDau`],
  },
  birthday2024Journey: {
    // the journey started, run out and completed: milestone 1 done, the countdown idle again
    steps: [...SN_MET, `press:${SN_BAR}/txttime/btnBatDau`, `wait:${SN_BAR}/txttime/btnHoanThanh`,
      `wait:${SN_BAR}/txttime=Yêu cầu: Hoàn thành`, `press:${SN_BAR}/txttime/btnHoanThanh`,
      `wait:${SN_BAR}/txttime=Yêu cầu: 8 giờ`, `gone:${SN_BAR}/YeuCau`, `wait:${SN_NODE("1")}/DaXong`],
    shows: [`${SN_NODE("1")}/DaXong`, `${SN_BAR}/txttime/btnBatDau`],
  },
  birthday2024Bottles: {
    // the bottle menu: 3 owned, one more chosen (2 minutes), then used
    steps: [...SN_OPEN, `press:${SN_BAR}/btnTangToc`, `wait:${SN_BAR}/MenuTangToc/txtphanbonDangCo=3`,
      `wait:${SN_BAR}/MenuTangToc/txtChon=1`, `press:${SN_BAR}/MenuTangToc/btnCong`, `wait:${SN_BAR}/MenuTangToc/txtChon=2`,
      `wait:${SN_BAR}/MenuTangToc/txtGiam=Giảm thời gian:<color=lime> 2 phút</color>`,
      `press:${SN_BAR}/MenuTangToc/btnSuDung`, `gone:${SN_BAR}/MenuTangToc`],
    shows: [`${SN_BAR}/btnTangToc`, `${SN_BAR}/txttime/btnBatDau`],
  },
  birthday2024Cancel: {
    // the taken mission cancelled through the question: no requirements, the cancel button gone
    steps: [...SN_TAKEN, `press:${SN_NODE("1")}/btnHuy`, CONFIRM_OK, `gone:${SN_BAR}/YeuCau`,
      `gone:${SN_NODE("1")}/btnHuy`, `wait:${SN_BAR}/txttime=Yêu cầu: 8 giờ`],
    shows: [`${SN_BAR}/txttime/btnBatDau`, SN_NODE("1")],
  },
  birthday2024Pearls: {
    // the pearl stage opened from the birthday screen, under its button layer
    steps: [...SN_OPEN, `press:${SN_BAR}/btnNgocTrai`, `wait:${SN_BAR}/GiaoDienNgocTrai(Clone)/Panel/AllNgocTrai/NgocTrai0`],
    shows: [`${SN_BAR}/GiaoDienNgocTrai(Clone)/Panel/txtngoctrai`, `${SN_BAR}/GiaoDienNgocTrai(Clone)/Panel/AllNgocTrai/NgocTrai0`],
  },
  birthday2024Seal: {
    // the seal opened from the birthday screen, under its button layer
    steps: [...SN_OPEN, `press:${SN_BAR}/btnPhongAn`, `wait:${SN_BAR}/GiaoDienPhongAn(Clone)/Panel/oItem/btnDauCong`],
    shows: [`${SN_BAR}/GiaoDienPhongAn(Clone)/Panel/btnCongHien`, `${SN_BAR}/GiaoDienPhongAn(Clone)/Panel/oItem/btnDauCong`],
  },
  birthday2024Tasks: {
    // the quest list on the top layer, the counts as the server wrote them
    steps: [...SN_OPEN, `press:${SN_BAR}/btnNhiemVu`,
      `wait:${SN_QUESTS}/NhiemVu(Clone)/txtTienDo=<color=#00ff00ff>1/1</color>`],
    shows: [`${SN_QUESTS}/NhiemVu(Clone)/txtNhiemVu`],
  },
  birthday2024Exchange: {
    // 10 000 gold for 2 of the 4 shards: the requirement green, the trade done
    steps: [...SN_OPEN, `press:${SN_BAR}/btnDoiManh`, `press:${SN_EXCHANGE}/Khung/DanhSach/Viewport/Content/Vang10K`,
      `wait:${SN_EXCHANGE}/ListItemCan/ManhBi/txtSoLuong=4/2`, `press:${SN_EXCHANGE}/btnDoi`,
      `gone:${SN_EXCHANGE}/btnDoi`, `gone:${SN_EXCHANGE}/ListItemCan/ManhBi`],
    shows: [`${SN_EXCHANGE}/Khung/DanhSach/Viewport/Content/Vang10K`],
  },
  birthday2023: {
    // the map over the game scene, the quest lines and the borrowed gift button on the top layer; the HUD gone
    steps: [...SN23_OPEN, "gone:CanvasGame/Giaodien",
      `wait:${SN_BAR}/NhiemVu/Khung/Viewport/Content/NhiemVu0/txtTienDo=<color=#ff0000ff>3/10</color>`],
    shows: [`${SN23}/BanDo/imgMap/DiemDen/8`, "CanvasTrenCung/btnQuaOnline", `${SN_BAR}/btnVeNha`],
  },
  birthday2023CheckIn: {
    // today's check-in, then today's reward: 10 more stamina
    steps: [...SN23_OPEN, `wait:${SN23_CHECK_IN}/Moc0/TienDo/txtTienDo=Tiến độ: <color=red>0/1</color>`,
      `press:${SN23_CHECK_IN}/btnDiemDanh`, `wait:${SN23_CHECK_IN}/Moc0/TienDo/txtTienDo=Tiến độ: <color=lime>1/1</color>`,
      `press:${SN23_CHECK_IN}/Moc0/btnNhan`, `wait:${SN23_CHECK_IN}/Moc0/btnNhan/Text=Đã nhận`,
      `wait:${SN_BAR}/TheLuc/Khung/txtTheLuc=110`],
    shows: [`${SN23_CHECK_IN}/Moc0/btnNhan`],
  },
  birthday2023Mission: {
    // milestone 1 taken, its three requirements met, the journey started on the plain road
    steps: [...SN23_MET, `press:${SN_BAR}/txttime/btnBatDau`, `wait:${SN_BAR}/txttime/btnHoanThanh`],
    shows: [`${SN_TASKS}/GiaoRongLua`, `${SN_BAR}/txttime/btnHoanThanh`],
  },
  birthday2023Cards: {
    // all 6 pink cards to the demo friend "Bạn Thử"
    steps: [...SN23_OPEN, `press:${SN_BAR}/Nut/btnThiep`, `wait:${SN23_CARDS}/ThiepHong/SoHuu=6`,
      `press:${SN23_CARDS}/ThiepHong/Nut/btnCong`, `press:${SN23_CARDS}/ThiepHong/btnTatCa`, `wait:${SN23_CARDS}/ThiepHong/InputSoLuong=6`,
      `press:${SN23_CARDS}/ThiepHong/btnChon`,
      `wait:${SN_BAR}/PanelBanBe/Khung/Noi/DanhSach/Content/Rows/ban/txtTen=Bạn Thử`,
      `press:${SN_BAR}/PanelBanBe/Khung/Noi/DanhSach/Content/Rows/ban/btnTang`, `gone:${SN_BAR}/PanelBanBe`,
      `press:${SN_BAR}/Nut/btnThiep`, `wait:${SN23_CARDS}/ThiepHong/SoHuu=0`],
    shows: [`${SN23_CARDS}/ThiepVang`],
  },
  birthday2023Ranking: {
    // the card ranking ("Hằng Nga" first), 120 cards received, the 50-card reward claimed
    steps: [...SN23_OPEN, `press:${SN_BAR}/Nut/btnXepHang`, `wait:${SN_BAR}/PanelTop/Khung/Bang/content/Top0/txtTen=Hằng Nga`,
      `wait:${SN_BAR}/PanelTop/Khung/Thiep/QuaTang/So/txt=120`,
      `press:${SN_BAR}/PanelTop/Khung/Thiep/QuaTang/MocQua/QuaThiep0/btnNhan`,
      `wait:${SN_BAR}/PanelTop/Khung/Thiep/QuaTang/MocQua/QuaThiep0/txtMoc=Đã nhận`],
    shows: [`${SN_BAR}/PanelTop/Khung/Bang/content/Top1`],
  },
  birthday2023Wish: {
    // one wish: 3 pink cards revealed, confirmed, then on the card menu (6 + 3)
    steps: [...SN23_WISH_OPEN, `wait:${SN23_WISH}/TichLuy/Nhan/txt6=350`, `press:${SN23_WISH}/btnquayX1/btnUoc`,
      `wait:${SN23}/PanelNhanQua/PhanQua/LuoiQua/O(Clone)/NoiDung/ThiepHong`, `wait:${SN23_WISH}/QuaCau/txt=11`,
      `press:${SN23}/PanelNhanQua/PhanQua/btnXacNhan`, `gone:${SN23}/PanelNhanQua`, `press:${SN23_WISH}/btnDong`,
      `gone:${SN23_WISH}`, `press:${SN_BAR}/Nut/btnThiep`, `wait:${SN23_CARDS}/ThiepHong/SoHuu=9`],
    shows: [`${SN23_CARDS}/ThiepHong`],
  },
  birthday2023Exchange: {
    // a gold card for 4 pink cards and 2 cakes
    steps: [...SN23_WISH_OPEN, `press:${SN23_WISH}/btnDoiQua`,
      `press:${SN23_WISH}/MenuDoiManh(Clone)/Khung/DanhSach/Viewport/Content/ThiepVang`,
      `wait:${SN23_WISH}/MenuDoiManh(Clone)/ListItemCan/ThiepHong/txtSoLuong=<color=#00ff00ff>6/4</color>`,
      `press:${SN23_WISH}/MenuDoiManh(Clone)/btnDoi`, `gone:${SN23_WISH}/MenuDoiManh(Clone)/btnDoi`,
      `press:${SN23_WISH}/btnDong`, `gone:${SN23_WISH}`, `press:${SN_BAR}/Nut/btnThiep`,
      `wait:${SN23_CARDS}/ThiepVang/SoHuu=3`],
    shows: [`${SN23_CARDS}/ThiepVang`],
  },
  birthday2023Summon: {
    // the gold dragon's parts panel and the limited-time events menu
    steps: [...SN23_OPEN, `press:${SN_BAR}/Nut/btnRongVang`, `wait:${SN_BAR}/PanelTrieuHoi/Khung/vang`,
      `press:${SN_BAR}/PanelTrieuHoi/Khung/btnDong`, `gone:${SN_BAR}/PanelTrieuHoi`,
      `press:${SN_BAR}/Nut/btnSkGioiHan`, "wait:CanvasTrenCung/MenuSuKienGioiHan(Clone)"],
    shows: [`${SN_BAR}/Nut/btnRongBac`],
  },
  birthday2023Home: {
    // the island, the HUD and the gift button back, the screen and its layer gone
    steps: [...SN23_OPEN, `press:${SN_BAR}/btnVeNha`, `gone:${SN23}`, `gone:${SN_BAR}`,
      "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  birthday2024Home: {
    // the island, the HUD and the gift button back, the screen and its layer gone
    steps: [...SN_OPEN, `press:${SN_BAR}/btnVeNha`, `gone:${SN}`, `gone:${SN_BAR}`,
      "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  dragonBallCapsule: {
    // board 2: a blue capsule previewed and chosen, one of its cells opened
    // for 10 of the 45 detectors
    steps: [...DRAGON_BALL_GD2_OPEN, `press:${DRAGON_BALL_GD2}/btnChonCapsule`,
      `press:${DRAGON_BALL_CAPSULES}/CapsuleLam1/Nen`, `wait:${DRAGON_BALL_CHOOSER}/ttxnamecapsule=Capsule Lam`,
      `press:${DRAGON_BALL_CHOOSER}/gdchoncs/btnBatDau`, `gone:${DRAGON_BALL_CHOOSER}`,
      `wait:${DRAGON_BALL_GD2}/KhungCapsuleChon/Chon/CapsuleLam1`, `wait:${DRAGON_BALL_GD2}/txtgiamo=${DRAGON_BALL_PRICE(10)}`,
      `press:${DRAGON_BALL_GD2}/allO/Hang0/O0`, `gone:${DRAGON_BALL_GD2}/allO/Hang0/O0`,
      `wait:${DRAGON_BALL_GD2}/MayDo/itemMayDoCapsule=35`],
    shows: [`${DRAGON_BALL_GD2}/KhungCapsuleChon/Chon/btnHuy`, `${DRAGON_BALL_GD2}/allO/Hang0/O1`],
  },
  dragonBallCapsuleMilestone: {
    // board 2's first milestone (3 completed boards): 10 detectors
    steps: [...DRAGON_BALL_GD2_OPEN, `press:${DRAGON_BALL_GD2}/allMocQua/Content/Moc0/btnNhan`,
      `wait:${DRAGON_BALL_GD2}/allMocQua/Content/Moc0/txtMoc=Đã nhận`, `wait:${DRAGON_BALL_GD2}/MayDo/itemMayDoCapsule=55`],
    shows: [`${DRAGON_BALL_GD2}/allMocQua/Content/Moc1/txtMoc`],
  },
  dragonBallCraft: {
    // a capsule crafted from 100 shards and 1000 snowflakes, then two recipe
    // shards bought; the new capsule in the chooser's list
    steps: [...DRAGON_BALL_GD2_OPEN, `press:${DRAGON_BALL_GD2}/btnCheTao`,
      `wait:${DRAGON_BALL_CRAFT}/CongThucA/Manh/itemManhCongThuc=<color=lime>120/100</color>`,
      `wait:${DRAGON_BALL_CRAFT}/CongThucA/HoaTuyet/txtHoaTuyet=<color=lime>1500/1000</color>`,
      `press:${DRAGON_BALL_CRAFT}/CongThucA/Nut/btnCheTao`,
      `wait:${DRAGON_BALL_CRAFT}/CongThucA/Manh/itemManhCongThuc=<color=red>20/100</color>`,
      `wait:${DRAGON_BALL_CRAFT}/CongThucA/HoaTuyet/txtHoaTuyet=<color=red>500/1000</color>`,
      `gone:${DRAGON_BALL_GD2}/MenuCheTaoCapsule/DangCheTao`, `press:${DRAGON_BALL_CRAFT}/btnMua`,
      `wait:${DRAGON_BALL_SHOP}/txtGia=2 kim cương`, `press:${DRAGON_BALL_SHOP}/btn/btnCong`,
      `wait:${DRAGON_BALL_SHOP}/txtGia=4 kim cương`, `press:${DRAGON_BALL_SHOP}/btnXacNhan`,
      `gone:${DRAGON_BALL}/MenuMuaItem(Clone)`, `wait:${DRAGON_BALL_CRAFT}/CongThucA/Manh/itemManhCongThuc=<color=red>22/100</color>`,
      `press:${DRAGON_BALL_CRAFT}/btnExit`, `gone:${DRAGON_BALL_GD2}/MenuCheTaoCapsule`,
      `press:${DRAGON_BALL_GD2}/btnChonCapsule`, `wait:${DRAGON_BALL_CAPSULES}/CapsuleChe1`],
    shows: [`${DRAGON_BALL_CAPSULES}/CapsuleChe1`, `${DRAGON_BALL_CAPSULES}/CapsuleLam1`],
  },  // the demo tree: 4 envelopes, 3 quests, the prizes "QuaTetMienPhi" (nothing
  // needed), "VangLiXi" and "RongLuaLiXi"
  eventTet: {
    steps: [...TET_TREE_OPEN, `wait:${TET_ENVELOPE}`],
    shows: [`${TET_TREE}/Main/btnQuaOnline`, TET_ENVELOPE, `${TET_TREE}/Main/DoiQua/Scroll/ContentManh/RongLuaLiXi`,
      `${TET_TREE}/Main/Allnhiemvu/NhiemVu1/txtTienDo`],
  },
  eventTetHarvest: {
    // the one envelope on the tree harvested: it flies to the gift button
    scenario: { earlierEvents: { Tet: { baolixi: 1 } } },
    steps: [...TET_TREE_OPEN, `press:${TET_ENVELOPE}`, `gone:${TET_ENVELOPE}`],
    shows: [`${TET_TREE}/Main/btnQuaOnline`, `${TET_TREE}/Main/CayLiXi`],
  },
  eventTetExchange: {
    steps: [...TET_TREE_OPEN, `press:${TET_TREE}/Main/DoiQua/Scroll/ContentManh/QuaTetMienPhi`,
      `wait:${TET_TREE}/YeuCauLiXi/Dong2/txt=<color=#00ff00ff>0/0</color>`, `press:${TET_TREE}/YeuCauLiXi/btnDoi`,
      `gone:${TET_TREE}/YeuCauLiXi`],
    shows: [`${TET_TREE}/Main/DoiQua/Scroll/ContentManh/QuaTetMienPhi`],
  },
  eventTetHome: {
    // left (the gift button back on the HUD), shown again: it loads again
    steps: [...TET_TREE_OPEN, `wait:${TET_TREE}/Main/btnQuaOnline`, `press:${TET_TREE}/Main/btnVeNha`,
      "wait:CanvasGame/Giaodien/btnQuaOnline", ...TET_TREE_OPEN, `wait:${TET_TREE}/Main/btnQuaOnline`],
    shows: [`${TET_TREE}/Main/btnQuaOnline`, `${TET_TREE}/Main/CayLiXi`],
  },
  midAutumn2023: {
    // the mooncakes on the track, the first milestone claimable and the moon
    // dragon not yet taken (the catch game with its record stays hidden)
    steps: [...TT23_OPEN, `gone:${TT23_ONE}/ObjChoi`],
    shows: [`${TT23_ONE}/objchuachoi/NguyetLong9S`, `${TT23_TRACK}/Viewport/Content/Moc4/btnNhan`],
  },
  midAutumn2023CheckIn: {
    // today's check-in makes 14 days, which opens the 14-day reward
    steps: [...TT23_OPEN, `press:${TT23_ONE}/btnDiemDanh`,
      `wait:${TT23_CHECK_IN}/txtTongNgay=Bạn đã điểm danh <color=lime>13 ngày</color>.`,
      `press:${TT23_CHECK_IN}/btnDiemDanh`, `wait:${TT23_CHECK_IN}/txtTongNgay=Bạn đã điểm danh <color=lime>14 ngày</color>.`,
      `press:${TT23_CHECK_IN}/Moc14Ngay/btnNhan`, `wait:${TT23_CHECK_IN}/Moc14Ngay/btnNhan/Text=Đã nhận`],
    shows: [`${TT23_CHECK_IN}/Moc14Ngay/btnNhan`],
  },
  midAutumn2023QuickPlay: {
    // a quick play paid with the ticket: 5 mooncakes on the result board and
    // the track, then the first milestone claimed
    steps: [...TT23_OPEN, `press:${TT23_ONE}/objchuachoi/btnChoiNhanh`,
      `press:${TT23}/KhungVeChoiNhanh(Clone)/Khung/Panel/btnVe`,
      `wait:${TT23}/BangKetQua(Clone)/Khung/txtInfo=Bạn nhận được 5 Bánh Trung Thu`, `gone:${TT23}/KhungVeChoiNhanh(Clone)`,
      `wait:${TT23_TRACK}/Header/txtBanh=17`, `press:${TT23}/BangKetQua(Clone)/Khung/btnQuayLai`,
      `gone:${TT23}/BangKetQua(Clone)`, `press:${TT23_TRACK}/Viewport/Content/Moc4/btnNhan`,
      `wait:${TT23_TRACK}/Viewport/Content/Moc4/txtMoc=<color=red>Đã nhận</color>`],
    shows: [`${TT23_TRACK}/Viewport/Content/Moc4/txtMoc`],
  },
  midAutumn2023Lantern: {
    // one paper lantern lit on the phase-two panel, the prize confirmed; the
    // panel closed and the quest list showing the lighting quest
    steps: [...TT23_OPEN, `press:${TT23_ONE}/btnThapDen`, `wait:${TT23}/GiaoDien2(Clone)/itemLongDen/txtSoLuong=12`,
      `press:${TT23}/GiaoDien2(Clone)/btnquayX1`, `wait:${TT23}/GiaoDien2(Clone)/itemLongDen/txtSoLuong=11`,
      `wait:${TT23}/GiaoDien2(Clone)/ScrollViewallMocQua/Header/txtDiem=1`,
      `press:${TT23}/PanelNhanQua(Clone)/PhanQua/btnXacNhan`, `gone:${TT23}/PanelNhanQua(Clone)/PhanQua`,
      `press:${TT23}/GiaoDien2(Clone)/btnVeNha`, `gone:${TT23}/GiaoDien2(Clone)`, `press:${TT23_ONE}/btnNhiemVu`,
      `wait:${TT23}/MenuNhiemVu(Clone)/DanhSach/Viewport/Content/NhiemVu0/txtTienDo=<color=#00ff00ff>1/1</color>`],
    shows: [`${TT23}/MenuNhiemVu(Clone)/DanhSach/Viewport/Content/NhiemVu1/txtTienDo`, `${TT23_ONE}/btnQuaOnline`],
  },
  midAutumn2023Catch: {
    // a solo catch game from the waiting view: the countdown, the clock
    // running, and at its end (lives or time) the result board
    steps: [...TT23_OPEN, `press:${TT23_ONE}/objchuachoi/btnChoiSolo`, `gone:${TT23_ONE}/objchuachoi`,
      `wait:${TT23_ONE}/ObjChoi/txtTime=01:33`, `wait:${TT23_ONE}/ObjChoi/txtTime=01:30`,
      `wait:${TT23}/BangKetQua(Clone)/Khung/txtInfo`, `wait:${TT23_ONE}/objchuachoi`, `gone:${TT23_ONE}/ObjChoi`],
    shows: [`${TT23}/BangKetQua(Clone)/Khung/txtInfo`, `${TT23_ONE}/objchuachoi/btnChoiSolo`],
    ms: 150000,
  },
  midAutumn2023Home: {
    // home again: the screen gone, the gift button and the island back
    steps: [...TT23_OPEN, `press:${TT23_ONE}/btnVeNha`, `gone:${TT23}`, "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  thuyQuai: {
    // the opening: the tentacle's HP, the counts (armour 2 of 3 in red), the modes panel kept for later
    steps: [...THUY_QUAI_OPEN, `wait:${THUY_QUAI_ITEMS}/AoGiap/txt=<color=red>2</color>/3`,
      `wait:${THUY_QUAI_HP}/txtXucTu=Xúc tu 1`, "gone:CanvasGame/Giaodien/btnQuaOnline"],
    shows: [`${THUY_QUAI_UI}/btnThaSoc`, `${THUY_QUAI_UI}/BachTuoc`, `${THUY_QUAI_TOP}/btnVeNha`, `${THUY_QUAI_TOP}/btnQuaOnline`],
  },
  thuyQuaiRelease: {
    // one release: three squirrels fewer, the track's score 3 and its first milestone claimed
    steps: [...THUY_QUAI_OPEN, `press:${THUY_QUAI_UI}/btnThaSoc`, `wait:${THUY_QUAI_ITEMS}/SocCon/txt=6/3`,
      `wait:${THUY_QUAI_TRACK}/Header/txtDiem=3`, `wait:${THUY_QUAI}/SocConThuong(Clone)`,
      `press:${THUY_QUAI_TRACK}/Viewport/Content/Moc2/btnNhan`,
      `wait:${THUY_QUAI_TRACK}/Viewport/Content/Moc2/txtMoc=<color=red>Đã nhận</color>`],
    shows: [`${THUY_QUAI_TRACK}/Viewport/Content/Moc1/txtMoc`],
  },
  thuyQuaiBonus: {
    // the bonus hint held and let go: asked for, then hidden again
    steps: [...THUY_QUAI_OPEN, `drag:${THUY_QUAI_UI}/btnBonus>${THUY_QUAI_UI}/btnBonus`,
      `gone:${THUY_QUAI_UI}/btnBonus/PanelBonus`],
    shows: [`${THUY_QUAI_UI}/btnBonus`],
  },
  thuyQuaiHome: {
    // going home: the screen and its top layer gone, the gift button back on the HUD
    steps: [...THUY_QUAI_OPEN, `press:${THUY_QUAI_TOP}/btnVeNha`, `gone:${THUY_QUAI}`, `gone:${THUY_QUAI_TOP}`,
      "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  noel2023Tree: {
    // ten decorations paid with baubles: the counters at once, the prizes after
    // the flicker, flown; the first milestone (10) reached and claimed
    steps: [...TREE_OPEN, `press:${TREE}/btnquayX11`, `wait:${TREE}/itemTraiChau/txtSoLuong=2`,
      `wait:${TREE}/itemHopQua/txtSoLuong=13`, `wait:${TREE}/manden`,
      `wait:${TREE_PRIZE}/itemHopQuaGiangSinh/txtSoLuong=10`, `gone:${TREE}/manden`,
      `press:${TREE}/PanelNhanQua(Clone)/PhanQua/btnXacNhan`, `gone:${TREE}/PanelNhanQua(Clone)`,
      `gone:${TREE}/btnquayX11/TraiChau`, `press:${TREE_MOC(4)}/btnNhan`,
      `wait:${TREE_MOC(4)}/txtMoc=<color=red>Đã nhận</color>`, `wait:${TREE}/itemHopQua/txtSoLuong=15`],
    shows: [`${TREE}/btnquayX11/KimCuong`, `${TREE}/CayThong/objtreotat/TreoTat0`],
  },
  noel2023TreeWarning: {
    // the diamond decoration asks first, then sends; the tree back to the screen
    steps: [...TREE_OPEN, `press:${TREE}/btnquayX11`, `wait:${TREE}/btnquayX11/txtYeuCau=Yêu cầu: 200`,
      `press:${TREE}/btnquayX1`, `wait:${TREE}/itemTraiChau/txtSoLuong=1`, `press:${TREE}/btnquayX1`,
      `wait:${TREE}/itemTraiChau/txtSoLuong=0`, `press:${TREE}/btnquayX1`,
      "wait:CanvasTrenCung/MenuXacNhan(Clone)",
      CONFIRM_OK, `wait:${TREE}/itemHopQua/txtSoLuong=16`, `press:${TREE}/btnQuayVe`, `gone:${TREE}`],
    shows: [`${NOEL_BAR}/btnCayThong`],
  },
  noel2023TreeMenus: {
    // the tree's exchange (5 baubles for 2 gift boxes) and the star-up rewards
    // (the first claimed, the second claimed here)
    steps: [...TREE_OPEN, `press:${TREE}/btnDoiManh`,
      `press:${TREE}/MenuDoiManh(Clone)/Khung/DanhSach/Viewport/Content/TraiChau5`,
      `wait:${TREE}/MenuDoiManh(Clone)/ListItemCan/HopQuaGiangSinh/txtSoLuong=3/2`,
      `press:${TREE}/MenuDoiManh(Clone)/btnDoi`, `wait:${TREE}/itemHopQua/txtSoLuong=1`,
      `press:${TREE}/MenuDoiManh(Clone)/Khung/btnDong`, `gone:${TREE}/MenuDoiManh(Clone)`,
      `press:${TREE}/btnThangSao`,
      `wait:${TREE}/MenuNhanQuaThangSao(Clone)/Khung/DanhSach/Viewport/Content/Sao1/btnNhanQua/Text=<color=red>Đã nhận</color>`,
      `press:${TREE}/MenuNhanQuaThangSao(Clone)/Khung/DanhSach/Viewport/Content/Sao2/btnNhanQua`,
      `wait:${TREE}/MenuNhanQuaThangSao(Clone)/Khung/DanhSach/Viewport/Content/Sao2/btnNhanQua/Text=<color=red>Đã nhận</color>`,
      `press:${TREE}/MenuNhanQuaThangSao(Clone)/Khung/btnExit`, `gone:${TREE}/MenuNhanQuaThangSao(Clone)`],
    shows: [`${TREE}/btnThangSao`, `${TREE}/itemHopQua/txtSoLuong`],
  },
  noel2023Ranking: {
    // the card-giving ranking: page 1 from rank 1, page 2 from rank 11, closed
    steps: [...NOEL_OPEN, `press:${NOEL_BAR}/btnBXH`, `wait:${NOEL_TOP}/DanhSach/Hang/Top0/txtDiem=300`,
      `wait:${NOEL_TOP}/DanhSach/Hang/Top8/txtTen=Bạn`, `press:${NOEL_TOP}/DanhSach/btnTrangSau`,
      `wait:${NOEL_TOP}/DanhSach/Hang/Top0/txtHang=11`, `wait:${NOEL_TOP}/DanhSach/Hang/Top0/txtDiem=120`,
      `gone:${NOEL_TOP}/DanhSach/Hang/Top3`, `press:${NOEL_TOP}/btnExit`, `gone:${NOEL_BAR}/MenuTop(Clone)`,
      `press:${NOEL_BAR}/btnBXH`, `wait:${NOEL_TOP}/DanhSach/Hang/Top0/txtHang=1`],
    shows: [`${NOEL_TOP}/DanhSach/Hang/Top9`, `${NOEL_TOP}/DanhSach/btnTrangSau`],
  },
  // one egg, then ten for diamonds after the one-time question
  forestEggOpen: {
    steps: [...EGGS_OPEN_ONE, `press:${EGGS}/btnquayX10`, CONFIRM_OK,
      `wait:${EGGS}/allTrung/TrungRongLua/txtSoLuong=<color=lime>3/1</color>`],
    shows: [`${EGGS}/PanelNhanQua/PhanQua/LuoiQua/TrungRongLua`, `${EGGS}/allTrung/TrungRongLua/txtSoLuong`],
  },
  // the five element eggs fused into a third five-colour egg; the tenth opening reaches the track's first milestone
  forestEggFuse: {
    steps: [...EGGS_OPEN_ONE, `press:${EGGS}/btnDungHop`, CONFIRM_OK, `wait:${EGGS}/TrungNguSac/txtSoLuong=3`,
      `wait:${EGGS}/allTrung/TrungRongLua/txtSoLuong=<color=red>0/1</color>`],
    shows: [`${EGGS}/ScrollViewallMocQua/Viewport/Content/Moc1/imgqua/txtMoc`, `${EGGS}/TrungNguSac/txtSoLuong`],
  },
  // the one thunder egg converted for 1K gold
  forestEggConvert: {
    steps: [...EGGS_OPEN, `press:${EGGS}/allTrung/TrungRongSam/btnChuyenDoi`,
      `wait:${EGGS}/PanelChuyenDoiTrungRong/Vang/txtGia=1K`, `press:${EGGS}/PanelChuyenDoiTrungRong/btnXacNhan`,
      `gone:${EGGS}/PanelChuyenDoiTrungRong`, `wait:${EGGS}/allTrung/TrungRongSam/txtSoLuong=<color=red>0/1</color>`],
    shows: [`${EGGS}/PanelNhanQua/PhanQua/LuoiQua/Vang`],
  },
  // a fire egg for three colourless eggs and a stone
  forestEggExchange: {
    steps: [...EGGS_OPEN, `press:${EGGS}/btnDoiManh`, `press:${EXCHANGE}/Khung/DanhSach/Viewport/Content/DoiTrungRongLua`,
      `wait:${EXCHANGE}/ListItemCan/TrungVoSac/txtSoLuong=5/3`, `press:${EXCHANGE}/btnDoi`,
      `wait:${EGGS}/TrungVoSac/txtSoLuong=2`],
    shows: [EXCHANGE, `${EGGS}/TrungVoSac/txtSoLuong`],
  },
  // 10.000 gold for one five-colour egg
  forestEggShop: {
    steps: [...EGGS_OPEN, `press:${EGGS}/btnShop`, `wait:${EGG_SHOP}/txtSoLenhBaiCo=Đang có: 2`,
      `press:${EGG_SHOP}/ScrollView/Viewport/Content/QuaVang/btnDoi`, CONFIRM_OK,
      `wait:${EGG_SHOP}/ScrollView/Viewport/Content/QuaVang/txtDaDoi=1/5`, `wait:${EGG_SHOP}/txtSoLenhBaiCo=Đang có: 1`],
    shows: [`${EGG_SHOP}/ScrollView/Viewport/Content/QuaRong/btnDoi`, `${EGG_SHOP}/txtDaDoiRong`],
  },
  dragonBallSummon: {
    // the seven balls summon the dragon; the wish of 50 draw coins is made
    // and the counters change when the wish menu closes
    steps: [...DRAGON_BALL_OPEN, `press:${DRAGON_BALL}/GiaoDien1/btnTrieuHoiRong`,
      `press:${DRAGON_BALL}/MenuTrieuHoi(Clone)/Khung/btnTrieuHoi`, `gone:${DRAGON_BALL}/MenuTrieuHoi(Clone)`,
      `wait:${DRAGON_BALL_WISHES}/Rong`, `press:${DRAGON_BALL_WISHES}/DieuUoc/O0/UocXuQuay`,
      `wait:${DRAGON_BALL_WISHES}/txtdieuuoc=Nhận 50 Xu Quay để quay máy gắp`, `press:${DRAGON_BALL_WISHES}/btnNhan`,
      `gone:${DRAGON_BALL_WISHES}`, `wait:${DRAGON_BALL}/GiaoDien1/XuQuay/itemXuQuay=80`,
      `wait:${DRAGON_BALL}/GiaoDien1/allNgoc/Ngoc7/itemNgocRong7Sao=0`],
    shows: [DRAGON_BALL, `${DRAGON_BALL}/GiaoDien1/allNgoc/Ngoc1/itemNgocRong1Sao`],
  },
  dragonBallTasks: {
    // 49 of the 50 draws: red; the list closes
    steps: [...DRAGON_BALL_OPEN, `press:${DRAGON_BALL}/GiaoDien1/btnNhiemVu`,
      `wait:${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtTienDo=<color=#ff0000ff>49/50</color>`,
      `press:${TASKS}/Khung/btnExit`, `gone:${TASKS}`, `press:${DRAGON_BALL}/GiaoDien1/btnNhiemVu`,
      `wait:${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtNhiemVu=Quay máy gắp 50 lần`],
    shows: [DRAGON_BALL, `${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtTienDo`],
  },
  dragonBallExchange: {
    // a 5-star ball for 10 draw coins and 20 recipe shards; then closed
    steps: [...DRAGON_BALL_OPEN, `press:${DRAGON_BALL}/GiaoDien1/btnDoiManh`,
      `press:${EXCHANGE}/Khung/DanhSach/Viewport/Content/NgocRong5Sao`,
      `wait:${EXCHANGE}/ListItemCan/XuQuay/txtSoLuong=30/10`, `wait:${EXCHANGE}/ListItemCan/ManhCongThuc/txtSoLuong=120/20`,
      `press:${EXCHANGE}/btnDoi`, `gone:${EXCHANGE}/btnDoi`, `wait:${EXCHANGE}/Khung/txtThongTin=`,
      `press:${EXCHANGE}/Khung/DanhSach/Viewport/Content/NgocRong5Sao`,
      `wait:${EXCHANGE}/ListItemCan/XuQuay/txtSoLuong=20/10`, `press:${EXCHANGE}/Khung/btnDong`, `gone:${EXCHANGE}`],
    shows: [DRAGON_BALL, `${DRAGON_BALL}/GiaoDien1/btnDoiManh`],
  },
  dragonBallLimited: {
    steps: [...DRAGON_BALL_OPEN, `press:${DRAGON_BALL}/GiaoDien1/btnSuKienGioiHan`, "wait:CanvasTrenCung/MenuSuKienGioiHan(Clone)"],
    shows: ["CanvasTrenCung/MenuSuKienGioiHan(Clone)"],
  },
  dragonBallGoldSilver: {
    // the silver dragon's parts row, on the screen itself
    steps: [...DRAGON_BALL_OPEN, `press:${DRAGON_BALL}/GiaoDien1/btnRongBac`,
      `wait:${DRAGON_BALL}/MenuTrieuHoiRongVangBac(Clone)/Panel/bac`],
    shows: [`${DRAGON_BALL}/MenuTrieuHoiRongVangBac(Clone)/Panel/btnTrieuHoi`],
  },
  // the earlier Halloween screen (the demo account: 120 bingo points, the
  // marker on the start cell, stages of 3, 2, 1, 1 and 2 stars, the boss open)
  halloween: {
    steps: [...HW_OPEN, `wait:${HW}/BanCo/Allnhiemvu/NhiemVu1/txtTienDo=<color=#ff0000ff>1/3</color>`,
      `wait:${HW}/BanDo/Sao/TongSao/txt=9`],
    shows: [`${HW}/BanCo/btnQuaOnline`, `${HW}/BanDo/CacAi/HalloweenAi5`],
  },
  halloweenDice: {
    // the first face is 4: the marker walks from the start onto cell 4; the
    // second roll (its button back once the first walk ended) has not moved it yet
    steps: [...HW_OPEN, `press:${HW}/BanCo/btnQuay`, `wait:${HW}/BanCo/ThongBao/txtThongBao=Bạn đi 4 bước`,
      `wait:${HW}/BanCo/Diem/txtBingo=121`, `press:${HW}/BanCo/btnQuay`, `wait:${HW}/BanCo/Diem/txtBingo=122`],
    shows: [`${HW}/BanCo/NhanVat`],
    check: (scene) => {
      const box = (name) => find(scene, ...`${HW}/BanCo/OCo/${name}`.split("/")).rect;
      const marker = find(scene, ...`${HW}/BanCo/NhanVat`.split("/")).rect;
      const on = ["OBatDau", "O4", "O5", "O6"].find((c) => Math.abs(box(c)[0] + box(c)[2] / 2 - (marker[0] + marker[2] / 2)) < 2);
      return on === "O4" || on === "O5" || on === "O6" ? null : `the marker stands on ${on || "no cell of the walk"}`;
    },
  },
  halloweenStage: {
    // a 1-star stage confirmed: the fight asked for, the screen hidden, the battle stage up
    steps: [...HW_OPEN, `press:${HW}/BanDo/CacAi/HalloweenAi3`,
      "wait:CanvasTrenCung/MenuXacNhan(Clone)/txtThongBao=Bạn muốn tấn công Ải 3?", CONFIRM_OK, `gone:${HW}`,
      "wait:Canvasmenu/GiaoDienPVP(Clone)"],
    shows: ["Canvasmenu/GiaoDienPVP(Clone)", "VienChinh/MapVienChinh"],
    ms: 60000,
  },
  halloweenBoss: {
    // the boss panel with its buffs and short list, the fight button once the countdown ran out
    steps: [...HW_OPEN, `press:${HW}/BanDo/CacAi/btnBoss`, `wait:${HW}/PanelBoss/DanhSachTop/OTop(Clone)/txtTen=Hằng Nga`,
      `wait:${HW}/PanelBoss/TimeTop/txt=Xếp hạng theo thời gian hạ boss`, `press:${HW}/PanelBoss/DemNguoc/btnThamChien`,
      `gone:${HW}`, "wait:Canvasmenu/GiaoDienPVP(Clone)"],
    shows: ["Canvasmenu/GiaoDienPVP(Clone)"],
    ms: 60000,
  },
  halloweenStars: {
    // 9 stars reach the first milestone (5 stars)
    steps: [...HW_OPEN, `press:${HW}/BanDo/Sao/MocSao/Moc0/btnNhan`, `wait:${HW}/BanDo/Sao/MocSao/Moc0/txtMoc=Đã nhận`],
    shows: [`${HW}/BanDo/Sao/MocSao/Moc0/txtMoc`],
  },
  halloweenExchange: {
    // 10 000 gold for 20 bingo points and 2 of the bag's 3 red gems
    steps: [...HW_OPEN, `press:${HW}/PanelDoiManh/Khung/Scroll/ContentManh/VangHalloween`,
      `wait:${HW}/PanelDoiManh/ChiPhi/Dong0/txt=<color=#00ff00ff>120/20</color>`,
      `wait:${HW}/PanelDoiManh/ChiPhi/Dong1/txt=<color=#00ff00ff>3/2</color>`, `press:${HW}/PanelDoiManh/ChiPhi/btnDoi`,
      `gone:${HW}/PanelDoiManh/ChiPhi`],
    shows: [`${HW}/PanelDoiManh/Khung/Scroll/ContentManh/VangHalloween`],
  },
  halloweenRanking: {
    // page 1 from "Hằng Nga" with the pioneer, page 2 from rank 7, closed
    steps: [...HW_OPEN, `press:${HW}/BanDo/CacAi/btnBoss`, `press:${HW}/PanelBoss/btnTop`,
      `wait:${HW_TOP}/Top1/txtTen=Hằng Nga`, `wait:${HW_TOP}/TienPhong/txtTen=Bạn Thử`,
      `press:${HW}/PanelBoss/BangXepHang/btnTrangSau`, `wait:${HW_TOP}/Top1/txtHang=7`, `wait:${HW_TOP}/Top1/txtTen=Cám`,
      `gone:${HW_TOP}/Top3`, `press:${HW}/PanelBoss/BangXepHang/btnExit`, `gone:${HW}/PanelBoss/BangXepHang`],
    shows: [`${HW}/PanelBoss/btnTop`],
  },
  halloweenHome: {
    steps: [...HW_OPEN, `press:${HW}/BanCo/btnVeNha`, `gone:${HW}`, "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },  // the garden's snow board (the demo: tile 0 of row 0 open, one free
  // opening, the stage prize found at the second open tile): a tile opened,
  // the prize panel closed, the prize button takes the next stage's board
  gardenSnowBoard: {
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnOHoa`, `wait:${GARDEN_BOARD}/Mam/txtMam=1`,
      `press:${GARDEN_TILES}/Hang0/O1/nut`, `wait:${GARDEN_BOARD}/PanelQua/txtSoLuong=x3`, `gone:${GARDEN_TILES}/Hang0/O1`,
      `wait:${GARDEN_BOARD}/Mam/txtMam=2`, `press:${GARDEN_BOARD}/PanelQua/btnNhan`, `gone:${GARDEN_BOARD}/PanelQua`,
      `press:${GARDEN_BOARD}/QuaAi/btnQuaAi`, `wait:${GARDEN_TILES}/Hang0/O0`, `wait:${GARDEN_TILES}/Hang0/O1`,
      `wait:${GARDEN_BOARD}/Ai/txtAi`, `press:${GARDEN_BOARD}/btnThoat`, `gone:${GARDEN_BOARD}`,
      `wait:${GARDEN_BAR}/btnOHoa`],
    shows: [`${GARDEN_BAR}/btnOHoa`, `${GARDEN_BAR}/Counters/txtXeng`],
  },
  // four fertilisers owned: two more chosen, then used
  gardenFertiliser: {
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnBonPhan`, `wait:${GARDEN_FERTILISER}/txtphanbonDangCo=4`,
      `press:${GARDEN_FERTILISER}/btnCong`, `press:${GARDEN_FERTILISER}/btnCong`,
      `wait:${GARDEN_FERTILISER}/txtBonus=Bonus Exp:<color=lime> 3%</color>`, `wait:${GARDEN_FERTILISER}/txtSoChon=3`,
      `press:${GARDEN_FERTILISER}/btnSuDung`, `gone:${GARDEN_FERTILISER}`, `press:${GARDEN_BAR}/btnBonPhan`,
      `wait:${GARDEN_FERTILISER}/txtphanbonDangCo=1`],
    shows: [`${GARDEN_FERTILISER}/thanhBonus`],
  },
  // the peacock duel asked and accepted: the garden gives way to the battle
  // (the wait overlay gone), the peacock lands; the player leaves from the
  // settings, the damage is reported and the garden opens again
  gardenDuel: {
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnKhongTuoc`, CONFIRM_OK,
      "wait:Canvasmenu/GiaoDienPVP(Clone)/btnSetting", "gone:CanvasTrenCung/panelLoadDao", `gone:${GARDEN_BAR}`,
      "wait:VienChinh/TeamDo/khongtuoc", "press:Canvasmenu/GiaoDienPVP(Clone)/btnSetting",
      "press:Canvasmenu/GiaoDienPVP(Clone)/menuSetting/btnThoatTran", `wait:${GARDEN_BAR}/Counters/txtXeng=5`],
    shows: [`${GARDEN_BAR}/btnKhongTuoc`, `${GARDEN}/Map0`],
    gone: ["VienChinh/TeamDo/khongtuoc"],
    emitted: [["soloKhongTuoc", "danh+"], ["soloKhongTuoc", "ketqua+"]],
    ms: 90000,
  },
  // the garden ranking: three rows, no page before the first
  gardenRanking: {
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnBXH`, `wait:${GARDEN_RANKING}/Top0/txtTen=Hoa Hồng`,
      `wait:${GARDEN_RANKING}/Top2/txtLevel=5`, `press:CanvasTrenCung/MenuTop(Clone)/Khung/MenuTop/btnTrangTruoc`,
      `wait:${GARDEN_RANKING}/Top1/txtHang=2`, `press:CanvasTrenCung/MenuTop(Clone)/Khung/btnExit`,
      "gone:CanvasTrenCung/MenuTop(Clone)"],
    shows: [`${GARDEN_BAR}/btnBXH`],
  },
  // two shovels bought for 20 diamonds
  gardenShovelShop: {
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnMuaXeng`, `wait:${GARDEN_SHOP}/txtGia=10 kim cương`,
      `press:${GARDEN_SHOP}/btn/btnCong`, `wait:${GARDEN_SHOP}/txtGia=20 kim cương`, `press:${GARDEN_SHOP}/btnXacNhan`,
      "gone:CanvasTrenCung/MenuMuaItemCheTao(Clone)", `wait:${GARDEN_BAR}/Counters/txtXeng=7`],
    shows: [`${GARDEN_BAR}/Counters/txtXeng`],
  },
  // a decorative lantern crafted after the bar, then a snowflake bought,
  // which lets the plant lantern be crafted
  gardenCrafting: {
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnCheTao`,
      `wait:${GARDEN_CRAFT}/trangtrilongden/objCheTao/txtDaCheTao=0`,
      `press:${GARDEN_CRAFT}/trangtrilongden/objCheTao/btnCheTao`,
      `wait:${GARDEN_CRAFT}/trangtrilongden/objCheTao/txtDaCheTao=1`,
      "gone:CanvasTrenCung/MenuCheTaoLongDen(Clone)/TienTrinh",
      `press:${GARDEN_CRAFT}/denchocaytrong/HoaTuyet/btnMua`, `wait:${GARDEN_SHOP}/txtGia=5 kim cương`,
      `press:${GARDEN_SHOP}/btnXacNhan`, "gone:CanvasTrenCung/MenuMuaItemCheTao(Clone)",
      `wait:${GARDEN_CRAFT}/denchocaytrong/HoaTuyet/txtsoluong=<color=#00ff00ff>1/1</color>`,
      `press:${GARDEN_CRAFT}/denchocaytrong/objCheTao/btnCheTao`, `wait:${GARDEN_BAR}/Counters/txtLongDen=4`],
    shows: [`${GARDEN_CRAFT}/denchocaytrong/objCheTao/btnCheTao`],
  },
  // the diary: the newest day's card first, the season's exp
  gardenDiary: {
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnNhatKi`,
      `wait:${GARDEN_DIARY}/txtTongExp=Tổng EXP đã thu hoạch trong mùa: <color=cyan>120</color>`,
      `wait:${GARDEN_DIARY}/DanhSach/Viewport/Content/Ngay2-Dot1-VuonHoa0`,
      `wait:${GARDEN_DIARY}/DanhSach/Viewport/Content/Ngay1-Dot1-VuonHoa1`, `press:${GARDEN_DIARY}/btnExit`,
      "gone:CanvasTrenCung/MenuNhatKi(Clone)"],
    shows: [`${GARDEN_BAR}/btnNhatKi`],
  },
  gardenTasks: {
    steps: [...GARDEN_OPEN, `press:${GARDEN_BAR}/btnNhiemVu`,
      `wait:${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtTienDo=<color=#ff0000ff>3/5</color>`],
    shows: [TASKS, `${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtNhiemVu`],
  },
  thuyQuaiMode: {
    // a locked mode asks nothing; "thuong" shows the line-up: the mode, the counts, slot 0 ready
    steps: [...THUY_QUAI_OPEN, `press:${THUY_QUAI_UI}/GiaoDienCheDoDanh/AllCheDo/kho`, `gone:${THUY_QUAI_LINEUP}`,
      `press:${THUY_QUAI_UI}/GiaoDienCheDoDanh/AllCheDo/thuong`, `wait:${THUY_QUAI_ATTACKS(0)}`,
      `wait:${THUY_QUAI_LINEUP}/Khung/txtCheDo/Text=Chế độ:\r\n<size=35><color=cyan>Thường</color></size>`,
      `wait:${THUY_QUAI_LINEUP}/VeChoiNhanh/txt=2`, `wait:${THUY_QUAI_LINEUP}/itemHuyHieuSocCon/txt=4`],
    shows: [`${THUY_QUAI_LINEUP}/Khung/ObjDoiHinhDaSanSang/DanhSach/0/SanSang`,
      `${THUY_QUAI_LINEUP}/Khung/ObjDoiHinhDaSanSang/DanhSach/2/Giap`],
  },
  thuyQuaiFight: {
    // the free attack: the tentacle battle on the stage is won, its result
    // reported, and the way back opens the war screen with the tentacle 20 lower
    steps: [...THUY_QUAI_MODE, `press:${THUY_QUAI_LINEUP}/btnDanh`, `gone:${THUY_QUAI}`,
      "wait:Canvasmenu/GiaoDienPVP(Clone)/menuWin/thongtin=Bạn đã đánh bại Boss Xúc Tu",
      "press:Canvasmenu/GiaoDienPVP(Clone)/menuWin/btnQuayVe", `wait:${THUY_QUAI_HP}/txtHp=52.5%`],
    shows: [`${THUY_QUAI_UI}/btnThaSoc`, `${THUY_QUAI_TOP}/btnVeNha`],
  },
  thuyQuaiSweep: {
    // the sweep: a ticket spent, a badge paid, one attack counted; the next
    // attack asks its price first, refused
    steps: [...THUY_QUAI_MODE, `press:${THUY_QUAI_LINEUP}/btnCanQuet`, `wait:${THUY_QUAI_LINEUP}/VeChoiNhanh/txt=1`,
      `wait:${THUY_QUAI_LINEUP}/itemHuyHieuSocCon/txt=5`, `wait:${THUY_QUAI_ATTACKS(1)}`,
      `press:${THUY_QUAI_LINEUP}/btnDanh`,
      "wait:CanvasTrenCung/MenuXacNhan(Clone)/txtThongBao=Bạn có muốn dùng 20 Kim Cương để đánh thêm 1 lượt không?",
      "press:CanvasTrenCung/MenuXacNhan(Clone)/btnHuy", "gone:CanvasTrenCung/MenuXacNhan(Clone)"],
    shows: [THUY_QUAI_LINEUP],
  },
  thuyQuaiShop: {
    // armour bought: the pop-up titled, noted and priced, the row 3 of 3
    steps: [...THUY_QUAI_OPEN, `press:${THUY_QUAI_ITEMS}/AoGiap/btnMua`, `wait:${BUY}/txtTen=Áo Giáp`,
      `wait:${BUY}/txtGia=10`, `press:${BUY}/btnXacNhan`, "gone:CanvasTrenCung/MenuMuaItem(Clone)",
      `wait:${THUY_QUAI_ITEMS}/AoGiap/txt=3/3`],
    shows: [`${THUY_QUAI_ITEMS}/AoGiap/btnMua`],
  },
  thuyQuaiTasks: {
    // the task list: the first task done, in green
    steps: [...THUY_QUAI_OPEN, `press:${THUY_QUAI_UI}/btnNhiemVu`,
      `wait:${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtTienDo=<color=#00ff00ff>1/1</color>`],
    shows: [`${TASKS}/DanhSach/Viewport/Content/NhiemVu(Clone)/txtNhiemVu`],
  },
  thuyQuaiExchange: {
    // the shard exchange: a good's requirements on the template's row, exchanged
    steps: [...THUY_QUAI_OPEN, `press:${THUY_QUAI_UI}/btnDoiManh`, `press:${EXCHANGE}/Khung/DanhSach/Viewport/Content/Vang10K`,
      `wait:${EXCHANGE}/ListItemCan/ManhBi/txtSoLuong=4/2`, `press:${EXCHANGE}/btnDoi`, `wait:${EXCHANGE}/Khung/txtThongTin=`],
    shows: [`${EXCHANGE}/Khung/DanhSach/Viewport/Content/Vang10K`],
  },
  thuyQuaiChest: {
    // the mystery chest of the war: nine cards dealt, one flipped after its price
    steps: [...THUY_QUAI_OPEN, `press:${THUY_QUAI_UI}/RuongThanBi/btnRuong`, `wait:${CHEST}/Panel/btnBatDau`,
      `press:${CHEST}/Panel/ObjTheBai/LaBai4`, CONFIRM_OK, `wait:${CHEST}/Panel/ObjTheBai/LaBai4/txtQua=5000`],
    shows: [`${CHEST}/Panel/ObjTheBai/LaBai4/imgQua`],
  },
  // the earlier Christmas screen, shown by its menu name from the events
  // panel (the demo account: hooks 0-2 of eight hung, 3 green and 2 yellow
  // socks, 149 hung so far, 25 candy canes, 12 crystals, 8 boards passed,
  // the gate under cell 2 of row 0)
  earlyNoel: {
    steps: [...EN_OPEN, `wait:${EN}/TrangCay/KeoGiangSinh/Khung/txt=25`, `wait:${EN}/TrangTuyet/AiTuyet/Khung/txt=8`],
    shows: [`${EN}/TrangCay/btnQuaOnline`, `${EN}/TrangCay/CayThong/Moc/Moc2/Tat(Clone)`, `${EN}/TrangTuyet/BanTuyet/Hang0/O2`],
  },
  earlyNoelHang: {
    // a green sock on hook 3 through the confirm: the 150th sock reaches milestone 2
    steps: [...EN_OPEN, `press:${EN_TREE}/Moc3`,
      "wait:CanvasTrenCung/MenuXacNhan(Clone)/txtThongBao=Bạn muốn treo 1 chiếc tất xanh lên cây thông? (còn 3 chiếc)",
      CONFIRM_OK, `wait:${EN_TREE}/Moc3/Tat(Clone)`, `wait:${EN}/TrangCay/KhoTat/tatxanh/txt=2`,
      `wait:${EN_SOCKS}/TongTat/txt=150`, `wait:${EN_SOCKS}/ScrollView/Viewport/DanhSach/Moc2/btnNhan`],
    shows: [`${EN_TREE}/Moc3/Tat(Clone)`, `${EN_TREE}/Moc4`],
  },
  earlyNoelSnow: {
    // cell 0 of row 1 opened: one crystal more, its neighbours openable
    steps: [...EN_OPEN, `press:${EN_BOARD}/Hang1/O0`, `gone:${EN_BOARD}/Hang1/O0`, `wait:${EN}/TrangTuyet/PhaLe/Khung/txt=13`],
    shows: [`${EN_BOARD}/Hang2/O0`, `${EN_BOARD}/Hang1/O1`],
  },
  earlyNoelGate: {
    // the gate found under cell 2 of row 0 and passed: board 9 reaches snow milestone 2
    steps: [...EN_OPEN, `press:${EN_BOARD}/Hang0/O2`, `wait:${EN}/TrangTuyet/CanhCong`, `press:${EN}/TrangTuyet/CanhCong`,
      `gone:${EN}/TrangTuyet/CanhCong`, `wait:${EN}/TrangTuyet/AiTuyet/Khung/txt=9`,
      `wait:${EN}/TrangTuyet/MocTuyet/DanhSach/Moc2/btnNhan`],
    shows: [`${EN_BOARD}/Hang0/O0`],
  },
  earlyNoelTrack: {
    // in the Christmas season: sock milestone 1 (100 socks) and snow milestone 1 (6 boards) claimed
    scenario: { earlierEvents: { season: "Noel" } },
    steps: [...EN_OPEN, `press:${EN_SOCKS}/ScrollView/Viewport/DanhSach/Moc1/btnNhan`,
      `wait:${EN_SOCKS}/ScrollView/Viewport/DanhSach/Moc1/txtMoc=Đã nhận`, `wait:${EN}/TrangCay/KeoGiangSinh/Khung/txt=35`,
      `press:${EN}/TrangTuyet/MocTuyet/DanhSach/Moc1/btnNhan`, `wait:${EN}/TrangTuyet/MocTuyet/DanhSach/Moc1/txtMoc=Đã nhận`],
    shows: [`${EN_SOCKS}/ScrollView/Viewport/DanhSach/Moc1/txtMoc`, `${EN}/TrangTuyet/MocTuyet/DanhSach/Moc1/txtMoc`],
  },
  earlyNoelExchange: {
    // 10 000 gold for 10 of the 25 candy canes
    steps: [...EN_OPEN, `press:${EN}/PanelDoiManh/Khung/Scroll/ContentManh/VangNoel`,
      `wait:${EN}/PanelDoiManh/ChiPhi/Dong0/txt=<color=#00ff00ff>25/10</color>`, `press:${EN}/PanelDoiManh/ChiPhi/btnDoi`,
      `gone:${EN}/PanelDoiManh/ChiPhi`, `wait:${EN}/TrangCay/KeoGiangSinh/Khung/txt=15`],
    shows: [`${EN}/PanelDoiManh/Khung/Scroll/ContentManh/VangNoel`],
  },
  earlyNoelHome: {
    steps: [...EN_OPEN, `press:${EN}/TrangCay/btnVeNha`, `gone:${EN}`, "wait:CanvasGame/Giaodien/btnQuaOnline"],
    shows: ["AllDao/BGDao0", "CanvasGame/Giaodien/btnQuaOnline"],
  },
  earlyDragonBall: {
    // the wheel, the spins made, the quest lines and the borrowed gift button
    steps: [...DB_OPEN, `wait:${DB}/Main/SoLanQuay/Khung/txt=125`,
      `wait:${DB}/NhiemVu/Allnhiemvu/NhiemVu1/txtTienDo=<color=#00ff00ff>1/1</color>`,
      `wait:${DB}/Main/contentQua/Moc1/btnNhan`],
    shows: [`${DB}/Main/VongQuay/AllMay/NgocRong3Sao`, `${DB}/Main/btnQuaOnline`, `${DB}/Main/contentQua/Moc1/btnNhan`],
  },
  earlyDragonBallSpin: {
    // the free spin: the prize blinks on the wheel, then the spin count and the track are redrawn
    steps: [...DB_OPEN, `press:${DB}/Main/VongQuay/btnQuay`, `wait:${DB}/Main/LuotQuay/txt=Bạn còn 0 lượt miễn phí`,
      `wait:${DB}/Main/SoLanQuay/Khung/txt=126`, `press:${DB}/Main/contentQua/Moc1/btnNhan`,
      `gone:${DB}/Main/contentQua/Moc1/btnNhan`],
    shows: [`${DB}/Main/VongQuay/AllMay/NgocRong3Sao`, `${DB}/Main/contentQua/Moc1/txtMoc`],
  },
  earlyDragonBallBuy: {
    // no spin left: a spin bought for 30 diamonds through the confirm dialog
    steps: [...DB_OPEN, `press:${DB}/Main/VongQuay/btnQuay`, `wait:${DB}/Main/SoLanQuay/Khung/txt=126`,
      `press:${DB}/Main/VongQuay/btnQuay`,
      "wait:CanvasTrenCung/MenuXacNhan(Clone)/txtThongBao=Bạn muốn mua thêm lượt bằng 30 kim cương?", CONFIRM_OK,
      `wait:${DB}/Main/LuotQuay/txt=Bạn còn 1 lượt`],
    shows: [`${DB}/Main/LuotQuay/txt`],
  },
  earlyDragonBallWish: {
    // the seven balls: the divine dragon summoned, a wish the server refuses (its notice), then one granted
    scenario: () => ({ loginSnapshot: snapshotWithBalls(),
      earlierEvents: { RongThan: { wishes: { KimCuong: "Điều ước: 1.000 kim cương" } } } }),
    steps: [...DB_OPEN, `press:${DB}/Main/btnNgocRong`, `press:${DB}/PanelTrieuHoiRongThan/Khung/btnTrieuHoi`,
      `wait:${DB_WISH}/DieuUoc/Vang`, `press:${DB_WISH}/DieuUoc/Vang`, `wait:${DB_WISH}/txtDieuUoc=Không có điều ước này`,
      `press:${DB_WISH}/btnXacNhan`, NOTICE_SHOWN("Không có điều ước này"),
      `press:${DB_WISH}/DieuUoc/KimCuong`, `wait:${DB_WISH}/txtDieuUoc=Điều ước: 1.000 kim cương`,
      `press:${DB_WISH}/btnXacNhan`, `gone:${DB_WISH}`],
    shows: [`${DB}/Main/btnNgocRong`],
  },
  earlyDragonBallExchange: {
    // gold for a two-star ball of the bag
    scenario: () => ({ loginSnapshot: snapshotWithBalls() }),
    steps: [...DB_OPEN, `press:${DB}/PanelDoiManh/Khung/Scroll/ContentManh/VangRongThan`,
      `wait:${DB}/PanelDoiManh/YeuCauNgocRong/Dong2Sao/txt=<color=#00ff00ff>1/1</color>`,
      `wait:${DB}/PanelDoiManh/YeuCauNgocRong/Dong7Sao/txt=<color=#00ff00ff>1/0</color>`,
      `press:${DB}/PanelDoiManh/YeuCauNgocRong/btnDoi`, `gone:${DB}/PanelDoiManh/YeuCauNgocRong`],
    shows: [`${DB}/PanelDoiManh/Khung/Scroll/ContentManh/VangRongThan`],
  },
  midAutumn2023Ranking: {
    // the phase-two gift ranking over the panel: the first page, then the
    // next, and the ranking's own track
    steps: [...TT23_GD2_OPEN, `press:${TT23}/GiaoDien2(Clone)/btnBXH`, `wait:${TT23_TOP}/DanhSach/Hang/Top0/txtTen=Người chơi 1`,
      `wait:${TT23_TOP}/MenuNhatKi/ScrollViewallMocQua/Header/txtDiem=0`, `press:${TT23_TOP}/DanhSach/btnTrangSau`,
      `wait:${TT23_TOP}/DanhSach/Hang/Top0/txtHang=11`],
    shows: [`${TT23_TOP}/DanhSach/Hang/Top0/txtDiem`, `${TT23}/GiaoDien2(Clone)/btnQuaOnline`],
  },
  midAutumn2023CakeGift: {
    // one of the demo's three cakes to the friend "ban" from the friend list
    // of the plain road; two are left, and the gift shows in the ranking
    steps: [...TT23_GD2_OPEN, `press:${TT23}/GiaoDien2(Clone)/btnRongAnBanh`, `wait:${TT23_CAKES}/txtsoluong=3`,
      `press:${TT23_CAKES}/InputField/ImageTang`, `press:${TT23_CAKES}/btnChon`,
      `wait:${TT23}/MenuTangBanh(Clone)/Khung/Noi/DanhSach/Box/List/ban/txtTen=Bạn Thử`,
      `press:${TT23}/MenuTangBanh(Clone)/Khung/Noi/DanhSach/Box/List/ban/btnMoi`, `gone:${TT23}/MenuTangBanh(Clone)`,
      `press:${TT23}/GiaoDien2(Clone)/btnRongAnBanh`, `wait:${TT23_CAKES}/txtsoluong=2`,
      `press:${TT23}/MenuChonBanh(Clone)/Khung/btnExit`, `gone:${TT23}/MenuChonBanh(Clone)`, `press:${TT23}/GiaoDien2(Clone)/btnBXH`,
      `wait:${TT23_TOP}/MenuNhatKi/ScrollViewallMocQua/Header/txtDiem=1`],
    shows: [`${TT23_TOP}/MenuNhatKi/NhatKi/Box/List/Dong(Clone)/txt`],
  },
  midAutumn2023Exchange: {
    // the exchange over the panel: the lantern good needs 10 of the 12
    // mooncakes and 5 of the bag's 7 daisies, both green; exchanged
    steps: [...TT23_GD2_OPEN, `press:${TT23}/GiaoDien2(Clone)/btnDoiQua`,
      `press:${TT23_EXCHANGE}/Khung/DanhSach/Viewport/Content/DoiLongDenGiay`,
      `wait:${TT23_EXCHANGE}/ListItemCan/BanhTrungThu/txtSoLuong=<color=#00ff00ff>12/10</color>`,
      `wait:${TT23_EXCHANGE}/ListItemCan/HoaCuc/txtSoLuong=<color=#00ff00ff>7/5</color>`, `press:${TT23_EXCHANGE}/btnDoi`,
      "wait:CanvasTrenCung/infoitem(Clone)/7/txtThongBao=Đã đổi!", `gone:${TT23_EXCHANGE}/btnDoi`,
      `wait:${TT23_EXCHANGE}/Khung/txtThongTin=`],
    shows: [`${TT23_EXCHANGE}/Khung/DanhSach/Viewport/Content/DoiHopBanh`],
  },
};

// The object at a path of names ("a/b") anywhere in the dump, when it and
// every parent are active.
function shown(scene, name) {
  const node = find(scene, ...name.split("/"));
  return node !== null && activeChain(scene, node);
}

// One side of a walk: `w` (steps, shows, from, ms) played by `client`,
// which ends its run itself once the last object of `shows` is up.
// `shot`: where the walk's last frame goes, drawn in a window; null for none.
async function startWalk(client, w, shot = null) {
  const steps = [`wait:${w.from || "AllDao/BGDao0/RongDao/r1"}`, ...w.steps];
  const args = steps.flatMap((s) => ["--step", s]);
  // A frame bound well above the row's time at 60 frames a second.
  const frames = Math.max(FRAMES, Math.ceil(((w.ms || 30000) / 1000) * 60 * 2));
  client.start(frames, [...args, "--until", w.shows[w.shows.length - 1], ...(shot ? ["--screenshot", shot] : [])],
    shot ? await virtualDisplay() : null);
  return steps;
}

async function finishWalk(client, w, steps, what) {
  try {
    await client.waitFor(/walk finished/, w.ms || 30000);
  } catch (e) {
    const done = client.lines.filter((l) => / step \d+\/\d+ done/.test(l)).length;
    await client.stop();  // its scene dump is kept in the work folder, with the server's log
    const log = await client.server.control("log?since=0").catch(() => []);
    fs.writeFileSync(path.join(client.work, "server-log.json"), JSON.stringify(log, null, 1));
    fail(`${what} stopped after ${done} of ${steps.length} steps (${steps[done] || "until " + w.shows.at(-1)}): ${e.message}`);
  }
  await client.finish(20000);
  const s = gameScene(client.scene());
  for (const name of w.shows) check(shown(s, name), `${what}: "${name}" is not shown`);
  for (const name of w.gone || []) check(!find(s, ...name.split("/")), `${what}: "${name}" is still there`);
}

async function walkRow(ctx, row) {
  const w = WALKS[row];
  if (!w) fail(`unknown walk ${row}`);
  // What the demo lacks for this row (friends, waiting gifts), merged in
  // before the client signs in.
  if (w.scenario) {
    await ctx.server.control("scenario", { merge: typeof w.scenario === "function" ? w.scenario() : w.scenario });
  }
  // --shot NAME: the walk's last frame, drawn in a window on a virtual
  // display, kept as e2e-shot-NAME.png in the artifacts folder.
  const shot = ctx.opts.shot ? path.join(ctx.opts.artifacts || ctx.work, `e2e-shot-${ctx.opts.shot}.png`) : null;
  if (shot) fs.rmSync(shot, { force: true });
  // A second phone (its own account and work folder) plays its side at once.
  let rival = null;
  if (w.rival) {
    const work = path.join(ctx.work, "rival");
    fs.mkdirSync(work, { recursive: true });
    rival = new Client(ctx.opts, work, ctx.server, w.rival.account);
    rival.seed();
  }
  const rw = rival && { ...w, ...w.rival };
  const steps = await startWalk(ctx.client, w, shot);
  const rivalSteps = rival && await startWalk(rival, rw);
  await ctx.client.waitFor(ISLAND, 45000);
  if (rival) await rival.waitFor(ISLAND, 45000);
  await Promise.all([finishWalk(ctx.client, w, steps, `walk ${row}`),
    rival && finishWalk(rival, rw, rivalSteps, `walk ${row} (${rw.account.id})`)]);
  if (w.check) {
    // What a row reads from the last frame beyond what shows (a place on screen).
    const why = w.check(gameScene(ctx.client.scene()));
    check(!why, `walk ${row}: ${why}`);
  }
  if (rival) {
    const errors = rival.errorLines();
    check(errors.length === 0, `the second phone logged errors:\n${errors.join("\n")}`);
  }
  if (w.results) {
    // The fight's end reached the server once, as one of the results.
    const log = await ctx.server.control("log?since=0");
    const ends = log.filter((e) => e.type === "request" && w.results.includes(e.name));
    check(ends.length === 1, `walk ${row}: the fight's results at the server: [${ends.map((e) => e.name)}]`);
  }
  if (w.emitted) {
    // Emits that leave nothing on screen reached the server once each, their text starting as given.
    const log = await ctx.server.control("log?since=0");
    for (const [event, start] of w.emitted) {
      const seen = log.filter((e) => e.type === "emit" && e.event === event && typeof e.args[0] === "string" &&
        e.args[0].startsWith(start));
      check(seen.length === 1, `walk ${row}: ${seen.length} "${event}" "${start}" emits at the server`);
    }
  }
  if (w.asked) {
    // Requests that leave nothing on screen reached the server with their data.
    const log = await ctx.server.control("log?since=0");
    for (const [name, data] of w.asked) {
      const seen = log.some((e) => e.type === "request" && e.name === name && JSON.stringify(e.data) === JSON.stringify(data));
      check(seen, `walk ${row}: no ${name} ${JSON.stringify(data)} at the server`);
    }
  }
  if (shot) {
    const s = gameScene(ctx.client.scene());
    const r = spawnSync(ctx.opts.pngCheck, [shot, "1280", "720"], { encoding: "utf8", timeout: 10000 });
    check(r.status === 0, `the picture of walk ${row}: ${r.stderr}`);
    for (const [name, picture] of Object.entries(SHOT_PICTURES[ctx.opts.shot] || {})) {
      const node = find(s, ...name.split("/"));
      check(node && node.picture === picture, `${ctx.opts.shot}: "${name}" shows ${node ? node.picture : "nothing"}, not ${picture}`);
    }
  }
}

// What the screens of the pictures show: a window frame, button faces, the
// level's battle field (never the plain item icon).
const SHOT_PICTURES = {
  bag: { "menuTuiDo/Panel": "KhungCuaSo", "menuTuiDo/Tabs/btnTuiRong": "NutBam", "menuTuiDo/Panel/btnDong": "NutBam" },
  battle: { "VienChinh/MapVienChinh/BGMap": "BGRungDa", "VienChinh/TeamXanh/truxanh": "truxanh" },
  care: { "MenuTayTuy(Clone)/Panel": "KhungCuaSo", "MenuTayTuy(Clone)/menuTayTuy/btnTayTuy": "NutBam" },
};

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  const row = /^walk:(\w+)$/.exec(opts.case);
  const run = row ? (ctx) => walkRow(ctx, row[1]) : CASES[opts.case];
  if (!run) fail(`unknown case ${opts.case}`);
  if (!fs.existsSync(path.join(SERVER, "node_modules"))) skip("tests/server/node_modules is missing (run scripts/setup)");
  if (!have("openssl")) skip("no openssl command for the server's certificate");
  if (opts.xvfb && !have("Xvfb")) skip("Xvfb is missing (scripts/setup installs it)");
  const work = path.join(opts.work, opts.case.replace(":", "-") + (opts.shot ? `-shot-${opts.shot}` : ""));
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  const server = new Server(work, makeCertificate(work));
  await server.start();
  const account = (row && WALKS[row[1]] && WALKS[row[1]].account) || ACCOUNT;
  const ctx = { opts, work, server, client: new Client(opts, work, server, account) };
  ctx.client.seed();
  await run(ctx);
  // Every world layer the game's objects name is known (else dragons
  // fall under the island picture).
  const layers = ctx.client.lines.filter((l) => /unknown sorting layer/.test(l));
  check(layers.length === 0, `layers missing: ${layers.join("; ")}`);
  const errors = ctx.client.errorLines();
  check(errors.length === 0, `the client logged errors:\n${errors.join("\n")}`);
  check(ctx.client.storedAccountKept(), "the stored account was lost");
  process.stdout.write(`e2e ${opts.case}: passed (work folder ${work})\n`);
}

// Ends the process when `run` (a promise) settles: 0 when it passed, 1 with
// the failure's message when it failed; every child is killed first.
function exitWhenDone(run) {
  run.then(() => {
    killAll();
    process.exit(0);
  }, (e) => {
    killAll();
    process.stderr.write(`e2e: ${e instanceof Failure ? e.message : e.stack}\n`);
    process.exit(1);
  });
}

// The same pieces drive the measurements of bench/app and the window walk.
module.exports = { Server, Client, Failure, makeCertificate, stamp, within, killAll, track, virtualDisplay, ISLAND,
  have, skip, exitWhenDone };

if (require.main === module) exitWhenDone(main());
