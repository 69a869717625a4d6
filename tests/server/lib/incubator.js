"use strict";
// The incubator (request class "LongAp") per account, in memory: three
// cages (cage 2 stays locked), the candies and potions the server counts,
// the incubator level with its experience and the breakthrough level.
// Outcomes are fixed so that tests can predict them: a raising takes
// RAISE_SECONDS[candy] less the level's and the breakthrough's time
// reduction, a potion gives POTION_EXP experience, level n needs
// 100 x (n + 1) experience. Times follow the clock given to the
// constructor (Date.now by default).

const CANDIES = { ThucAnKeoBonBon: 2, ThucAnKeoSuaBoKobe: 1 };        // candies a raising costs
const RAISE_SECONDS = { ThucAnKeoBonBon: 120, ThucAnKeoSuaBoKobe: 60 };
const POTION_EXP = { ThuocTienThuong: 40, ThuocTienHiem: 120, ThuocTienCucHiem: 300, ThuocTienEvent: 1000 };
const MAX_DOTPHA = 8;
const DOTPHA_TEXTS = Array.from({ length: MAX_DOTPHA }, (_, i) =>
  `Đột phá ${i + 1}: giảm thêm ${i + 1}% thời gian và kẹo`);
const LOCKED_CAGE = 2;
const UNLOCK_TASKS = [
  { tiendo: 1, maxnhiemvu: 3, namenhiemvu: "Lai 3 con rồng" },
  { tiendo: 0, maxnhiemvu: 1, namenhiemvu: "Đạt cấp 20" },
  { tiendo: 2, maxnhiemvu: 2, namenhiemvu: "Ấp 2 con rồng" },
];

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

function refuse(message) {
  return { status: "1", message };
}

const maxExp = (level) => 100 * (level + 1);
const levelReduction = (level) => Math.min(50, 2 * level);  // percent of time and candies
const requirement = (dotpha) => ({
  BuiTienYeuCau: 10 * (dotpha + 1), DaDotPhaYeuCau: dotpha + 1, LevelYeuCau: String(10 + 5 * dotpha),
});

