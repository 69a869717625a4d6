"use strict";
// The client in a real window on a virtual display, played with real pointer
// and key events (xdotool) as a player would:
//
//   node tests/e2e/window.js --velmora BIN --seed BIN --work DIR --artifacts DIR
//
// It signs in (run.js's server, account and "--press btnChoi"), then on the
// home island opens the bag by its button, checks that no two slots of a tab
// overlap, closes it with its X, opens it again and closes it with Escape,
// taps a coin (its request must reach the server, its gold the top bar with
// the thousands dot) and a gold mine (its request too, its ring next to it) and a
// dragon (its ring menu must lie on the screen next to it). Where things are
// is read from the client's scene dump, asked for while it runs (SIGUSR1:
// the dump and the screenshot of that frame), never from pixels; each
// screen's picture is kept in the artifacts folder as e2e-window-NAME.png.
// Every dump is also checked for internal names on screen: no label shows
// the name of an object or of a picture.
// Exit 0: passed, 1: failed, 77: skipped (no Xvfb, xdotool, openssl or
// tests/server/node_modules).

const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {
  Server, Client, Failure, makeCertificate, within, virtualDisplay, ISLAND, have, skip, exitWhenDone,
} = require("./run.js");

const ROOT = path.resolve(__dirname, "..", "..");
const SCREEN = { w: 1280, h: 720 };

function check(ok, message) {
  if (!ok) throw new Failure(message);
}

// ---- the scene dump ---------------------------------------------------------------

// Every object of the dump with its path ("a/b/c") and whether it is in view.
function* objects(dump) {
  function* walk(node, trail, shown) {
    const at = trail ? `${trail}/${node.name}` : node.name;
    const inView = shown && node.active;
    yield { node, path: at, inView };
    for (const c of node.children || []) yield* walk(c, at, inView);
  }
  for (const scene of dump.scenes) for (const root of scene.objects) yield* walk(root, "", true);
}

// The first object whose path ends with `suffix` (whole names), or null.
function find(dump, suffix) {
  for (const o of objects(dump)) {
    if (o.path === suffix || o.path.endsWith(`/${suffix}`)) return o;
  }
  return null;
}

function shown(dump, suffix) {
  const o = find(dump, suffix);
  return o !== null && o.inView;
}

function centre(r) {
  return { x: r[0] + r[2] / 2, y: r[1] + r[3] / 2 };
}

