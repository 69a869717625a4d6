"use strict";
// The dungeon map's levels: "Main" / "xemLevelPhoBan" {"name", "cap",
// "idcongtrinh"} answers a level's information, "khoa" for a locked level
// and status "1" for a name the map does not have. The boss names match the
// boss pictures of the client's battle stage.

const LEVELS = {
  PhoBan1: {
    namelevel: "Rừng Đá",
    somanhvothunguyen: "5",
    vatphamcothethuduoc: [
      { name: "ManhVoThuNguyen", hiem: "Thường" },
      { name: "HuyenTinh", hiem: "Hiếm" },
    ],
    BackGround: "BGRungDa",
  },
  PhoBan2: {
    namelevel: "Hang Lửa - Tầng 1",
    somanhvothunguyen: "15",
    vatphamcothethuduoc: [{ name: "HuyenTinh", hiem: "Hiếm" }],
    tang: "1",
    nameboss1: "BossRongDa",
    nameboss2: "BossRongLua",
    BackGround: "BGHangLua",
  },
  PhoBan3: {
    namelevel: "Hang Lửa - Tầng 2",
    somanhvothunguyen: "20",
    vatphamcothethuduoc: [
      { name: "HuyenTinh", hiem: "Hiếm" },
      { name: "TrungRongLua", hiem: "Cực hiếm" },
      { name: "ManhVoThuNguyen", hiem: "Thường" },
    ],
    tang: "2",
    nameboss1: "BossRongDa",
    nameboss2: "BossRongLua",
    BackGround: "BGHangLua",
  },
  PhoBan4: "khoa",
};

function view(data) {
  const name = data && typeof data.name === "string" ? data.name : "";
  if (!Object.prototype.hasOwnProperty.call(LEVELS, name)) {
    return { status: "1", message: "Không tìm thấy màn này" };
  }
  const level = LEVELS[name];
  return { status: "0", message: "", data: typeof level === "string" ? level : structuredClone(level) };
}

// The answer of one road request, or null when it is not the map's.
function request(name, data) {
  return name === "Main/xemLevelPhoBan" ? view(data) : null;
}

module.exports = { LEVELS, request };

// Each account's cleared levels: the emit "WinVienChinh" with the map name
// of a won dungeon fight ("PhoBan2" or "PhoBan2/<mode>") counts that level
// once and opens the next one; other maps are ignored.
class Progress {
  constructor() {
    this.cleared = new Map(); // account -> Set of level names
  }

  of(account) {
    if (!this.cleared.has(account)) this.cleared.set(account, new Set());
    return this.cleared.get(account);
  }

  answer(account, event, arg) {
    if (event !== "WinVienChinh") return null;
    const map = (typeof arg === "string" ? arg : "").split("/")[0];
    if (Object.prototype.hasOwnProperty.call(LEVELS, map) && typeof LEVELS[map] !== "string") this.of(account).add(map);
    return [];
  }
}

module.exports.Progress = Progress;
