"use strict";
// The client in a real window on a virtual display, played with real pointer
// and key events (xdotool) as a player would:
//
//   node tests/e2e/window.js --velmora BIN --seed BIN --work DIR --artifacts DIR
//
// It signs in (run.js's server, account and "--press btnChoi"), then on the
// home island opens the bag by its button, checks that no two slots of a tab
// overlap, closes it with its X, opens it again and closes it with Escape;
// closes the shop, the fight menu and the online gifts with Escape (the
// gifts' amounts beside their rows); taps a coin (its request must reach the
// server, its gold the top bar with the thousands dot), a gold mine (its
// request too, its ring next to it) and a dragon (its ring menu must lie on
// the screen next to it); and plays a challenge fight: the lobby's entries
// clear of its buttons, the cards tapped, both sides on the field with HP
// bars, the statistics, the lobby's labels unmoved after it. Where things are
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
// The client saw an Escape key (its debug line).
const ESCAPE_SEEN = /key Escape down$/;

// The names of `node` and of everything under it.
function names(node, into = new Set()) {
  into.add(node.name);
  for (const c of node.children || []) names(c, into);
  return into;
}


// Words a player reads that are also used as names (a lobby entry is named
// after the player it shows, and the demo's "Thanh Long" has no diacritics).
const PLAYER_WORDS = new Set(["VS", "Avatar", "X", "Thanh Long"]);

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

// The online gifts' amounts, one 12-line text that starts with an empty
// line: line k + 1 lies beside row k (its middle inside the row, right of the
// row's picture), and every row's amount is there.
function checkAmountsBesideRows(dump) {
  const rows = find(dump, "MenuNhanQuaOnline(Clone)/Panel/imgQua").node.children;
  const amounts = find(dump, "MenuNhanQuaOnline(Clone)/Panel/txtsoluong").node;
  check(rows.length === 12, `the online gifts have ${rows.length} rows`);
  check(amounts.lines && amounts.lines.length === 13,
    `the amounts show ${amounts.lines && amounts.lines.length} lines, expected 13: ${JSON.stringify(amounts.text)}`);
  rows.forEach((row, k) => {
    const line = amounts.lines[k + 1];
    const picture = row.children.find((c) => c.name === "hinh").rect;
    const mid = line[1] + line[3] / 2;
    check(line[2] > 0, `row ${k}: no amount`);
    check(mid > row.rect[1] && mid < row.rect[1] + row.rect[3],
      `row ${k} ${JSON.stringify(row.rect)}: its amount lies at ${JSON.stringify(line)}`);
    check(line[0] >= picture[0] + picture[2] && line[0] + line[2] <= row.rect[0] + row.rect[2],
      `row ${k}: the amount ${JSON.stringify(line)} is not beside the picture ${JSON.stringify(picture)}`);
  });
}

// The challenge lobby's entries (one per platform that holds one): on the
// screen, clear of each other and of the lobby's own buttons; their name
// labels' boxes by entry name.
function checkLobby(dump) {
  const buttons = ["btnQuayVe", "btnNhatKi", "btnDoiHinh", "btnBXH"]
    .map((b) => find(dump, `CanvasLoiDai/LoiDai/${b}`)).filter((b) => b && b.inView);
  check(buttons.length === 4, "the lobby does not show its four buttons");
  const entries = [];
  for (const platform of find(dump, "CanvasLoiDai/LoiDai/ChuaRongTop").node.children) {
    const entry = platform.children.find((c) => c.active && c.children.some((k) => k.name === "btnThachDau"));
    if (!entry) continue;
    const parts = entry.children.filter((k) => k.active && k.rect);
    for (const p of parts) {
      check(inside(p.rect), `${platform.name}/${entry.name}/${p.name} is off the screen: ${JSON.stringify(p.rect)}`);
      for (const b of buttons) {
        check(!overlap(p.rect, b.node.rect), `${platform.name}/${entry.name}/${p.name} lies under ${b.node.name}`);
      }
    }
    entries.push({ platform: platform.name, name: entry.name, parts });
  }
  for (let i = 0; i < entries.length; ++i) {
    for (let j = i + 1; j < entries.length; ++j) {
      for (const a of entries[i].parts) {
        for (const b of entries[j].parts) {
          check(!overlap(a.rect, b.rect), `${entries[i].name}/${a.name} overlaps ${entries[j].name}/${b.name}`);
        }
      }
    }
  }
  return new Map(entries.map((e) => [e.name, e.parts.find((p) => p.name === "txtname").rect]));
}