class Incubator {
  constructor(options = {}) {
    this.now = options.now ?? (() => Date.now());
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      this.states.set(account, {
        cages: [null, null, null],  // {id, nameobject, end, total}
        chosen: "",                 // the kind of the last "ChonRong"
        items: { ThucAnKeoBonBon: 10, ThucAnKeoSuaBoKobe: 5, ThuocTienThuong: 5, ThuocTienHiem: 2,
          ThuocTienCucHiem: 1, ThuocTienEvent: 0, BuiTien: 100, DaDotPha: 10 },
        level: 0, exp: 0, dotpha: 0,
      });
    }
    return this.states.get(account);
  }

  left(cage) {
    return cage ? Math.max(0, (cage.end - this.now()) / 1000) : 0;
  }

  reductions(s) {
    const r = levelReduction(s.level);
    return { GiamThoiGian: r, GiamKeo: r, GiamThoiGianDotPha: s.dotpha, GiamKeoDotPha: s.dotpha };
  }

  // The answer to "LongAp"/method, or a refusal for an unknown method.
  request(account, method, data) {
    const s = this.state(account);
    const d = data && typeof data === "object" ? data : {};
    const cageIndex = (v) => (/^[0-2]$/.test(text(v)) ? Number(v) : -1);
    switch (method) {
      case "GetData": {
        const out = {};
        s.cages.forEach((c, i) => {
          out["LongAp" + i] = {
            lock: i === LOCKED_CAGE,
            rong: c ? { id: c.id, nameobject: c.nameobject } : null,
            sec: this.left(c),
            timeap: c ? c.total : 0,
          };
        });
        return { status: "0", message: "", data: { ...out, levelLongAp: s.level, expLongAp: s.exp,
          maxExpLongAp: maxExp(s.level), ...this.reductions(s), levelDotPha: s.dotpha },
        allTxtDotPha: DOTPHA_TEXTS, YeuCauDotPha: requirement(s.dotpha) };
      }
      case "ChonRong": {
        const kind = text(d.nameobject);
        if (!/^Rong[A-Za-z]+$/.test(kind)) return refuse("Rồng không hợp lệ");
        s.chosen = kind;
        const price = (item) => Math.ceil(CANDIES[item] * (100 - levelReduction(s.level) - s.dotpha) / 100);
        return { status: "0", message: "", giaKeoBonBon: price("ThucAnKeoBonBon"),
          giaKeoSuaBoKoBe: price("ThucAnKeoSuaBoKobe") };
      }
      case "NuoiRong": {
        const i = cageIndex(d.LongAp);
        const id = text(d.idrong);
        const item = text(d.ItemChon);
        if (i < 0 || i === LOCKED_CAGE || s.cages[i]) return refuse("Lồng ấp không trống");
        if (!id || !s.chosen || s.cages.some((c) => c && c.id === id)) return refuse("Rồng không hợp lệ");
        if (!(item in CANDIES)) return refuse("Kẹo không hợp lệ");
        const cost = Math.ceil(CANDIES[item] * (100 - levelReduction(s.level) - s.dotpha) / 100);
        if (s.items[item] < cost) return refuse("Không đủ kẹo");
        s.items[item] -= cost;
        const total = RAISE_SECONDS[item] * (100 - levelReduction(s.level) - s.dotpha) / 100;
        s.cages[i] = { id, nameobject: s.chosen, end: this.now() + total * 1000, total };
        s.chosen = "";
        return { status: "0", message: "", timeap: total, truitem: cost };
      }
      case "NhanRong": {
        const i = cageIndex(d.vitrichon);
        const c = i < 0 ? null : s.cages[i];
        if (!c) return refuse("Lồng ấp trống");
        if (this.left(c) > 1) return refuse("Rồng chưa lớn xong");
        s.cages[i] = null;
        return { status: "0", message: "", rong: { id: c.id } };
      }
      case "XemYeuCauMoKhoaLongAp": {
        if (cageIndex(d.LongAp) !== LOCKED_CAGE) return refuse("Lồng ấp đã mở");
        return { status: "0", message: "", TienDo: UNLOCK_TASKS };
      }
      case "NangCap": {
        const item = text(d.ItemChon);
        if (!(item in POTION_EXP)) return refuse("Vật phẩm không hợp lệ");
        if (s.items[item] < 1) return refuse("Không đủ vật phẩm");
        s.items[item] -= 1;
        const steps = { leveltungcap: [], maxexptungcap: [], giamthoigiantungcap: [], giamkeotungcap: [] };
        // One step per bar the experience passes through: a full bar
        // raises the level, the last step ends inside the new level's bar.
        let gain = POTION_EXP[item];
        do {
          const room = maxExp(s.level) - s.exp;
          steps.maxexptungcap.push(maxExp(s.level));
          if (gain >= room) {
            gain -= room;
            s.exp = 0;
            s.level += 1;
          } else {
            s.exp += gain;
            gain = 0;
          }
          steps.leveltungcap.push(s.level);
          steps.giamthoigiantungcap.push(levelReduction(s.level));
          steps.giamkeotungcap.push(levelReduction(s.level));
        } while (gain > 0);
        return { status: "0", message: "", trusoluong: 1, expLongAp: s.exp, maxExpLongAp: maxExp(s.level),
          ...steps, GiamThoiGianDotPha: s.dotpha, GiamKeoDotPha: s.dotpha };
      }
      case "DotPha": {
        if (s.dotpha >= MAX_DOTPHA) return refuse("Đã đạt cấp đột phá tối đa");
        const paid = requirement(s.dotpha);
        if (s.items.BuiTien < paid.BuiTienYeuCau || s.items.DaDotPha < paid.DaDotPhaYeuCau) {
          return refuse("Không đủ vật phẩm đột phá");
        }
        s.items.BuiTien -= paid.BuiTienYeuCau;
        s.items.DaDotPha -= paid.DaDotPhaYeuCau;
        s.dotpha += 1;
        return { status: "0", message: "", levelDotPha: s.dotpha, YeuCauDotPha: paid,
          YeuCauDotPhanew: requirement(s.dotpha), ...this.reductions(s) };
      }
      default:
        return refuse("Không có chức năng này");
    }
  }
}

module.exports = { Incubator, CANDIES, RAISE_SECONDS, POTION_EXP, MAX_DOTPHA };
