#!/usr/bin/env node
"use strict";
// Every request (class/method), emit and plain path the client can send, read
// from the client's own code under game/. The client builds its requests in a
// handful of ways, each matched below:
//
//   j["class"] = "Main"; j["method"] = "GetTime";          (or a k... constant)
//   net::Send(screen, [self,] "Main", "GetTime", ...), net::Request("Main", "GetTime"), net::Emit(screen, "AddSlot", ...)
//   net::Send(screen, [self,] MenuRaKhoi::nameEvent, "M", ...) with the class's static nameEvent = "X"
//   SendRequest("Skill", "XemSkill", ...)                  (class and method literals)
//   Gui("XemBoss", ...)   with Gui(std::string_view method) setting the class
//   SendGetData("LanSu", ...) with SendGetData(cls) setting a fixed method
//   channel->Emit("AddSlot", ...), island::EmitText("QuaDao", text), GuiSuKien(kWho, "DanhDauTruongThuThach"), Emit("BanRong", id)
//   PlainRequest::GameGet("XemSkill"), MainServer("/AllServeRGet"), GameServer() + "Napthe"
//   the earlier event screens' records: loadAction = "GetDataEvent", .action = "GetTopEvent"
//   j["class"] = nameEvent / net::Send(screen, self, nameEvent, "GetDiemDanh", ...): an event
//   screen's own class, listed once per "nameEvent" set on a template under assets/
//
//   node client-names.js [game-dir]    prints {requests, emits, plain} as JSON

const fs = require("node:fs");
const path = require("node:path");

function sources(dir) {
  const out = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, entry.name);
    if (entry.isDirectory()) out.push(...sources(p));
    else if (/\.(cpp|h)$/.test(entry.name)) out.push(p);
  }
  return out.sort();
}

// Comments out, string literals kept (a "//" inside a literal stays).
function stripComments(text) {
  return text.replace(/"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)+'|\/\/[^\n]*|\/\*[\s\S]*?\*\//g,
    (m) => (m.startsWith('"') ? m : m.startsWith("'") ? "' '" : m.replace(/[^\n]/g, " ")));
}

const WORD = "[A-Za-z_][A-Za-z0-9_.]*";
const NAME = "[A-Za-z][A-Za-z0-9_.]*";

// k-constants of a file: constexpr const char* kLop = "BossTheGioi";
function constants(text) {
  const out = new Map();
  const re = new RegExp(`\\b(k[A-Z]\\w*)(?:\\[\\])?\\s*=\\s*"(${NAME})"`, "g");
  for (const m of text.matchAll(re)) out.set(m[1], m[2]);
  return out;
}

// The body of the function whose definition starts at `from` (its first braces).
function bodyAt(text, from) {
  const open = text.indexOf("{", from);
  if (open < 0) return "";
  let depth = 0;
  for (let i = open; i < text.length; i++) {
    if (text[i] === "{") depth++;
    else if (text[i] === "}" && --depth === 0) return text.slice(open, i + 1);
  }
  return text.slice(open);
}

// Top-level comma-separated pieces of an argument or parameter list.
function splitArgs(text) {
  const out = [];
  let depth = 0;
  let cur = "";
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (ch === '"') {
      const end = text.indexOf('"', i + 1);
      const stop = end < 0 ? text.length : end;
      cur += text.slice(i, stop + 1);
      i = stop;
      continue;
    }
    if ("([{<".includes(ch)) depth++;
    if (")]}>".includes(ch)) depth--;
    if (ch === "," && depth === 0) {
      out.push(cur);
      cur = "";
    } else {
      cur += ch;
    }
  }
  if (cur.trim()) out.push(cur);
  return out;
}

// The arguments of the call whose "(" ends just before `from`.
function argsAt(text, from) {
  let depth = 1;
  for (let i = from; i < text.length; i++) {
    if (text[i] === '"') {
      const end = text.indexOf('"', i + 1);
      i = end < 0 ? text.length : end;
      continue;
    }
    if (text[i] === "(") depth++;
    else if (text[i] === ")" && --depth === 0) return splitArgs(text.slice(from, i).replace(/[<>]/g, " "));
  }
  return [];
}

// The names an argument can be: "X", or cond ? "X" : "Y".
function literals(arg) {
  const a = (arg || "").trim();
  const one = a.match(new RegExp(`^"(${NAME})"$`));
  if (one) return [one[1]];
  const two = a.match(new RegExp(`\\?\\s*"(${NAME})"\\s*:\\s*"(${NAME})"$`));
  return two ? [two[1], two[2]] : [];
}