function overlap(a, b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

function inside(r) {
  return r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= SCREEN.w && r[1] + r[3] <= SCREEN.h;
}

// What takes a tap before an island object: a dragon (its body or its
// button), a button of the game's screen canvas.
const DRAGON = /RongDao\/[^/]+(\/CanvasDraIsland\/Btn)?$/;
const HUD_BUTTON = /(^|\/)CanvasGame\/.*\/btn[^/]*$/;
// The client's own report of a press: 'pointer down at (x, y) on "NAME"'.
const PRESSED = /pointer down at \(-?\d+, -?\d+\) on (?:"(.*)"|nothing)$/;

// The names of `node` and of everything under it.
function names(node, into = new Set()) {
  into.add(node.name);
  for (const c of node.children || []) names(c, into);
  return into;
}

// Words a player reads that are also used as names.
const PLAYER_WORDS = new Set(["VS", "Avatar", "X"]);

// A text that could be an internal name: plain ASCII with a letter (the
// game's own texts are Vietnamese; names made from data, such as a player's
// display name on a lobby entry, carry its diacritics) and not a word a
// player reads.
function nameLike(text) {
  return /^[\x20-\x7e]+$/.test(text) && /[A-Za-z]/.test(text) && !PLAYER_WORDS.has(text);
}

// No label in view shows an object's or a picture's name.
function checkNoInternalNames(dump, screen) {
  const names = new Set();
  for (const { node } of objects(dump)) {
    names.add(node.name);
    if (node.picture) names.add(node.picture);
  }
  const leaks = [];
  for (const { node, path: at, inView } of objects(dump)) {
    const text = typeof node.text === "string" ? node.text.trim() : "";
    if (inView && nameLike(text) && names.has(text)) leaks.push(`${at}: "${text}"`);
  }
  check(leaks.length === 0, `${screen}: labels show internal names: ${leaks.join("; ")}`);
}

// The slots of a bag tab in view: present, and no two overlapping.
function checkSlots(dump, content, atLeast) {
  const c = find(dump, content);
  check(c && c.inView, `the bag's "${content}" is not shown`);
  const slots = c.node.children.filter((s) => s.active && s.rect);
  check(slots.length >= atLeast, `"${content}" shows ${slots.length} slots, expected at least ${atLeast}`);
  for (let i = 0; i < slots.length; ++i) {
    for (let j = i + 1; j < slots.length; ++j) {
      check(!overlap(slots[i].rect, slots[j].rect),
        `"${content}": ${slots[i].name} ${JSON.stringify(slots[i].rect)} overlaps ${slots[j].name} ${JSON.stringify(slots[j].rect)}`);
    }
  }
  return slots;
}

// A ring menu with every button on the screen, around the object it is for.
function checkNextTo(dump, ring, of) {
  const vong = find(dump, ring).node;
  const target = find(dump, of).node;
  for (const b of vong.children.filter((c) => c.active)) {
    check(b.rect && inside(b.rect), `${ring}: ${b.name} is off the screen: ${JSON.stringify(b.rect)}`);
  }
  const [v, t] = [centre(vong.rect), centre(target.hit || target.rect)];
  check(Math.hypot(v.x - t.x, v.y - t.y) < 200,
    `${ring} at ${JSON.stringify(v)} is not next to ${of} at ${JSON.stringify(t)}`);
}

// ---- the window -------------------------------------------------------------------

class Window {
  constructor(client, display, png, artifacts) {
    this.client = client;
    this.env = { ...process.env, DISPLAY: display };
    this.png = png;
    this.artifacts = artifacts;
    this.dumps = 0;
    this.id = null;
  }

  xdotool(...args) {
    const r = spawnSync("xdotool", args, { env: this.env, encoding: "utf8", timeout: 10000 });
    check(r.status === 0, `xdotool ${args.join(" ")}: ${r.stderr}`);
    return r.stdout.trim();
  }

  // The scene dump of the frame being drawn now (and its screenshot).
  async dump() {
    this.dumps += 1;
    this.client.child.kill("SIGUSR1");
    await this.client.waitFor(/scene dump written/, 10000, this.dumps);
    const d = this.client.scene();
    return d;
  }

  // Dumps until `test(dump)` holds (within `ms`), checking each one for
  // internal names; the last dump.
  async until(what, test, ms = 8000) {
    const end = Date.now() + ms;
    for (;;) {
      const d = await this.dump();
      checkNoInternalNames(d, what);
      if (test(d)) return d;
      check(Date.now() < end, `${what}: not within ${ms} ms`);
    }
  }

  keep(screen) {
    if (this.artifacts) fs.copyFileSync(this.png, path.join(this.artifacts, `e2e-window-${screen}.png`));
  }

  // A real click at the middle of the box `r` ([left, top, width, height]).
  click(r, what) {
    check(r && inside([centre(r).x, centre(r).y, 0, 0]), `${what} is not on the screen: ${JSON.stringify(r)}`);
    if (!this.id) this.id = this.xdotool("search", "--sync", "--onlyvisible", "--name", "Velmora").split("\n")[0];
    const p = centre(r);
    this.xdotool("mousemove", "--window", this.id, String(Math.round(p.x)), String(Math.round(p.y)));
    this.xdotool("click", "1");
  }

  key(name) {
    this.xdotool("key", "--window", this.id, name);
  }

  // Taps one of the objects `targets(dump)` gives (entries of objects())
  // once it lies wholly on the screen and nothing that takes taps covers it:
  // no button of the game's screen canvas, no dragon (unless told they do
  // not). The client names what each press landed on; a press on the
  // target (or a part of it) must then be followed by `done()`, and one
  // that landed elsewhere (what walks moves between the dump and the
  // click) is tried again, all within `ms`.
  async tapUncovered(what, targets, done, { dragonsCover = true, ms = 60000 } = {}) {
    const end = Date.now() + ms;
    const missed = [];
    while (Date.now() < end) {
      const d = await this.dump();
      checkNoInternalNames(d, what);
      const covers = [...objects(d)]
        .filter((o) => o.inView && ((dragonsCover && DRAGON.test(o.path)) || HUD_BUTTON.test(o.path)))
        .map((o) => o.node.hit || o.node.rect).filter(Boolean);
      const free = targets(d).find((o) => {
        const box = o && o.inView && (o.node.hit || o.node.rect);
        return box && inside(box) && !covers.some((r) => overlap(r, box));
      });
      if (!free) continue;
      const presses = this.client.lines.filter((l) => PRESSED.test(l)).length;
      this.click(free.node.hit || free.node.rect, what);
      const line = await this.client.waitFor(PRESSED, 15000, presses + 1);
      const on = PRESSED.exec(line)[1] ?? "nothing";
      if (!names(free.node).has(on)) {
        missed.push(on);
        continue;
      }
      while (!(await done())) {
        check(Date.now() < end, `${what}: the press on "${on}" reached it, but nothing followed within ${ms} ms`);
        await new Promise((r) => setTimeout(r, 50));
      }
      return;
    }
    throw new Failure(`${what}: no tap arrived within ${ms} ms (${missed.length ? `presses landed on ${missed.join(", ")}` : "never uncovered on the screen"})`);
  }

  // Clicks the object at `suffix` (its collider's box when it has one).
  async tap(dump, suffix) {
    const o = find(dump, suffix);
    check(o && o.inView, `"${suffix}" is not in view`);
    this.click(o.node.hit || o.node.rect, `"${suffix}"`);
  }
}

// ---- the walk ---------------------------------------------------------------------

async function walk(ctx, win) {
  const { server } = ctx;
  let d = await win.until("the island", (x) => shown(x, "BGDao0/RongDao/r1") && !shown(x, "CanvasTrenCung/menulogin"));
  win.keep("island");

  // The bag: its button, its tabs laid out, its X; again, and Escape.
  await win.tap(d, "Giaodien/ChucNang/btnTuiDo");
  d = await win.until("the bag", (x) => shown(x, "Canvasmenu/menuTuiDo"));
  checkSlots(d, "menuTuiDo/tuido/ContentTui", 2);
  win.keep("bag");
  await win.tap(d, "menuTuiDo/Tabs/btnTuiRong");
  d = await win.until("the bag's dragons", (x) => shown(x, "menuTuiDo/tuirong/ContentRong"));
  const dragons = checkSlots(d, "menuTuiDo/tuirong/ContentRong", 3);
  check(dragons.filter((s) => s.children.length > 0).length >= 1, "no dragon in the bag's dragon slots");
  win.keep("bag-dragons");
  await win.tap(d, "menuTuiDo/Panel/btnDong");
  d = await win.until("the bag closed by its X", (x) => !shown(x, "Canvasmenu/menuTuiDo"));
  await win.tap(d, "Giaodien/ChucNang/btnTuiDo");
  d = await win.until("the bag again", (x) => shown(x, "Canvasmenu/menuTuiDo"));
  win.key("Escape");
  d = await win.until("the bag closed by Escape", (x) => !shown(x, "Canvasmenu/menuTuiDo"));

  // A coin and a gold mine: their requests reach the server. Dragons walk
  // over them (a dragon on top takes the tap, as it should), so the tap
  // waits for a moment when none covers the target.
  const coin = (x) => [...objects(x)].filter((o) => /BGDao0\/itemroi\/[^/]+$/.test(o.path));
  await win.tapUncovered("a coin", coin, () => server.emits("nhatvang").then((n) => n >= 1));
  // The coin's gold reaches the top bar as the bar writes gold, with the
  // thousands dot.
  await win.until("the gold after the coin", (x) => {
    const gold = find(x, "TienTe/Vang/txtVang");
    return gold && gold.node.text !== "12.500" && /^\d{1,3}(\.\d{3})+$/.test(gold.node.text);
  });
  await win.tapUncovered("the gold mine", (x) => [find(x, "BGDao0/ObjectCongtrinh/CongTrinh0")],
    () => server.emits("xeminfo").then((n) => n >= 1));
  d = await win.until("the mine's ring", (x) => shown(x, "VongTronCongtrinh(Clone)/Vong"));
  checkNextTo(d, "VongTronCongtrinh(Clone)/Vong", "BGDao0/ObjectCongtrinh/CongTrinh0");
  win.keep("mine");

  // A dragon: its ring lies on the screen next to it. Dragons walk, so the
  // tap goes where the last dump saw it and the ring is checked against
  // where the dragon is when the ring shows.
  await win.tap(d, "VongTronCongtrinh(Clone)/Vong/btnDong");
  d = await win.until("the mine's ring closed", (x) => !shown(x, "VongTronCongtrinh(Clone)/Vong"));
  const ring = (x) => shown(x, "MenuVongtronXemRong(Clone)/Vong");
  await win.tapUncovered("a dragon", (x) => [find(x, "BGDao0/RongDao/r2")],
    async () => ring(await win.dump()), { dragonsCover: false });
  d = await win.until("the dragon's ring", ring);
  checkNextTo(d, "MenuVongtronXemRong(Clone)/Vong", "BGDao0/RongDao/r2");
  win.keep("ring");
}

function parseArgs(argv) {
  const opts = {};
  for (let i = 0; i < argv.length; i += 2) opts[argv[i].replace(/^--/, "")] = argv[i + 1];
  for (const k of ["velmora", "seed", "work"]) check(opts[k], `missing --${k}`);
  return opts;
}

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  if (!fs.existsSync(path.join(ROOT, "tests", "server", "node_modules"))) skip("tests/server/node_modules is missing (run scripts/setup)");
  for (const c of ["openssl", "Xvfb", "xdotool"]) if (!have(c)) skip(`${c} is missing (scripts/setup installs it)`);
  const work = path.join(opts.work, "window");
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  if (opts.artifacts) fs.mkdirSync(opts.artifacts, { recursive: true });
  const server = new Server(work, makeCertificate(work));
  await server.start();
  const client = new Client(opts, work, server);
  client.seed();
  const display = await virtualDisplay();
  const png = path.join(work, "window.png");
  client.start(60 * 180, ["--screenshot", png, "--log-level", "debug"], display);  // debug: what each press hit
  await client.waitFor(ISLAND, 45000);
  check(!client.lines.some((l) => /running headless/.test(l)), "no window on the virtual display");
  const win = new Window(client, display, png, opts.artifacts);
  await within(90000, "the walk", walk({ server }, win));
  await client.stop();
  const errors = client.errorLines();
  check(errors.length === 0, `the client logged errors:\n${errors.join("\n")}`);
  process.stdout.write(`e2e window: passed (work folder ${work})\n`);
}

exitWhenDone(main());
