"use strict";
// The rankings beside the boss modes, the same for every account:
// "Main"/"GetBXHDanhVong" {"top", "trang"} answers six fame entries from rank
// "trang" on ("alltop" [{idfb, Name, DanhVong}], best first) with the
// seconds left on the season's countdown ("time"); "LanSu"/"SwichBxhLevel"
// {"trang", "toc"} answers page "trang" (ten a page) of a tribe's level
// ranking ("alltop" [{idobject, idfb, Name, top, level}]), a key outside the
// five tribes gets the refusal as its status; "LanSu"/"GetBXHBossTGTheoToc"
// answers each tribe's damage to the lion-dance boss and last season's
// champion tribe.

const TOCS = ["Sam", "Cay", "Bang", "Lua", "Dat"];
const FAME_PAGE = 6;
const LEVEL_PAGE = 10;
const SEASON_SECONDS = "3725";

// Fourteen players, most fame first.
const FAME = Array.from({ length: 14 }, (_, i) => ({
  idfb: `top-${i + 1}`,
  Name: `Người chơi ${i + 1}`,
  DanhVong: String(5000 - i * 250),
}));

// Twelve members per tribe, highest level first.
function levels(toc) {
  return Array.from({ length: 12 }, (_, i) => ({
    idobject: `${toc}-obj-${i + 1}`,
    idfb: `${toc}-${i + 1}`,
    Name: `Thành viên ${toc} ${i + 1}`,
    top: i + 1,
    level: String(90 - i * 3),
  }));
}

const DAME = { Sam: "120000", Cay: "80000", Bang: "0", Lua: "150000", Dat: "45000" };
const CHAMPION = "Lua";

// A whole page number of at least 1 from a request field, or null.
function page(value) {
  const n = Number(value);
  return Number.isInteger(n) && n >= 1 ? n : null;
}

function fame(data) {
  const from = page(data && data.trang);
  if (from === null) return { status: "1", message: "Trang không hợp lệ" };
  return {
    status: "0", message: "",
    alltop: FAME.slice(from - 1, from - 1 + FAME_PAGE).map((e) => ({ ...e })),
    time: SEASON_SECONDS,
  };
}

function level(data) {
  const toc = data && typeof data.toc === "string" ? data.toc : "";
  if (!TOCS.includes(toc)) return { status: "Không có tộc này", message: "" };
  const n = page(data.trang);
  if (n === null) return { status: "Trang không hợp lệ", message: "" };
  return { status: "0", message: "", alltop: levels(toc).slice((n - 1) * LEVEL_PAGE, n * LEVEL_PAGE) };
}

function boss() {
  return { status: "0", message: "", NameBossLanSu: CHAMPION, TopDameBossTheoToc: { ...DAME } };
}

// The answer of one road request, or null when it is not a ranking's.
function request(name, data) {
  if (name === "Main/GetBXHDanhVong") return fame(data);
  if (name === "LanSu/SwichBxhLevel") return level(data);
  if (name === "LanSu/GetBXHBossTGTheoToc") return boss();
  return null;
}

module.exports = { FAME, DAME, CHAMPION, request };
