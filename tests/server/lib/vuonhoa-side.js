"use strict";
// The flower garden's side features, on the garden's per-account state
// (lib/vuonhoa.js): the snow-tile board, fertiliser, the ranking, the diary,
// lantern crafting and its materials, the shovel shop, the quests and the
// daily peacock duel (class "EventVuonHoaThangTu").
//   MoOHoa {hangtuyet, otuyet}: opens a covered tile (a free opening, else
//     `tilePrice` diamonds): one seedling; the stage prize shows once
//     `revealAfter` tiles of the stage are open ({status "ok", infomotuyet,
//     luotmohoa, QuaAi}).
//   QuaAi: with the stage prize shown, pays it and deals the next stage's
//     board ({status "ok", aihoa, allOhoa}).
//   GetPhanBon, SuDungPhanBon {sophanbon}: fertiliser owned and the bonus
//     exp percent (at most 300); using spends it ("ok").
//   XemBXH {trang}: ten rows a page of the garden ranking ("alltop").
//   GetNhiemVu: the garden's quests. GetNhatKi: the diary ("nhatki").
//   GetDataGDCheTaoLongDen, CheTaoLongDen {chetao}: the two lantern recipes
//     and their materials; crafting spends them (a plant lantern is one more
//     lantern, "longden").
//   XemGiaMuaItemCheTao, MuaItemCheTao {soluong, nameitem}: materials.
//   The crafting panel asks with its host's class: these three are answered
//   for any event class (the host's own crafting state, PANEL_METHODS).
//   XemGiaMuaXeng, MuaXeng {soluong}: shovels ("soxeng" the new count).
// Emit "soloKhongTuoc": "danh+" asks today's duel (once a day): "VienChinh"
//   {"solokhongtuoc": {status "0", doihinh, skill, time}} with the battle's
//   line-up, then the peacock as a red spawn ("dotrieuhoi") after the 3-2-1
//   count; a second ask the same day {"solokhongtuoc": {status "1", message}}.
//   "ketqua+N" reports the running duel's damage N (kept as `duelDamage`;
//   one result a duel, a number 0 or more).
// The scenario's `vuonHoa.sideOverrides` replaces the defaults below.

const { text } = require("./util");

const METHODS = ["MoOHoa", "QuaAi", "GetPhanBon", "SuDungPhanBon", "XemBXH", "GetNhatKi", "GetDataGDCheTaoLongDen",
  "CheTaoLongDen", "XemGiaMuaXeng", "MuaXeng", "XemGiaMuaItemCheTao", "MuaItemCheTao", "GetNhiemVu"];
const PANEL_METHODS = ["CheTaoLongDen", "XemGiaMuaItemCheTao", "MuaItemCheTao"];
const ROWS = 4, TILES = 5; // the screen's board
const MAX_BONUS = 300;
const PAGE = 10;
const RECIPES = {
  trangtrilongden: { giay: 2, daythep: 1, nen: 1 },
  denchocaytrong: { giay: 1, daythep: 1, nen: 1, HoaTuyet: 1 },
};
const MATERIAL_PRICE = { giay: 2, daythep: 3, nen: 3, HoaTuyet: 5 }; // diamonds each
const SHOVEL_PRICE = 10;

const SIDE_DEFAULTS = {
  aihoa: 1,
  mamcay: 1,
  kimcuong: 200,
  tilePrice: 20,
  revealAfter: 2,
  stagePrizes: [
    { name: "soxeng", loaiitem: "ItemEvent", soluong: "3", sao: "" },
    { name: "sophanbon", loaiitem: "ItemEvent", soluong: "5", sao: "" },
  ],
  sophanbon: 4,
  bonus: 0,
  materials: { giay: 5, daythep: 3, nen: 2, HoaTuyet: 0 },
  solongdenchetao: 0,
  others: [
    { Name: "Hoa Hồng", idfb: "hoahong", idobject: "khung1", levelvuonhoa: 9, expvuonhoa: 820 },
    { Name: "Cúc Vàng", idfb: "cucvang", idobject: "khung2", levelvuonhoa: 7, expvuonhoa: 300 },
  ],
  diary: [
    [[{ SoHoaDaTrong: 3, SoPhanBonDaDung: 2, SoQuaNhanDuoc: 1, TongExpDaThuHoach: 60 },
      { SoHoaDaTrong: 1, SoPhanBonDaDung: 0, SoQuaNhanDuoc: 2, TongExpDaThuHoach: 20 }]],
    [[{ SoHoaDaTrong: 2, SoPhanBonDaDung: 1, SoQuaNhanDuoc: 0, TongExpDaThuHoach: 40 }]],
  ],
  tasks: [
    { namenhiemvu: "Trồng 5 cây hoa", dalam: 3, maxnhiemvu: 5, qua: { name: "soxeng", soluong: "2" } },
    { namenhiemvu: "Mở 3 ô tuyết", dalam: 3, maxnhiemvu: 3, qua: { name: "sophanbon", soluong: "1" } },
  ],
  dueledToday: false,
  duelOn: false,
  duelDamage: null,
};

