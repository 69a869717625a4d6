"use strict";
// Rebirth, the fixed transformations and the phoenix transformation, per
// account in memory. The scenario's `trungsinh` ({dragons: [{id,
// nameobject, sao, tienhoa}], items: {name: count}}) shapes the account's
// dragons and materials; both have defaults.
//   TrungSinh/GetItemTrungSinh {idrong, load, namerong, saorong}: the items
//     the change needs ("allitem" [{nameitem, txtyeucau}]), whether it can be
//     done now ("ok") and the kind it gives ("namechuyenhoa"); status "ok".
//   TrungSinh/TrungSinh {idrong}: rebirth: one star more, one "QuaThong".
//   TrungSinh/ChuyenHoa {idrong}: the dragon becomes its line's next kind.
//     Both answer status "0" with the spent items and "namerongchuyenhoa".
//   ChuyenHoaPhuongHoang/ChuyenHoa {allrong: "id!id!", rongchon}: the
//     recipe's dragons (adults over 15 stars of its picture) and materials
//     are spent; status "0" and "message".
// A refusal of the "TrungSinh" class answers the reason as its status, as
// the client shows that text; the phoenix refuses with status "1".

const DEFAULT_DRAGONS = [
  { id: "ts-vang", nameobject: "RongVang", sao: 21, tienhoa: 2 },
  { id: "ts-nguyetlong", nameobject: "RongNguyetLong", sao: 23, tienhoa: 2 },
  { id: "ts-xuong", nameobject: "RongXuong", sao: 20, tienhoa: 2 },
  ...Array.from({ length: 10 }, (_, i) => ({ id: `ph-bac${i}`, nameobject: "RongBac", sao: 16 + i, tienhoa: 2 })),
];
const DEFAULT_ITEMS = {
  QuaThong: 5, NgocEmerald: 2, SungMaTroi: 2, TrangTron: 2, NocNhenDen: 2, HuyenTinh: 250000, TocLenh: 30,
};

// The transformation lines: kind -> [item, next kind].
const LINES = {
  RongLuaMatXanh: ["NgocEmerald", "RongLuaMatXanhSapphire"],
  RongLuaMatXanhGiapThin: ["NgocEmerald", "RongLuaMatXanhSapphire"],
  RongXuong: ["SungMaTroi", "RongMaTroi"],
  RongNguyetLong: ["TrangTron", "RongHuyetNguyetLong"],
  RongMaThach1: ["NocNhenDen", "RongMaThach2"],
  RongMaThach2: ["NocNhenDen", "RongMaThach3"],
};
const REBIRTH_ITEM = "QuaThong";

// The phoenix recipes by the picture the chosen dragons show.
const RECIPES = {
  RongBac2: { need: 10, tocLenh: 10, phoenix: "Rồng Phượng Hoàng Băng" },
  RongVang2: { need: 6, tocLenh: 20, phoenix: "Rồng Phượng Hoàng Lửa" },
};
const HUYEN_TINH = 100000;

class DragonCare {
  constructor() {
    this.states = new Map();
  }

  state(scenario, account) {
    if (!this.states.has(account)) {
      const s = (scenario && scenario.trungsinh) || {};
      const dragons = new Map();
      for (const d of s.dragons || DEFAULT_DRAGONS) dragons.set(String(d.id), { tienhoa: 2, ...d, sao: Number(d.sao) });
      this.states.set(account, { dragons, items: { ...DEFAULT_ITEMS, ...(s.items || {}) } });
    }
    return this.states.get(account);
  }

  // The answer of a road request, or null when this module does not answer it.
  request(scenario, account, name, data) {
    const q = data || {};
    const [cls, method] = name.split("/");
    if (cls === "TrungSinh") return this.trungSinh(this.state(scenario, account), method, q);
    if (cls === "ChuyenHoaPhuongHoang" && method === "ChuyenHoa") return this.phoenix(this.state(scenario, account), q);
    if (cls === "ChuyenHoaPhuongHoang" && method === "XemThongTinDaoBay") {
      // The phoenix island's tooltip: what each transformation still needs.
      const st = this.state(scenario, account);
      const lines = Object.entries(RECIPES).map(([kind, r]) => {
        const have = [...st.dragons.values()].filter((d) => d.nameobject === kind).length;
        return `${r.phoenix}: ${have}/${r.need} ${kind}`;
      });
      return { status: "0", message: `Đảo Phượng Hoàng\n${lines.join("\n")}` };
    }
    return null;
  }

  // What changing dragon d needs: [item, next kind or null] or null.
  plan(d, rebirth) {
    if (rebirth) return [REBIRTH_ITEM, null];
    return LINES[d.nameobject] || null;
  }

  trungSinh(st, method, q) {
    const d = st.dragons.get(String(q.idrong));
    if (!d || d.tienhoa !== 2) return { status: "Không tìm thấy rồng" };
    if (method === "GetItemTrungSinh") {
      const rebirth = q.load !== "ChuyenHoa";
      if (q.namerong !== d.nameobject || String(q.saorong) !== String(d.sao)) return { status: "Rồng không khớp" };
      const plan = this.plan(d, rebirth);
      if (!plan) return { status: "Rồng này không thể chuyển hóa" };
      const have = st.items[plan[0]] || 0;
      return {
        status: "ok", ok: have >= 1, allitem: [{ nameitem: plan[0], txtyeucau: `${have}/1` }],
        namechuyenhoa: plan[1] || "",
      };
    }
    if (method !== "TrungSinh" && method !== "ChuyenHoa") return { status: "Không rõ yêu cầu" };
    const plan = this.plan(d, method === "TrungSinh");
    if (!plan) return { status: "Rồng này không thể chuyển hóa" };
    if ((st.items[plan[0]] || 0) < 1) return { status: "Không đủ vật phẩm" };
    st.items[plan[0]] -= 1;
    if (method === "TrungSinh") {
      d.sao += 1;
    } else {
      if (d.nameobject === "RongNguyetLong") d.sao -= 1;
      d.nameobject = plan[1];
    }
    return { status: "0", allitem: [{ nameitem: plan[0], soluong: 1 }], namerongchuyenhoa: plan[1] || "" };
  }

  phoenix(st, q) {
    const recipe = RECIPES[q.rongchon];
    if (!recipe) return { status: "1", message: "Công thức không hợp lệ" };
    const ids = String(q.allrong || "").split("!").filter((s) => s.length > 0);
    if (ids.length !== recipe.need || new Set(ids).size !== ids.length) {
      return { status: "1", message: `Cần ${recipe.need} rồng` };
    }
    for (const id of ids) {
      const d = st.dragons.get(id);
      if (!d || `${d.nameobject}${d.tienhoa}` !== q.rongchon || d.sao <= 15) {
        return { status: "1", message: "Rồng không đủ điều kiện" };
      }
    }
    if ((st.items.HuyenTinh || 0) < HUYEN_TINH || (st.items.TocLenh || 0) < recipe.tocLenh) {
      return { status: "1", message: "Không đủ nguyên liệu" };
    }
    st.items.HuyenTinh -= HUYEN_TINH;
    st.items.TocLenh -= recipe.tocLenh;
    for (const id of ids) st.dragons.delete(id);
    return { status: "0", message: `Chuyển hóa thành công ${recipe.phoenix}` };
  }
}

module.exports = { DragonCare };
