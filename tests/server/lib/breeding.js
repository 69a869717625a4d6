"use strict";
// Breeding state per account, in memory: the dragons that may be parents,
// the bag counts of the breeding item and of Huyền Tinh, and the last
// newborn. Answers the emits "GetItemRong", "LaiRong" and "chucphuc" with
// their pushes and the request road's "Main"/"xemRonglai". The outcome is
// fixed so that tests can predict it: the newborn is of the first parent's
// kind, with one star more than the better parent (at most MAX_STARS), and
// a blessing adds one star once. Ids hold no "-": "LaiRong" joins the two
// parents' ids with one.

const MAX_STARS = 15;  // the breeding screen keeps one star more than this
const ITEM = "TinhThach";
const PRICE = 2;        // breeding items for one breeding
const BLESS_PRICE = 5;  // Huyền Tinh for one blessing

const PARENTS = [
  { id: "laiA", nameobject: "RongLua", nameitem: "RongLua-Hiem", he: "Lua", gen: "A", sao: 5, tienhoa: 1 },
  { id: "laiB", nameobject: "RongDat", nameitem: "RongDat-CucHiem", he: "Dat", gen: "", sao: 7, tienhoa: 1 },
  { id: "laiC", nameobject: "RongGio", nameitem: "RongGio-Hiem", he: "Gio", gen: "B", sao: 3, tienhoa: 1 },
];

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

function notice(tb) {
  return { event: "Thongbao", data: { tb, a: true, btok: true } };
}

function stats(sao) {
  return [
    { phantramvang: { cong: String(sao) } },
    { giamthoigian: { cong: 2 * sao } },
    { satthuong: { cong: 10 * sao } },
  ];
}

class Breeding {
  constructor(options = {}) {
    this.startItems = options.startItems ?? 6;
    this.startHuyenTinh = options.startHuyenTinh ?? 10;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      this.states.set(account, {
        parents: PARENTS.map((p) => ({ ...p })),
        items: this.startItems,
        huyenTinh: this.startHuyenTinh,
        born: 0,
        newborn: null,  // {id, namerong, sao, blessed}
      });
    }
    return this.states.get(account);
  }

  // The request road's "Main"/"xemRonglai" with its data {herong}: the
  // offspring of the pair named in the breeding key
  // "he-gen+he-gen+sao+sao+kind+kind" and the cost.
  preview(account, data) {
    const s = this.state(account);
    const key = text(data && typeof data === "object" ? data.herong : "");
    const parts = key.split("+");
    if (parts.length !== 6 || !parts[4] || !parts[5]) {
      return { status: "1", message: "Cặp rồng không hợp lệ" };
    }
    const kinds = [parts[4], parts[5]];
    if (!kinds.every((k) => s.parents.some((p) => p.nameobject === k))) {
      return { status: "1", message: "Cặp rồng không hợp lệ" };
    }
    return {
      status: "0",
      message: "",
      data: { ronglai: [kinds[0] + "-Hiem", "null", kinds[1] + "-CucHiem"], canitem: { gia: PRICE, nameitemcan: ITEM } },
    };
  }

  // The pushes answering one emit: [{event, data}], or null when the event
  // is not a breeding emit. A refusal is a "Thongbao" notice.
  answer(account, event, arg) {
    const s = this.state(account);
    switch (event) {
      case "GetItemRong":
        return [{ event: "itemlairong", data: { itemlai: { ItemrongLai: [
          `Huyền Tinh: ${s.huyenTinh}`, ...s.parents.map((p) => ({ ...p })),
        ] } } }];
      case "LaiRong": {
        const ids = text(arg).split("-");
        const pair = ids.length === 2 && ids[0] !== ids[1]
          ? ids.map((id) => s.parents.find((p) => p.id === id)) : [];
        if (pair.length !== 2 || pair.some((p) => !p)) return [notice("Cặp rồng không hợp lệ")];
        if (s.items < PRICE) return [notice("Không đủ vật phẩm để lai")];
        s.items -= PRICE;
        s.born += 1;
        const sao = Math.min(MAX_STARS, Math.max(pair[0].sao, pair[1].sao) + 1);
        const kind = pair[0].nameobject;
        s.newborn = { id: `laimoi${s.born}`, namerong: "Rồng " + kind.slice(4), sao, blessed: false };
        return [{ event: "laithanhcong", data: {
          additem: {
            id: s.newborn.id, nameitem: kind + "-Hiem", nameobject: kind, namerong: s.newborn.namerong,
            sao, level: 1, exp: 0, maxexp: 100, tienhoa: 1, timedoi: 0, ngoc: {},
          },
          yeucaulai: { nameitemcan: ITEM, gia: PRICE },
          giachucphuc: BLESS_PRICE,
          chiso: stats(sao),
        } }];
      }
      case "chucphuc": {
        const n = s.newborn;
        if (!n || n.blessed) return [notice("Không có rồng để chúc phúc")];
        if (s.huyenTinh < BLESS_PRICE) return [notice("Không đủ Huyền Tinh")];
        s.huyenTinh -= BLESS_PRICE;
        n.blessed = true;
        n.sao += 1;
        return [{ event: "laithanhcong", data: { chucphuc: {
          truhuyentinh: BLESS_PRICE, rong: n.namerong, chiso: stats(n.sao),
        } } }];
      }
      default:
        return null;
    }
  }
}

module.exports = { Breeding, MAX_STARS, PRICE, BLESS_PRICE, ITEM };