// The peacock of the duel: a red fighter that outlasts the demo's line-up.
const PEACOCK = {
  id: "khongtuoc", nameobject: "RongKhongTuoc", namerong: "Khổng Tước", sao: 10,
  chiso: { hp: 30000, sucdanh: 150, hutmau: 0, netranh: 0, tilechimang: 0, giapso: 0, giapphantram: 0, xuyengiap: 0 },
  chisoget: { tocchay: "1", tamdanhxa: "3" },
};
const PEACOCK_AFTER_MS = 5000; // after the set-up's 3-2-1 count
const DUEL_REFUSED = "Hôm nay bạn đã thách đấu Khổng Tước rồi!";

function board(opened = []) {
  const rows = [];
  for (let r = 0; r < ROWS; r++) rows.push(Array.from({ length: TILES }, () => "chuamo"));
  for (const [r, c] of opened) rows[r][c] = "damo";
  return rows;
}

// A whole number 1-32767 as sent, else null.
function quantity(v) {
  const t = text(v);
  const n = /^[0-9]{1,5}$/.test(t) ? Number(t) : 0;
  return n >= 1 && n <= 32767 ? n : null;
}

function index(v, below) {
  const t = text(v);
  const n = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
  return n >= 0 && n < below ? n : -1;
}

function haveNeed(have, need) {
  return `<color=${have < need ? "#ff0000ff" : "#00ff00ff"}>${have}/${need}</color>`;
}

// The side state of one account's garden state `s`, made once.
function side(s) {
  if (!s.side) {
    s.side = structuredClone({ ...SIDE_DEFAULTS, ...(s.sideOverrides || {}) });
    if (!s.side.board) s.side.board = board([[0, 0]]);
    s.side.openedInStage = s.side.board.flat().filter((t) => t === "damo").length;
    s.side.prizeShown = false;
  }
  return s.side;
}

function stagePrize(g) {
  const p = g.stagePrizes[(g.aihoa - 1) % g.stagePrizes.length];
  return g.prizeShown ? { ...p } : { name: "", loaiitem: "", soluong: "", sao: "" };
}

function info(g) {
  return `Mở ô tuyết để nhận mầm cây. Ải ${g.aihoa}: đã mở ${g.openedInStage} ô`;
}

function crafting(s, g) {
  const yeucau = {};
  for (const [name, need] of Object.entries(RECIPES)) {
    const row = { ok: Object.entries(need).every(([m, n]) => (g.materials[m] || 0) >= n) };
    for (const [m, n] of Object.entries(need)) row[m] = haveNeed(g.materials[m] || 0, n);
    yeucau[name] = row;
  }
  return { status: "0", message: "", yeucau, solongdenchetao: String(g.solongdenchetao) };
}

// The load answer's board part.
function load(s) {
  const g = side(s);
  return { allOhoa: structuredClone(g.board), QuaAi: stagePrize(g), duocquaai: g.prizeShown, aihoa: String(g.aihoa),
    mamcay: String(g.mamcay), infomotuyet: info(g) };
}