// The fight's card bar: every card shows its dragon's own picture inside
// the card, and no two cards overlap.
function checkCards(dump) {
  const cards = find(dump, "GiaoDienPVP(Clone)/PanelRongDanh/ContentItemRong").node.children
    .filter((c) => c.active && c.rect);
  check(cards.length >= 1, "the fight shows no cards");
  for (const c of cards) {
    const picture = c.children.find((k) => k.name === "HinhRong");
    check(picture && picture.picture && picture.picture !== "Default", `card ${c.name} shows no dragon: ${picture && picture.picture}`);
    const [x, y, w, h] = picture.rect;
    check(x >= c.rect[0] && y >= c.rect[1] && x + w <= c.rect[0] + c.rect[2] && y + h <= c.rect[1] + c.rect[3],
      `card ${c.name} ${JSON.stringify(c.rect)}: its picture ${JSON.stringify(picture.rect)} sticks out`);
  }
  for (let i = 0; i < cards.length; ++i) {
    for (let j = i + 1; j < cards.length; ++j) check(!overlap(cards[i].rect, cards[j].rect), `cards ${i} and ${j} overlap`);
  }
  return cards;
}

// The fighters of a side on the field ("TeamXanh" blue, "TeamDo" red; the
// towers aside), each with its body's box and its HP bar's box when shown.
function fighters(dump, side) {
  const team = find(dump, `VienChinh/${side}`);
  if (!team || !team.inView) return [];
  return team.node.children.filter((u) => u.active && !/^tru/.test(u.name)).map((u) => {
    const body = (u.children.find((k) => k.name === "body") || { children: [] }).children.find((k) => k.rect);
    const skill = u.children.find((k) => k.name === "SkillDra");
    const bar = skill && skill.children.find((k) => k.name === "ThanhHp" && k.active && k.rect);
    return { name: u.name, body: body && body.rect, bar: bar && bar.rect };
  }).filter((u) => u.body);
}

