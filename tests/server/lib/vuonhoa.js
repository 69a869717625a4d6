"use strict";
// The April flower-garden event (class "EventVuonHoaThangTu") per account in
// memory: the garden level and exp, shovels and lanterns, and the planted
// plots of the two gardens (a second-garden plot also has its beetle and its
// lantern). The check-in of the class stays with events.js; this area
// answers, after it:
//   EventVuonHoaThangTu/GetData: {status "0", message, infomotuyet, event:
//     {expvuonhoa, maxexpvuonhoa, levelvuonhoa, soxeng, longden, ngayexp,
//     luotmohoa, allvuonhoa}}; a garden lists its plots 0..k-1 in order.
//   EventVuonHoaThangTu/ThuHoach {vitri, vuonhoa}: a beetle on the plot is
//     caught first ("BatBo", "truexp" the exp it took); ready exp is
//     harvested ("exp": the garden's exp, next level's exp and level; a lit
//     lantern goes out); a ready prize is taken ("Item"); else a refusal.
//   EventVuonHoaThangTu/XemGiaTrongCay {vitri, vuonhoa}: the planting offer
//     ("qua" the two flowers, "duocnhan" "true" while a shovel is left).
//   EventVuonHoaThangTu/TrongCay {quachon, vuonhoa}: plants flower quachon on
//     the garden's next free plot for one shovel ("vitri", "namehoa",
//     "soxeng"; second garden also "namebo", "bocanhcam", "txttime",
//     "longden").
//   EventVuonHoaThangTu/ThapLongDen {vitri}: lights the lantern of plot
//     vitri of the second garden for one lantern ("longden" left).
// The board, fertiliser, ranking, diary, crafting, shops, quests and the
// duel emit are lib/vuonhoa-side.js's, on the same state.
// The scenario's `vuonHoa` replaces the defaults below.

const { text, kept } = require("./util");
const side = require("./vuonhoa-side");

const CLASS = "EventVuonHoaThangTu";
const METHODS = ["GetData", "ThuHoach", "XemGiaTrongCay", "TrongCay", "ThapLongDen"];
const PLOTS = 42; // plots per garden on the screen's map
const SECOND_GARDEN_LEVEL = 5;
const FLOWERS = ["HoaTrang", "HoaVang"];

function plot(name, exp, prize = "") {
  return { name, exp, qua: { nameitem: prize } };
}

function secondPlot(name, exp, { beetle = false, lit = false, truexp = "" } = {}) {
  return { ...plot(name, exp), namebo: beetle ? "BoCanhCamXanh" : "", bocanhcam: beetle,
    txttime: beetle ? "05:00" : "", longden: lit, truexp };
}

const DEFAULTS = {
  level: 5,
  exp: 40,
  soxeng: 5,
  longden: 3,
  ngayexp: "Exp hôm nay: 40/500",
  luotmohoa: 1,
  gardens: [
    [plot("HoaTrang", "30"), plot("HoaVang", "0", "PhanBon"), plot("HoaChum", "-1")],
    [secondPlot("HoaTrang", "20", { beetle: true, lit: true, truexp: "10" }), secondPlot("HoaVang", "-1")],
  ],
};

// The exp of the next level.
function maxExp(level) {
  return 100 * level;
}

// A plot index "0".."41" as sent, else -1.
function index(v, below) {
  const t = text(v);
  const n = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
  return n >= 0 && n < below ? n : -1;
}