// The server classes of the event screens: every "nameEvent" value set on
// a template under assets/GameData ("{nameEvent}" when there is none, so
// that the requests still show). A screen's own file (named after the
// component type that carries "nameEvent" on its template) sends only its
// own templates' classes; shared files (the event base) send every class.
const eventClassCache = new Map();
function eventTemplates(root) {
  if (eventClassCache.has(root)) return eventClassCache.get(root);
  const all = new Set();
  const byType = new Map(); // component type -> its templates' classes
  const visit = (node) => {
    if (Array.isArray(node)) return node.forEach(visit);
    if (!node || typeof node !== "object") return;
    if (typeof node.type === "string" && node.fields && typeof node.fields.nameEvent === "string" &&
        new RegExp(`^${NAME}$`).test(node.fields.nameEvent)) {
      if (!byType.has(node.type)) byType.set(node.type, new Set());
      byType.get(node.type).add(node.fields.nameEvent);
    }
    Object.values(node).forEach(visit);
  };
  const walk = (dir) => {
    let entries = [];
    try { entries = fs.readdirSync(dir, { withFileTypes: true }); } catch { return; }
    for (const entry of entries) {
      const p = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(p);
      else if (entry.name.endsWith(".json")) {
        const text = fs.readFileSync(p, "utf8");
        for (const m of text.matchAll(new RegExp(`"nameEvent"\\s*:\\s*"(${NAME})"`, "g"))) all.add(m[1]);
        try { visit(JSON.parse(text)); } catch { /* not JSON: its classes still count above */ }
      }
    }
  };
  walk(path.join(root, "assets", "GameData"));
  const out = { all: all.size > 0 ? [...all].sort() : ["{nameEvent}"], byType };
  eventClassCache.set(root, out);
  return out;
}
function eventClasses(root, file) {
  const { all, byType } = eventTemplates(root);
  const type = file && path.basename(file).replace(/\.(cpp|h)$/, "");
  // A class with a fixed server class (its static nameEvent) sends only that.
  const fixed = type && STATIC_CLASSES.get(`${type}::nameEvent`);
  if (fixed) return [fixed];
  const own = type && byType.get(type);
  return own ? [...own].sort() : all;
}

function classValue(token, consts) {
  if (token.startsWith('"')) return token.slice(1, -1);
  return consts.get(token) || STATIC_CLASSES.get(token) || null;
}