function request(s, account, method, d) {
  if (!METHODS.includes(method)) return null;
  const g = side(s);
  switch (method) {
    case "MoOHoa": {
      const r = index(d.hangtuyet, ROWS), c = index(d.otuyet, TILES);
      if (r < 0 || c < 0) return { status: "Ô tuyết không hợp lệ" };
      if (g.board[r][c] !== "chuamo") return { status: "Ô tuyết đã được mở" };
      if (s.luotmohoa > 0) s.luotmohoa -= 1;
      else if (g.kimcuong >= g.tilePrice) g.kimcuong -= g.tilePrice;
      else return { status: "Không đủ Kim Cương" };
      g.board[r][c] = "damo";
      g.mamcay += 1;
      g.openedInStage += 1;
      if (g.openedInStage >= g.revealAfter) g.prizeShown = true;
      return { status: "ok", infomotuyet: info(g), luotmohoa: String(s.luotmohoa), QuaAi: stagePrize(g) };
    }
    case "QuaAi": {
      if (!g.prizeShown) return { status: "Chưa tìm thấy quà ải" };
      const prize = stagePrize(g);
      if (prize.name === "soxeng") s.soxeng += Number(prize.soluong);
      if (prize.name === "sophanbon") g.sophanbon += Number(prize.soluong);
      g.aihoa += 1;
      g.board = board();
      g.openedInStage = 0;
      g.prizeShown = false;
      return { status: "ok", aihoa: String(g.aihoa), allOhoa: structuredClone(g.board) };
    }
    case "GetPhanBon":
      return { status: "ok", sophanbon: String(g.sophanbon), kinhnghiemphanbon: String(g.bonus) };
    case "SuDungPhanBon": {
      const n = quantity(d.sophanbon);
      if (n === null) return { status: "Số phân bón không hợp lệ" };
      if (n > g.sophanbon) return { status: "Không đủ phân bón" };
      if (g.bonus + n > MAX_BONUS) return { status: `Bonus exp tối đa ${MAX_BONUS}%` };
      g.sophanbon -= n;
      g.bonus += n;
      return { status: "ok" };
    }
    case "XemBXH": {
      const page = quantity(d.trang);
      if (page === null) return { status: "Trang không hợp lệ" };
      const me = { Name: account, idfb: account, idobject: "khung0", levelvuonhoa: s.level, expvuonhoa: s.exp };
      const all = [...g.others, me].sort((a, b) => b.levelvuonhoa - a.levelvuonhoa || b.expvuonhoa - a.expvuonhoa);
      const alltop = all.slice((page - 1) * PAGE, page * PAGE).map((e, i) => ({ top: String((page - 1) * PAGE + i + 1),
        idfb: e.idfb, idobject: e.idobject, Name: e.Name, levelvuonhoa: String(e.levelvuonhoa),
        expvuonhoa: String(e.expvuonhoa) }));
      return { status: "0", message: "", alltop };
    }
    case "GetNhatKi": {
      const nhatki = {};
      let total = 0;
      g.diary.forEach((day, i) => {
        nhatki[`Ngay${i + 1}`] = day.map((batch) => batch.map((e) => {
          total += e.TongExpDaThuHoach;
          return Object.fromEntries(Object.entries(e).map(([k, v]) => [k, String(v)]));
        }));
      });
      nhatki.tongexpdathuhoach = String(total);
      return { status: "0", message: "", nhatki };
    }
    case "GetNhiemVu":
      return { status: "0", message: "", allNhiemvu: g.tasks.map((t) => ({ ...t, dalam: String(t.dalam),
        maxnhiemvu: String(t.maxnhiemvu) })) };
    case "GetDataGDCheTaoLongDen":
      return crafting(s, g);
    case "CheTaoLongDen": {
      const need = Object.prototype.hasOwnProperty.call(RECIPES, text(d.chetao)) ? RECIPES[text(d.chetao)] : null;
      if (!need) return { status: "Công thức không hợp lệ" };
      if (!Object.entries(need).every(([m, n]) => (g.materials[m] || 0) >= n)) return { status: "Không đủ nguyên liệu" };
      for (const [m, n] of Object.entries(need)) g.materials[m] -= n;
      let made;
      if (text(d.chetao) === "trangtrilongden") {
        g.solongdenchetao += 1;
        made = "Chế tạo thành công 1 Lồng đèn trang trí";
      } else {
        s.longden += 1;
        made = "Chế tạo thành công 1 Đèn cho cây trồng";
      }
      return { ...crafting(s, g), info: made, longden: String(s.longden) };
    }
    case "XemGiaMuaItemCheTao":
    case "MuaItemCheTao": {
      const n = quantity(d.soluong);
      const item = text(d.nameitem);
      if (n === null) return { status: "2", message: "Số lượng không hợp lệ" };
      if (!Object.prototype.hasOwnProperty.call(MATERIAL_PRICE, item)) return { status: "2", message: "Vật phẩm này không bán" };
      const gia = n * MATERIAL_PRICE[item];
      if (method === "XemGiaMuaItemCheTao") return { status: "0", message: "", gia: `${gia} kim cương` };
      if (g.kimcuong < gia) return { status: "2", message: "Không đủ Kim Cương" };
      g.kimcuong -= gia;
      g.materials[item] = (g.materials[item] || 0) + n;
      return crafting(s, g);
    }
    default: { // XemGiaMuaXeng, MuaXeng
      const n = quantity(d.soluong);
      if (n === null) return { status: "2", message: "Số lượng không hợp lệ" };
      const gia = n * SHOVEL_PRICE;
      if (method === "XemGiaMuaXeng") return { status: "0", message: "", gia: `${gia} kim cương` };
      if (g.kimcuong < gia) return { status: "2", message: "Không đủ Kim Cương" };
      g.kimcuong -= gia;
      s.soxeng += n;
      return { status: "0", message: "", soxeng: String(s.soxeng) };
    }
  }
}

// The pushes answering the emit "soloKhongTuoc" on the garden state `s`,
// with the battle's set-up `setUp` ({doihinh, skill, time}); any other
// event: null.
function emit(s, event, arg, setUp = {}) {
  if (event !== "soloKhongTuoc") return null;
  const g = side(s);
  const word = text(arg);
  if (word === "danh+") {
    if (g.dueledToday) return [{ event: "VienChinh", data: { solokhongtuoc: { status: "1", message: DUEL_REFUSED } } }];
    g.dueledToday = true;
    g.duelOn = true;
    const duel = { status: "0", doihinh: structuredClone(setUp.doihinh || []), skill: structuredClone(setUp.skill || []),
      time: setUp.time === undefined ? 3 : setUp.time };
    return [{ event: "VienChinh", data: { solokhongtuoc: duel } },
      { event: "VienChinh", delayMs: PEACOCK_AFTER_MS, data: { dotrieuhoi: structuredClone(PEACOCK) } }];
  }
  const dame = word.startsWith("ketqua+") && word.length > 7 ? Number(word.slice(7)) : NaN;
  if (g.duelOn && Number.isFinite(dame) && dame >= 0) {
    g.duelOn = false;
    g.duelDamage = dame;
  }
  return [];
}

module.exports = { METHODS, PANEL_METHODS, request, emit, load, PEACOCK, DUEL_REFUSED };