// A fighter's HP bar lies over its own body.
function barOver(u) {
  const mid = u.bar[0] + u.bar[2] / 2;
  return mid > u.body[0] && mid < u.body[0] + u.body[2] && u.bar[1] + u.bar[3] <= u.body[1] + u.body[3] / 2 &&
    u.bar[1] >= u.body[1] - u.body[3];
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

  // Escape, then `what` (the window `closed` tells is gone) closed by it.
  // The key is sent once more only when the client never saw it (a
  // synthetic key the window system dropped, seen once under load); an
  // Escape the client saw must close the window.
  async escapeCloses(what, closed) {
    const seen = () => this.client.lines.filter((l) => ESCAPE_SEEN.test(l)).length;
    const before = seen();
    this.key("Escape");
    try {
      return await this.until(what, closed);
    } catch (e) {
      if (seen() > before) throw e;
      this.key("Escape");
      return this.until(`${what} (the key sent again: the first never reached the client)`, closed);
    }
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
  d = await win.escapeCloses("the bag closed by Escape", (x) => !shown(x, "Canvasmenu/menuTuiDo"));

  // Other windows with an X close by Escape too: the shop, the fight menu
  // and the online gifts, whose amounts lie beside their rows.
  await win.tap(d, "Giaodien/ChucNang/btnShop");
  d = await win.until("the shop", (x) => shown(x, "Canvasmenu/MenuShop(Clone)/Trang"));
  d = await win.escapeCloses("the shop closed by Escape", (x) => !shown(x, "Canvasmenu/MenuShop(Clone)"));
  await win.tap(d, "Giaodien/ChucNang2/btnDau");
  d = await win.until("the fight menu", (x) => shown(x, "Canvasmenu/menuDau"));
  d = await win.escapeCloses("the fight menu closed by Escape", (x) => !shown(x, "Canvasmenu/menuDau"));
  await win.tap(d, "Giaodien/ChucNang/btnQuaOnline");
  const gifts = "MenuNhanQuaOnline(Clone)/Panel/txtsoluong";
  d = await win.until("the online gifts", (x) => shown(x, gifts) && find(x, gifts).node.text);
  checkAmountsBesideRows(d);
  win.keep("online-gifts");
  d = await win.escapeCloses("the online gifts closed by Escape", (x) => !shown(x, "MenuNhanQuaOnline(Clone)"));

  // A coin and a gold mine: their requests reach the server. Dragons walk
  // over them (a dragon on top takes the tap, as it should), so the tap
  // waits for a moment when none covers the target.
  const coin = (x) => [...objects(x)].filter((o) => /BGDao0\/itemroi\/[^/]+$/.test(o.path));
  await win.tapUncovered("a coin", coin, () => server.emits("nhatvang").then((n) => n >= 1));
  // The coin's gold reaches the top bar as the bar writes gold, with the
  // thousands dot.
  await win.until("the gold after the coin", (x) => {
    const gold = find(x, "TienTe/TienVang/txtVang");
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
  d = await win.escapeCloses("the ring closed by Escape", (x) => !ring(x));

  await challengeFight(ctx, win, d);
}

// A challenge fight played: the lobby's entries on the screen and clear of
// its buttons; the cards show their dragons and, tapped, put blue fighters
// on the field against the red ones, with HP bars over them; the end offers
// the statistics; back in the lobby the labels stand where they stood
// before the fight.
async function challengeFight({ server }, win, d) {
  await win.tap(d, "Giaodien/ChucNang2/btnDau");
  d = await win.until("the fight menu", (x) => shown(x, "Canvasmenu/menuDau/btnLoiDai"));
  await win.tap(d, "Canvasmenu/menuDau/btnLoiDai");
  const full = (x) => shown(x, "ChuaRongTop/Bac10/Thổ Địa/btnThachDau");
  d = await win.until("the challenge lobby", full, 20000);
  const before = checkLobby(d);
  check(before.size === 11, `the lobby shows ${before.size} entries, expected the demo's 11`);
  check(!shown(d, "CanvasGame/Giaodien/ChucNang2"), "the island's function bar stays over the lobby");
  win.keep("lobby");

  await win.tap(d, "ChuaRongTop/Bac9/Băng Cơ/btnThachDau");
  d = await win.until("the challenge's question", (x) => shown(x, "MenuXacNhan(Clone)/btnChon"));
  await win.tap(d, "MenuXacNhan(Clone)/btnChon");
  d = await win.until("the fight", (x) => shown(x, "GiaoDienPVP(Clone)/PanelRongDanh") &&
    !shown(x, "GiaoDienPVP(Clone)/panelBatdau"), 20000);
  const cards = checkCards(d);
  // Each card's tap reaches the server as its summon before the next.
  for (const [k, c] of cards.entries()) {
    win.click(c.rect, `card ${c.name}`);
    await server.waitForEmits("trieuhoirong", k + 1, 5000);
  }
  // Both sides fight: blue fighters from the cards, red ones from the
  // server, a hit fighter of each side with its bar over it.
  const barred = (x, side) => fighters(x, side).some((u) => u.bar && barOver(u));
  d = await win.until("both sides fighting with HP bars",
    (x) => fighters(x, "TeamXanh").length >= 1 && fighters(x, "TeamDo").length >= 1 &&
      barred(x, "TeamXanh") && barred(x, "TeamDo"), 40000);
  win.keep("battle");

  d = await win.until("the fight's end", (x) => shown(x, "GiaoDienPVP(Clone)/menuWin/btnThongKe"), 90000);
  win.keep("battle-end");
  await win.tap(d, "GiaoDienPVP(Clone)/menuWin/btnThongKe");
  const rows = (x, side) => [...objects(x)].filter((o) => o.inView && o.node.name.endsWith(`/${side}`) &&
    o.path.includes(`ScrollView${side}`));
  // The blue fighters' rows (the red defenders come 3.5 s into the fight,
  // before its countdown of 4.4 s switches the statistics on, so the first
  // fight after the start has none of theirs).
  d = await win.until("the statistics", (x) => rows(x, "TeamXanh").length >= 2 &&
    shown(x, "MenuThongKeTranDau(Clone)/Doi/ScrollViewTeamDo"));
  win.keep("battle-stats");
  d = await win.escapeCloses("the statistics closed by Escape", (x) => !shown(x, "MenuThongKeTranDau(Clone)"));

  await win.tap(d, "GiaoDienPVP(Clone)/menuWin/btnQuayVe");
  d = await win.until("the lobby after the fight", full, 20000);
  const after = checkLobby(d);
  for (const [name, r] of before) {
    const a = after.get(name);
    check(a && Math.abs(a[0] - r[0]) <= 2 && Math.abs(a[1] - r[1]) <= 2,
      `after the fight "${name}" stands at ${JSON.stringify(a)}, before at ${JSON.stringify(r)}`);
  }
  win.keep("lobby-after");
  await win.tap(d, "CanvasLoiDai/LoiDai/btnQuayVe");
  await win.until("the island again", (x) => shown(x, "BGDao0/RongDao/r1") && !shown(x, "CanvasLoiDai/LoiDai"));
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
  client.start(60 * 400, ["--screenshot", png, "--log-level", "debug"], display);  // debug: what each press hit
  await client.waitFor(ISLAND, 45000);
  check(!client.lines.some((l) => /running headless/.test(l)), "no window on the virtual display");
  const win = new Window(client, display, png, opts.artifacts);
  await within(240000, "the walk", walk({ server }, win));
  await client.stop();
  const errors = client.errorLines();
  check(errors.length === 0, `the client logged errors:\n${errors.join("\n")}`);
  process.stdout.write(`e2e window: passed (work folder ${work})\n`);
}

module.exports = { Window, objects, find, shown, overlap, inside, centre, checkNoInternalNames, SCREEN };

if (require.main === module) exitWhenDone(main());