// A class's fixed server class: static inline std::string nameEvent = "X";
// in the header of `class C`, read as C::nameEvent.
const STATIC_CLASSES = new Map();
function staticClasses(text) {
  const owner = text.match(/\bclass\s+(\w+)\s*(?::[^{;]*)?\{/);
  const value = text.match(new RegExp(`static\\s+inline\\s+std::string\\s+nameEvent\\s*=\\s*"(${NAME})"`));
  if (owner && value) STATIC_CLASSES.set(`${owner[1]}::nameEvent`, value[1]);
}

function extract(gameDir) {
  const files = sources(gameDir).map((file) => ({ file, text: stripComments(fs.readFileSync(file, "utf8")) }));
  const requests = new Set();
  const emits = new Set();
  const plain = new Set();
  const classes = new Set();
  // Wrappers: name -> class (takes the method) or name -> method (takes the class).
  const exported = new Map(); // header path -> its wrappers
  const perFile = new Map();

  const root = path.dirname(gameDir);
  const byPath = new Map(files.map((f) => [f.file, f]));
  for (const f of files) f.ownConsts = constants(f.text);
  for (const f of files) staticClasses(f.text);
  for (const f of files) {
    // a file sees the constants of the game headers it includes
    f.consts = new Map();
    f.includes = [...f.text.matchAll(/#include\s+"(game\/[^"]+)"/g)].map((m) => path.join(root, m[1]));
    for (const file of f.includes) {
      const inc = byPath.get(file);
      if (inc) for (const [k, v] of inc.ownConsts) f.consts.set(k, v);
    }
    for (const [k, v] of f.ownConsts) f.consts.set(k, v);
    for (const v of f.consts.values()) if (/^[A-Z]/.test(v)) classes.add(v);
    for (const m of f.text.matchAll(new RegExp(`\\["class"\\]\\s*=\\s*"(${NAME})"`, "g"))) classes.add(m[1]);
  }
  // A wrapper: a function with a text parameter that becomes the request's
  // method (its class fixed in the body) or its class (the method fixed).
  for (const f of files) {
    const methodWrappers = new Map();
    const classWrappers = new Map();
    const emitWrappers = new Map();
    const def = new RegExp(`(?:(\\w+)::)?\\b(${WORD})\\s*\\(((?:[^()]|\\([^()]*\\))*)\\)\\s*(?:const\\s*)?\\{`, "g");
    for (const m of f.text.matchAll(def)) {
      const body = bodyAt(f.text, m.index + m[0].length - 1);
      const params = splitArgs(m[3]);
      params.forEach((param, index) => {
        const name = (param.match(/(\w+)\s*(?:=.*)?$/) || [])[1];
        if (!name || !/std::string|char\s*\*/.test(param)) return;
        if (new RegExp(`\\b(?:Emit|EmitText|EmitOn)\\s*\\(\\s*(?:std::string\\()?${name}\\b|\\bGuiSuKien\\s*\\([^,()]+,\\s*${name}\\b|\\bnet::Emit\\s*\\([^,()]+,\\s*${name}\\b`).test(body)) {
          emitWrappers.set(m[2], { index, value: null });
        }
      });
      const sends = /\["method"\]|\bSend\w*\s*\(/.test(body);
      if (sends) params.forEach((param, index) => {
        const name = (param.match(/(\w+)\s*(?:=.*)?$/) || [])[1];
        if (!name || !/std::string|char\s*\*/.test(param)) return;
        const asMethod = new RegExp(`\\["method"\\]\\s*=\\s*${name}\\b`).test(body) ||
          new RegExp(`\\(\\s*("${NAME}"|k\\w+)\\s*,\\s*${name}\\b`).test(body);
        const cls = body.match(new RegExp(`\\["class"\\]\\s*=\\s*("${NAME}"|k\\w+)`)) ||
          body.match(new RegExp(`\\(\\s*("${NAME}"|k\\w+)\\s*,\\s*${name}\\b`));
        const c = cls && classValue(cls[1], f.consts);
        if (asMethod && c) methodWrappers.set(m[2], { index, value: c });
        const fixed = body.match(new RegExp(`\\["method"\\]\\s*=\\s*"(${NAME})"`));
        if (fixed && new RegExp(`\\["class"\\]\\s*=\\s*${name}\\b`).test(body)) classWrappers.set(m[2], { index, value: fixed[1] });
      });
      // A header's wrappers, and the member functions and declared functions
      // of X.cpp, are seen by the files that include the header (X.h, or the
      // class's own header).
      const headers = f.file.endsWith(".h") ? [f.file] : [];
      const own = byPath.get(f.file.replace(/\.cpp$/, ".h"));
      if (m[1] || (own && new RegExp(`\\b${m[2]}\\s*\\(`).test(own.text))) headers.push(f.file.replace(/\.cpp$/, ".h"));
      if (m[1]) headers.push(path.join(path.dirname(f.file), `${m[1]}.h`));
      for (const header of headers) {
        if (!exported.has(header)) exported.set(header, { methodWrappers: new Map(), classWrappers: new Map(), emitWrappers: new Map() });
        const out = exported.get(header);
        if (methodWrappers.has(m[2])) out.methodWrappers.set(m[2], methodWrappers.get(m[2]));
        if (classWrappers.has(m[2])) out.classWrappers.set(m[2], classWrappers.get(m[2]));
        if (emitWrappers.has(m[2])) out.emitWrappers.set(m[2], emitWrappers.get(m[2]));
      }
    }
    perFile.set(f.file, { methodWrappers, classWrappers, emitWrappers });
  }

  for (const f of files) {
    const { text, consts } = f;
    const methodWrappers = new Map();
    const classWrappers = new Map();
    const emitWrappers = new Map();
    for (const header of [...f.includes, f.file, f.file.replace(/\.cpp$/, ".h")]) {
      const seen = exported.get(header);
      if (!seen) continue;
      for (const [k, v] of seen.methodWrappers) methodWrappers.set(k, v);
      for (const [k, v] of seen.classWrappers) classWrappers.set(k, v);
      for (const [k, v] of seen.emitWrappers) emitWrappers.set(k, v);
    }
    const own = perFile.get(f.file);
    for (const [k, v] of own.methodWrappers) methodWrappers.set(k, v);
    for (const [k, v] of own.classWrappers) classWrappers.set(k, v);
    for (const [k, v] of own.emitWrappers) emitWrappers.set(k, v);
    // j["class"] = X; ... j["method"] = "M"; (the next method assignment)
    const assign = new RegExp(`\\["class"\\]\\s*=\\s*("${NAME}"|k\\w+)\\s*;([\\s\\S]{0,400}?)\\["method"\\]\\s*=\\s*"(${NAME})"`, "g");
    for (const m of text.matchAll(assign)) {
      const c = classValue(m[1], consts);
      if (c) requests.add(`${c}/${m[3]}`);
    }
    // j["class"] = nameEvent (an event screen's own class, set on its
    // template); ... j["method"] = "M" or cond ? "M" : "N"; once per class
    // the templates under assets/ give their screens.
    const onEvent = new RegExp(`\\["class"\\]\\s*=\\s*(?:\\w+(?:->|\\.))?nameEvent\\s*;([\\s\\S]{0,400}?)\\["method"\\]\\s*=\\s*([^;]+);`, "g");
    for (const m of text.matchAll(onEvent)) {
      for (const method of literals(m[2])) for (const c of eventClasses(root, f.file)) requests.add(`${c}/${method}`);
    }
    // net::Send("Screen", self, nameEvent, "M" or cond ? "M" : "N", ...)
    for (const m of text.matchAll(/\bSend\s*\(/g)) {
      const args = argsAt(text, m.index + m[0].length);
      if (args.length < 4 || !/^(?:[\w&*]+(?:-\s*|\.))?nameEvent$/.test(args[2].trim())) continue;  // "->" reads as "- "
      for (const method of literals(args[3])) for (const c of eventClasses(root, f.file)) requests.add(`${c}/${method}`);
    }
    // any call f("Class" or kConst, "Method" or cond ? "Method" : "Other"
    const pair = new RegExp(`(\\w*)\\s*\\(\\s*("${NAME}"|k\\w+)\\s*,`, "g");
    for (const m of text.matchAll(pair)) {
      if (/Emit|GuiSuKien/.test(m[1]) || text.slice(Math.max(0, m.index - 5), m.index) === "net::") continue;
      // an event screen's registration names its nameEvent and menu, no request
      if (/\bRegisterEvent\w*\s*(?:<[^<>()]*>)?\s*$/.test(text.slice(Math.max(0, m.index - 80), m.index + m[1].length))) continue;
      const c = classValue(m[2], consts);
      if (!c || !classes.has(c)) continue;
      const from = m.index + m[0].indexOf("(") + 1;
      for (const method of literals(argsAt(text, from)[1])) requests.add(`${c}/${method}`);
    }
    const calls = (wrappers, add) => {
      for (const [w, { index, value }] of wrappers) {
        for (const m of text.matchAll(new RegExp(`(?<![\\w.>]|net::)${w}\\s*\\(`, "g"))) {
          for (const lit of literals(argsAt(text, m.index + m[0].length)[index])) add(value, lit);
        }
      }
    };
    calls(methodWrappers, (c, method) => requests.add(`${c}/${method}`));
    calls(classWrappers, (method, c) => requests.add(`${c}/${method}`));
    calls(emitWrappers, (_, event) => emits.add(event));
    // Emits: Emit("X"...), EmitOn("X"), EmitText("X", text), GuiSuKien(who, "X")
    for (const m of text.matchAll(new RegExp(`(?<!net::)\\b(?:Emit|EmitOn|EmitText)\\s*\\(\\s*"(${NAME})"`, "g"))) emits.add(m[1]);
    // net::Send(screen, [self,] cls, method, ...), net::Request(cls, method, ...), net::Emit(screen, ev, ...)
    for (const m of text.matchAll(/\bnet::(Send|Request|Emit)\s*\(/g)) {
      const args = argsAt(text, m.index + m[0].length).map((a) => a.trim());
      if (m[1] === "Emit") {
        for (const ev of literals(args[1])) emits.add(ev);
        continue;
      }
      let at = m[1] === "Request" ? 0 : 1;
      if (m[1] === "Send" && args[at] !== undefined && !/^"|^k[A-Z]|::nameEvent$/.test(args[at])) at++;  // the typed form
      const c = classValue(args[at] || "", consts);
      if (c) for (const method of literals(args[at + 1])) requests.add(`${c}/${method}`);
    }
    for (const m of text.matchAll(new RegExp(`\\bGuiSuKien\\s*\\(\\s*[^,()]+,\\s*"(${NAME})"`, "g"))) emits.add(m[1]);
    // Plain paths
    for (const m of text.matchAll(new RegExp(`\\bMainServer\\s*\\(\\s*"/(${NAME})`, "g"))) plain.add(m[1]);
    for (const m of text.matchAll(new RegExp(`\\bGameServer\\s*\\(\\s*\\)\\s*\\+\\s*"/?(${NAME})`, "g"))) plain.add(m[1]);
    for (const m of text.matchAll(new RegExp(`\\bGameGet\\s*\\(\\s*"(${NAME})"`, "g"))) plain.add(m[1]);
    // the earlier event screens' records name their actions: loadAction = "GetDataEvent", .claimAction = "..."
    for (const m of text.matchAll(new RegExp(`\\b(?:[A-Za-z]*A|a)ction\\s*=\\s*"(${NAME})"`, "g"))) plain.add(m[1]);
    for (const m of text.matchAll(new RegExp(`\\+\\s*"/(${NAME})"`, "g"))) {
      if (/NameServer\s*\+\s*"\/$/.test(text.slice(Math.max(0, m.index - 20), m.index + 3))) plain.add(m[1]);
    }
  }
  const sorted = (s) => [...s].sort();
  return { requests: sorted(requests), emits: sorted(emits), plain: sorted(plain) };
}

module.exports = { extract };

if (require.main === module) {
  const dir = process.argv[2] || path.join(__dirname, "..", "..", "game");
  process.stdout.write(`${JSON.stringify(extract(dir), null, 1)}\n`);
}