class VuonHoa {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account) {
    return kept(this.states, account, () => structuredClone({ ...DEFAULTS, ...(this.data().vuonHoa || {}) }));
  }

  // An answer when `name` is one of this event's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    const d = data && typeof data === "object" ? data : {};
    // Another event hosting the crafting panel keeps its own state.
    if (cls !== CLASS && /^Event/.test(cls) && side.PANEL_METHODS.includes(method)) {
      return side.request(this.state(`${cls}:${account}`), account, method, d);
    }
    if (cls !== CLASS) return null;
    if (side.METHODS.includes(method)) return side.request(this.state(account), account, method, d);
    if (!METHODS.includes(method)) return null;
    const s = this.state(account);
    switch (method) {
      case "GetData": {
        const { infomotuyet, ...board } = side.load(s);
        return { status: "0", message: "", infomotuyet, event: {
          expvuonhoa: String(s.exp), maxexpvuonhoa: String(maxExp(s.level)), levelvuonhoa: String(s.level),
          soxeng: String(s.soxeng), longden: String(s.longden), ngayexp: s.ngayexp, luotmohoa: String(s.luotmohoa),
          allvuonhoa: structuredClone(s.gardens), ...board,
        } };
      }
      case "ThuHoach": return this.harvest(s, d);
      case "XemGiaTrongCay": {
        if (index(d.vuonhoa, s.gardens.length) < 0 || index(d.vitri, PLOTS) < 0) {
          return { status: "Ô đất không hợp lệ" };
        }
        return { status: "ok", thongtin: "Chọn hoa để trồng (1 xẻng)", duocnhan: s.soxeng > 0 ? "true" : "false",
          qua: FLOWERS.map((f) => ({ loaiitem: "ItemEvent", nameitem: f, soluong: "x1" })) };
      }
      case "TrongCay": return this.plant(s, d);
      default: return this.light(s, d); // ThapLongDen
    }
  }

  // The pushes answering an emit of this event, or null when it is not one
  // (setUp: the battle's line-up for the peacock duel).
  answer(account, event, arg, setUp) {
    return side.emit(this.state(account), event, arg, setUp);
  }

  harvest(s, d) {
    const g = index(d.vuonhoa, s.gardens.length);
    const p = g < 0 ? null : s.gardens[g][index(d.vitri, s.gardens[g].length)];
    if (!p) return { status: "Ô đất chưa trồng hoa" };
    if (p.bocanhcam) {
      p.bocanhcam = false;
      p.namebo = "";
      p.txttime = "";
      const took = p.exp !== "-1" && p.exp !== "0" ? (p.truexp || "0") : "0";
      if (took === "0") p.truexp = "";
      return { status: "BatBo", thongbao: "Bắt được bọ cánh cam!", truexp: took };
    }
    if (p.exp !== "-1" && p.exp !== "0") {
      const gained = Math.max(0, Number(p.exp) - Number(p.truexp || 0));
      s.exp += gained;
      while (s.exp >= maxExp(s.level)) {
        s.exp -= maxExp(s.level);
        s.level += 1;
      }
      p.exp = "-1";
      if (g >= 1) {
        p.truexp = "";
        p.longden = false;
      }
      return { status: "exp", thongbao: `Thu hoạch được ${gained} exp`, exp: String(s.exp),
        maxexp: String(maxExp(s.level)), levelvuonhoa: String(s.level) };
    }
    if (p.exp === "0" && p.qua.nameitem) {
      const prize = p.qua.nameitem;
      p.exp = "-1";
      p.qua.nameitem = "";
      return { status: "Item", thongbao: `Nhận được 1 ${prize}` };
    }
    return { status: "Hoa chưa đến lúc thu hoạch" };
  }

  plant(s, d) {
    const g = index(d.vuonhoa, s.gardens.length);
    const choice = index(d.quachon, FLOWERS.length);
    if (g < 0 || choice < 0) return { status: "Lựa chọn không hợp lệ" };
    if (g >= 1 && s.level < SECOND_GARDEN_LEVEL) return { status: "Vườn hoa chưa mở" };
    if (s.soxeng < 1) return { status: "Không đủ xẻng" };
    const plots = s.gardens[g];
    if (plots.length >= PLOTS) return { status: "Vườn hoa đã trồng kín" };
    s.soxeng -= 1;
    const namehoa = FLOWERS[choice];
    const planted = g >= 1 ? secondPlot(namehoa, "-1") : plot(namehoa, "-1");
    plots.push(planted);
    const answer = { status: "ok", vitri: String(plots.length - 1), namehoa, soxeng: String(s.soxeng) };
    if (g >= 1) {
      Object.assign(answer, { namebo: planted.namebo, bocanhcam: planted.bocanhcam, txttime: planted.txttime,
        longden: planted.longden });
    }
    return answer;
  }

  light(s, d) {
    const plots = s.gardens[1] || [];
    const p = plots[index(d.vitri, plots.length)];
    if (!p) return { status: "Ô đất chưa trồng hoa" };
    if (p.longden) return { status: "Lồng đèn đã sáng" };
    if (s.longden < 1) return { status: "Không đủ lồng đèn" };
    s.longden -= 1;
    p.longden = true;
    return { status: "0", longden: String(s.longden) };
  }
}

module.exports = { VuonHoa, CLASS };
