"use strict";
// Dragon armour per account, in memory: the request road's "GiapRong" class
// and the descriptions of the armour pieces (Main/XemShop). The start state
// comes from the scenario's `giaprong` ({dragons: [{id, nameobject,
// giaprong}], items: {name: count}}); without one an account starts with
// no armour-capable dragons and a few pieces and materials.
//   GiapRong/GetAll: status "0" with the dragons and counts.
//   GiapRong/ChonRong {idrong}: the piece the dragon wears ("" none).
//   GiapRong/MacGiap {idrong, giap}: a dragon without armour takes an owned
//     piece and becomes kind + "+" + family ("GiapDo-" -> "+GiapDo").
//   GiapRong/ThaoGiap {idrong}: the piece goes back to the bag.
//   GiapRong/GetInfoRenGiap {namegiap}: the recipe, price and display name.
//   GiapRong/RenGiap {namegiap}: consumes the recipe when every item is
//     owned and makes the piece.
//   GiapRong/XemGiaGiap, NangCapGiap {namegiap}: a plain owned piece becomes
//     its "CuongHoa" form.
// Refusals answer status "1" with a message.

const FAMILIES = ["GiapDo", "GiapKimLoai", "GiapNgocXanh"];
const RECIPES = {
  "GiapDo-": { name: "Giáp Đỏ", kimcuong: "100", allitem: [{ name: "DaThuoc", soluong: 5 }, { name: "ManhThep", soluong: 2 }] },
  "GiapKimLoai-": {
    name: "Giáp Kim Loại", kimcuong: "150", allitem: [{ name: "ManhThep", soluong: 5 }, { name: "Adamantium", soluong: 1 }],
  },
  "GiapNgocXanh-": {
    name: "Giáp Ngọc Xanh", kimcuong: "200", allitem: [{ name: "Uru", soluong: 1 }, { name: "ngocluc-5", soluong: 1 }],
  },
};
const UPGRADE_PRICE = "300";
const DEFAULT_ITEMS = { "GiapDo-": 2, DaThuoc: 10, ManhThep: 5, Adamantium: 2, Uru: 1 };

function text(v) {
  return typeof v === "string" ? v : "";
}

function pieces() {
  return FAMILIES.flatMap((f) => [`${f}-`, `${f}-CuongHoa`]);
}

function displayName(piece) {
  const plain = piece.endsWith("CuongHoa") ? piece.slice(0, -"CuongHoa".length) : piece;
  const recipe = RECIPES[plain];
  if (!recipe) return piece;
  return plain === piece ? recipe.name : `${recipe.name} Cường Hóa`;
}

class GiapRong {
  constructor() {
    this.states = new Map();
  }

  state(scenario, account) {
    if (!this.states.has(account)) {
      const start = (scenario && scenario.giaprong) || {};
      const dragons = new Map();
      for (const d of start.dragons || []) {
        dragons.set(String(d.id), { nameobject: String(d.nameobject), giaprong: text(d.giaprong) });
      }
      this.states.set(account, { dragons, items: { ...(start.items || DEFAULT_ITEMS) } });
    }
    return this.states.get(account);
  }

  // The answer of a road request, or null when this class does not answer it.
  request(scenario, account, name, data) {
    const q = data && typeof data === "object" ? data : {};
    if (name === "Main/XemShop") {
      const item = text(q.nameitem);
      return pieces().includes(item) ? { status: "0", thongtin: `${displayName(item)}: giáp cho rồng` } : null;
    }
    if (!name.startsWith("GiapRong/")) return null;
    const s = this.state(scenario, account);
    const refuse = (message) => ({ status: "1", message });
    const have = (item) => s.items[item] || 0;
    const add = (item, n) => {
      s.items[item] = have(item) + n;
      if (s.items[item] <= 0) delete s.items[item];
    };
    const method = name.slice("GiapRong/".length);
    if (method === "GetAll") {
      return {
        status: "0",
        data: { rong: [...s.dragons].map(([id, d]) => ({ id, ...d })), item: { ...s.items } },
      };
    }
    if (method === "ChonRong" || method === "MacGiap" || method === "ThaoGiap") {
      const id = text(q.idrong);
      const dragon = s.dragons.get(id);
      if (!dragon) return refuse("Không tìm thấy rồng");
      const plainKind = dragon.nameobject.split("+")[0];
      if (method === "ChonRong") return { status: "0", giaprong: dragon.giaprong };
      if (method === "MacGiap") {
        const giap = text(q.giap);
        if (dragon.giaprong) return refuse("Rồng đã mặc giáp");
        if (!pieces().includes(giap) || have(giap) < 1) return refuse("Bạn không có giáp này");
        add(giap, -1);
        dragon.giaprong = giap;
        dragon.nameobject = `${plainKind}+${giap.split("-")[0]}`;
        return { status: "0", id, nameobject: dragon.nameobject, giaprong: giap };
      }
      if (!dragon.giaprong) return refuse("Rồng chưa mặc giáp");
      const giap = dragon.giaprong;
      add(giap, 1);
      dragon.giaprong = "";
      dragon.nameobject = plainKind;
      return { status: "0", id, nameobject: plainKind, giaprong: giap };
    }
    const piece = text(q.namegiap);
    if (method === "GetInfoRenGiap" || method === "RenGiap") {
      const recipe = RECIPES[piece];
      if (!recipe) return refuse("Không có công thức rèn giáp này");
      if (method === "GetInfoRenGiap") {
        return { status: "0", data: { allitem: structuredClone(recipe.allitem), kimcuong: recipe.kimcuong, namegiap: recipe.name } };
      }
      if (recipe.allitem.some((e) => have(e.name) < e.soluong)) return refuse("Không đủ nguyên liệu");
      for (const e of recipe.allitem) add(e.name, -e.soluong);
      add(piece, 1);
      return { status: "0", allitem: structuredClone(recipe.allitem), namegiap: piece };
    }
    if (method === "XemGiaGiap" || method === "NangCapGiap") {
      if (!RECIPES[piece]) return refuse("Giáp này không nâng cấp được");
      if (have(piece) < 1) return refuse("Bạn không có giáp này");
      if (method === "XemGiaGiap") return { status: "0", namegiap: piece, giakc: UPGRADE_PRICE, data: { name: displayName(piece) } };
      add(piece, -1);
      add(`${piece}CuongHoa`, 1);
      return { status: "0", namegiap: piece };
    }
    return refuse("Không hỗ trợ");
  }
}

module.exports = { GiapRong };
