"use strict";
// The dragon-ball event of 2023 (class "EventRongThan2023") per account in
// memory: the event items, the capsules, the claw-machine draws and the draw
// milestones. The check-in and the shard exchange of the class stay with
// events.js; this area answers, after it:
//   EventRongThan2023/GetData: the opening answer {data: {allItem, allCapsule,
//     quatichluy, solanquay, CapsuleChon, quatichluyGd2, solanQuaAi,
//     OGiaoDien2, nhannro4sao}, YeuCau}.
//   EventRongThan2023/QuayMayMan {solanquay "1" | "10"}: spends that many
//     draw coins ("XuQuay"); the prizes "allqua" (the first with "nameobj",
//     the claw machine's slot key), the counters, the milestones, the total
//     and the next requirement.
//   EventRongThan2023/NhanQuaTichLuy {vitri}: a reached milestone
//     ("duocnhan") pays its draw coins once.
// Milestone i needs 50 × (i + 1) draws. The prizes follow the draw total
// (no chance in the demo), so a walk sees the same prizes every time.
// Board 2, the capsules:
//   ChonCapsule {giaodien, nameCapsule}: an owned capsule's preview.
//   XacNhanCapsule {giaodien "ChonCapsule" | "PhanRaCapsule", nameCapsule}:
//     chooses it (a fresh covered board) or decomposes one copy into recipe
//     shards ("ManhCongThuc").
//   HuyCapsule: gives the chosen capsule up; the board is covered again
//     (refused for any other event class).
//   MoOGiaoDien2 {mang, mangtrong}: opens a covered cell for the colour's
//     detectors ("MayDoCapsule"; Lam 10, Luc 20, Tim 30, Vang 40), each
//     missing one 10 diamonds; the last cell completes the board ("reset"):
//     the capsule is used up and the completed boards ("solanQuaAi") rise.
//   NhanQuaTichLuyGD2 {vitri}: milestone i of the completed boards (3 × (i + 1))
//     pays once: detectors on even rows, a purple capsule on odd ones.
//   CheTaoCapsule {chetao "1" | "2"}: 100 shards and 1000 snowflakes (the
//     bag's "HoaTuyet") or 250 and 3000 make a capsule.
//   XemGiaMua / MuaXeng {soluong, nameitem "ManhCongThuc"}: recipe shards
//     for 2 diamonds each.
// The dragon summon and the wishes:
//   TrieuHoiRongThan: one of each of the seven balls ("NgocRong1Sao" to
//     "NgocRong7Sao") is spent; refused unless all seven are there.
//   GetInfoSkill {nameDieuUoc}: a wish's description "info" and its key
//     "namedieuuoc".
//   UocRong {nameDieuUoc}: the summoned dragon grants that wish once; the
//     counters after it ("allItem").
// The screen's own task list and shard exchange (answered here instead of
// events.js, from this event's counters):
//   GetNhiemVu: the tasks ("allNhiemvu") with their progress from the state.
//   MenuDoiManh: the goods ("ManhDoi"); XemManhDoi {namemanh}: a good's
//     requirements, the counts held / needed and whether it can be had now;
//   DoiQua {namemanh}: spends the requirements and pays the good.

const { text } = require("./util");

const CLASS = "EventRongThan2023";
const METHODS = ["GetData", "QuayMayMan", "NhanQuaTichLuy", "ChonCapsule", "XacNhanCapsule", "HuyCapsule",
  "MoOGiaoDien2", "NhanQuaTichLuyGD2", "CheTaoCapsule"];
const SUMMON = ["TrieuHoiRongThan", "GetInfoSkill", "UocRong", "GetNhiemVu", "MenuDoiManh", "XemManhDoi", "DoiQua"];
const BALLS = Array.from({ length: 7 }, (_, i) => `NgocRong${i + 1}Sao`);
// The dragon's wishes by key (the wish buttons' names): what each pays.
const WISHES = {
  UocXuQuay: { info: "Nhận 50 Xu Quay để quay máy gắp", pays: { XuQuay: 50 } },
  UocMayDo: { info: "Nhận 50 Máy dò Capsule", pays: { MayDoCapsule: 50 } },
  UocManhCongThuc: { info: "Nhận 100 Mảnh công thức", pays: { ManhCongThuc: 100 } },
};
// The exchange's goods; every requirement is one of this event's counters.
const GOODS = [
  { itemgi: "itemevent", nameitem: "NgocRong5Sao", namekey: "NgocRong5Sao", thongtin: "1 Ngọc Rồng 5 Sao",
    can: { XuQuay: 10, ManhCongThuc: 20 }, pays: { NgocRong5Sao: 1 } },
  { itemgi: "item", nameitem: "KimCuong", namekey: "KimCuong50", thongtin: "50 Kim Cương",
    can: { ManhCongThuc: 200 }, diamonds: 50 },
  { itemgi: "rong", nameitem: "RongLua", namekey: "RongLua", thongtin: "Rồng Lửa",
    can: { MayDoCapsule: 100, XuQuay: 50 } },
];
const SHOP = ["XemGiaMua", "MuaXeng"];
const SHARD = "ManhCongThuc";
const SHARD_PRICE = 2;
// Detectors a cell costs, and the shards a decompose gives, by colour.
const CELL_PRICE = { Lam: 10, Luc: 20, Tim: 30, Vang: 40 };
const DECOMPOSE = { Lam: 5, Luc: 10, Tim: 20, Vang: 40 };
const COLOUR_NAMES = { Lam: "Lam", Luc: "Lục", Tim: "Tím", Vang: "Vàng" };
const DIAMONDS_PER_DETECTOR = 10;
const BOARD = [3, 3];
const MILESTONES_GD2 = 7;
const STEP_GD2 = 3;
const RECIPES = { 1: { manh: 100, hoaTuyet: 1000, mau: "Luc" }, 2: { manh: 250, hoaTuyet: 3000, mau: "Vang" } };
const MILESTONES = 8;
const STEP = 50;
// The claw machine's slots, in the order the prizes come round.
const PRIZES = [
  { nameobj: "NgocRong1Sao", loaiitem: "ItemEvent", nameitem: "NgocRong1Sao", soluong: 1, tuchat: "sieuhiem" },
  { nameobj: "XuQuay", loaiitem: "ItemEvent", nameitem: "XuQuay", soluong: 2, tuchat: "thuong" },
  { nameobj: "Vang", loaiitem: "Item", nameitem: "Vang", soluong: 10000, tuchat: "thuong" },
  { nameobj: "NgocRong2Sao", loaiitem: "ItemEvent", nameitem: "NgocRong2Sao", soluong: 1, tuchat: "sieuhiem" },
  { nameobj: "KimCuong", loaiitem: "Item", nameitem: "KimCuong", soluong: 5, tuchat: "hiem" },
  { nameobj: "ThucAn", loaiitem: "Item", nameitem: "ThucAn", soluong: 20, tuchat: "thuong" },
  { nameobj: "NgocRong7Sao", loaiitem: "ItemEvent", nameitem: "NgocRong7Sao", soluong: 1, tuchat: "sieuhiem" },
  { nameobj: "NgocRong4Sao", loaiitem: "ItemEvent", nameitem: "NgocRong4Sao", soluong: 1, tuchat: "sieuhiem" },
];

const DEFAULTS = {
  // all seven balls: the dragon can be summoned once
  items: { NgocRong1Sao: 1, NgocRong2Sao: 1, NgocRong3Sao: 1, NgocRong4Sao: 1, NgocRong5Sao: 1, NgocRong6Sao: 1,
    NgocRong7Sao: 1, XuQuay: 30, MayDoCapsule: 45, ManhCongThuc: 120 },
  capsules: [
    { mau: "Lam", nameitem: "Vang", namecapsule: "CapsuleLam1", soitem: 2 },
    { mau: "Tim", nameitem: "RongLua", namecapsule: "CapsuleTim1", soitem: 1 },
    { mau: "Vang", nameitem: "BuiRong", namecapsule: "CapsuleVang1", soitem: 1 },
  ],
  solanquay: 49, // one draw short of the first milestone
  claimed: [],
  chosen: "", // the chosen capsule's namecapsule
  opened: [], // "row-cell" of the chosen capsule's opened cells
  solanQuaAi: 3, // the first board-2 milestone reached
  claimedGd2: [],
  diamonds: 100,
  crafted: 0,
  summoned: false, // a dragon waiting for its wish
  summons: 0,
};

// "1" or "10" as written by the draw buttons, else null.
function drawCount(data) {
  const t = text(data.solanquay);
  return t === "1" || t === "10" ? Number(t) : null;
}

// A whole number of at most `digits` digits, else null.
function whole(v, digits = 5) {
  const t = text(v);
  return new RegExp(`^[0-9]{1,${digits}}$`).test(t) ? Number(t) : null;
}

function record(c) {
  return { mau: c.mau, nameitem: c.nameitem, namecapsule: c.namecapsule };
}

function shown(n) {
  return n >= 1000 ? `${n / 1000}K` : String(n);
}

class RongThan {
  // bag: the bag state (lib/bag.js), whose "HoaTuyet" crafting spends.
  constructor(data = () => ({}), bag = null) {
    this.data = data;
    this.bag = bag;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      const s = structuredClone({ ...DEFAULTS, ...(this.data().rongThan2023 || {}) });
      s.claimed = new Set(s.claimed);
      s.claimedGd2 = new Set(s.claimedGd2);
      s.opened = new Set(s.opened);
      this.states.set(account, s);
    }
    return this.states.get(account);
  }

  milestones(s) {
    return Array.from({ length: MILESTONES }, (_, i) =>
      (s.claimed.has(i) ? "danhan" : s.solanquay >= STEP * (i + 1) ? "duocnhan" : "chuaduocnhan"));
  }

  milestonesGd2(s) {
    return Array.from({ length: MILESTONES_GD2 }, (_, i) =>
      (s.claimedGd2.has(i) ? "danhan" : s.solanQuaAi >= STEP_GD2 * (i + 1) ? "duocnhan" : "chuaduocnhan"));
  }

  board(s) {
    return Array.from({ length: BOARD[0] }, (_, r) =>
      Array.from({ length: BOARD[1] }, (_, c) => (s.opened.has(`${r}-${c}`) ? "damo" : "x")));
  }

  // The owned capsule of that name (one copy at least), or undefined.
  static owned(s, name) {
    return s.capsules.find((c) => c.namecapsule === text(name) && c.soitem > 0);
  }

  // The bag's snowflakes of the account (a row of the bag state), or null without a bag.
  snowflakes(account) {
    if (!this.bag) return null;
    const items = this.bag.state(account).items;
    if (!items.has("HoaTuyet")) items.set("HoaTuyet", { soluong: 0, level: 1 });
    return items.get("HoaTuyet");
  }

  static yeuCau() {
    return { yeucauX1: { name: "XuQuay", soluong: "1" }, yeucauX10: { name: "XuQuay", soluong: "10" } };
  }

  // An answer when `name` is one of this event's requests, else null.
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    const d = data && typeof data === "object" ? data : {};
    if (cls === CLASS && SHOP.includes(method) && text(d.nameitem) === SHARD) return this.shop(this.state(account), method, d);
    // Only this event has capsules to give up; another event screen's class is refused.
    if (method === "HuyCapsule" && cls !== CLASS && cls.startsWith("Event")) {
      return { status: "2", message: "Sự kiện này không có Capsule" };
    }
    if (cls === CLASS && SUMMON.includes(method)) return this.summon(this.state(account), method, d);
    if (cls !== CLASS || !METHODS.includes(method)) return null;
    const s = this.state(account);
    if (method !== "GetData" && method !== "QuayMayMan" && method !== "NhanQuaTichLuy") return this.board2(account, s, method, d);
    switch (method) {
      case "GetData":
        return { status: "0", message: "", YeuCau: RongThan.yeuCau(), data: {
          allItem: { ...s.items },
          allCapsule: s.capsules.map((c) => ({ ...c })),
          quatichluy: this.milestones(s),
          solanquay: String(s.solanquay),
          CapsuleChon: s.chosen ? record(RongThan.owned(s, s.chosen)) : { mau: "", nameitem: "", namecapsule: "" },
          quatichluyGd2: this.milestonesGd2(s),
          solanQuaAi: String(s.solanQuaAi),
          OGiaoDien2: this.board(s),
          nhannro4sao: "",
        } };
      case "QuayMayMan": {
        const n = drawCount(d);
        if (n === null) return { status: "2", message: "Số lượt quay không hợp lệ" };
        if ((s.items.XuQuay || 0) < n) return { status: "2", message: "Không đủ Xu Quay" };
        s.items.XuQuay -= n;
        const allqua = [];
        for (let k = 0; k < n; k++) {
          const p = PRIZES[(s.solanquay + k) % PRIZES.length];
          if (p.loaiitem === "ItemEvent") s.items[p.nameitem] = (s.items[p.nameitem] || 0) + p.soluong;
          const entry = { loaiitem: p.loaiitem, nameitem: p.nameitem, txtsoluong: shown(p.soluong), tuchat: p.tuchat };
          allqua.push(k === 0 ? { ...entry, nameobj: p.nameobj } : entry);
        }
        s.solanquay += n;
        return { status: "0", message: "", allqua, allItem: { ...s.items }, quatichluy: this.milestones(s),
          solanquay: String(s.solanquay), YeuCau: RongThan.yeuCau() };
      }
      default: { // NhanQuaTichLuy
        const t = text(d.vitri);
        const vitri = /^[0-9]{1,2}$/.test(t) ? Number(t) : -1;
        if (vitri < 0 || vitri >= MILESTONES || this.milestones(s)[vitri] !== "duocnhan") {
          return { status: "2", message: "Chưa thể nhận mốc này" };
        }
        s.claimed.add(vitri);
        const coins = 2 * (vitri + 1);
        s.items.XuQuay += coins;
        return { status: "0", message: "", nameitem: "XuQuay", soluong: String(s.items.XuQuay), vitri: String(vitri),
          info: `Nhận được ${coins} Xu Quay` };
      }
    }
  }

  summon(s, method, d) {
    switch (method) {
      case "TrieuHoiRongThan":
        if (s.summoned) return { status: "2", message: "Rồng Thần đang chờ điều ước của bạn" };
        if (!BALLS.every((b) => (s.items[b] || 0) >= 1)) return { status: "2", message: "Chưa đủ 7 viên Ngọc Rồng" };
        for (const b of BALLS) s.items[b] -= 1;
        s.summoned = true;
        s.summons += 1;
        return { status: "0", message: "" };
      case "GetInfoSkill":
      case "UocRong": {
        const key = text(d.nameDieuUoc);
        const wish = Object.hasOwn(WISHES, key) ? WISHES[key] : null;
        if (!wish) return { status: "2", message: "Không có điều ước này" };
        if (method === "GetInfoSkill") return { status: "0", message: "", info: wish.info, namedieuuoc: key };
        if (!s.summoned) return { status: "2", message: "Hãy triệu hồi Rồng Thần trước" };
        s.summoned = false;
        for (const [n, k] of Object.entries(wish.pays)) s.items[n] = (s.items[n] || 0) + k;
        return { status: "0", message: "", allItem: { ...s.items } };
      }
      case "GetNhiemVu": {
        const task = (namenhiemvu, dalam, max, name, soluong) =>
          ({ namenhiemvu, dalam: String(Math.min(dalam, max)), maxnhiemvu: String(max), qua: { name, soluong: String(soluong) } });
        return { status: "0", message: "", allNhiemvu: [
          task("Quay máy gắp 50 lần", s.solanquay, 50, "XuQuay", 5),
          task("Hoàn thành 3 bảng Capsule", s.solanQuaAi, 3, "MayDoCapsule", 10),
          task("Triệu hồi Rồng Thần", s.summons, 1, "ManhCongThuc", 20),
        ] };
      }
      case "MenuDoiManh":
        return { status: "0", message: "", ManhDoi: GOODS.map(({ itemgi, nameitem, namekey }) => ({ itemgi, nameitem, namekey })) };
      default: { // XemManhDoi, DoiQua
        const good = GOODS.find((g) => g.namekey === text(d.namemanh));
        if (!good) return { status: "2", message: "Không có vật phẩm này" };
        const enough = Object.entries(good.can).every(([n, need]) => (s.items[n] || 0) >= need);
        if (method === "XemManhDoi") {
          return { status: "0", message: "",
            manhdoi: { itemcan: Object.keys(good.can).map((n) => ({ nameitem: n, loaiitem: "ItemEvent" })), thongtin: good.thongtin },
            hienthisoitemco: Object.fromEntries(Object.entries(good.can).map(([n, need]) => [n, `${s.items[n] || 0}/${need}`])),
            duocdoi: enough };
        }
        if (!enough) return { status: "2", message: "Không đủ vật phẩm để đổi" };
        for (const [n, need] of Object.entries(good.can)) s.items[n] -= need;
        for (const [n, k] of Object.entries(good.pays || {})) s.items[n] = (s.items[n] || 0) + k;
        s.diamonds += good.diamonds || 0;
        return { status: "0", message: `Đổi thành công ${good.thongtin}` };
      }
    }
  }

  shop(s, method, d) {
    const n = whole(d.soluong);
    if (n === null || n < 1 || n > 32767) return { status: "2", message: "Số lượng không hợp lệ" };
    const gia = n * SHARD_PRICE;
    if (method === "XemGiaMua") return { status: "0", message: "", gia: `${gia} kim cương` };
    if (s.diamonds < gia) return { status: "2", message: "Không đủ Kim cương" };
    s.diamonds -= gia;
    s.items[SHARD] = (s.items[SHARD] || 0) + n;
    return { status: "0", message: "", soitem: String(s.items[SHARD]) };
  }

  board2(account, s, method, d) {
    switch (method) {
      case "ChonCapsule": {
        const c = RongThan.owned(s, d.nameCapsule);
        if (!c) return { status: "2", message: "Không có Capsule này" };
        return { status: "0", message: "", Capsule: { ...record(c), namehienthi: `Capsule ${COLOUR_NAMES[c.mau]}` },
          txtcapsulesudung: `Mỗi mảnh ghép cần ${CELL_PRICE[c.mau]} máy dò`, giaphanra: String(DECOMPOSE[c.mau]) };
      }
      case "XacNhanCapsule": {
        const c = RongThan.owned(s, d.nameCapsule);
        const giaodien = text(d.giaodien);
        if (!c) return { status: "2", message: "Không có Capsule này" };
        if (giaodien === "PhanRaCapsule") {
          if (s.chosen === c.namecapsule && c.soitem < 2) return { status: "2", message: "Capsule đang được dùng" };
          c.soitem -= 1;
          s.items[SHARD] = (s.items[SHARD] || 0) + DECOMPOSE[c.mau];
          return { status: "0", message: "", giaodien, nameCapsule: c.namecapsule, ManhCongThuc: String(s.items[SHARD]) };
        }
        if (giaodien !== "ChonCapsule") return { status: "2", message: "Giao diện không hợp lệ" };
        if (s.chosen) return { status: "2", message: "Bạn đang dùng một Capsule khác" };
        s.chosen = c.namecapsule;
        s.opened.clear();
        return { status: "0", message: "", giaodien, CapsuleChon: record(c) };
      }
      case "HuyCapsule":
        if (!s.chosen) return { status: "2", message: "Chưa chọn Capsule" };
        s.chosen = "";
        s.opened.clear();
        return { status: "0", message: "", OGiaoDien2: this.board(s) };
      case "MoOGiaoDien2": {
        const c = s.chosen ? RongThan.owned(s, s.chosen) : undefined;
        if (!c) return { status: "2", message: "Chưa chọn Capsule" };
        const r = whole(d.mang, 1);
        const k = whole(d.mangtrong, 1);
        if (r === null || k === null || r >= BOARD[0] || k >= BOARD[1]) return { status: "2", message: "Ô không hợp lệ" };
        if (s.opened.has(`${r}-${k}`)) return { status: "2", message: "Ô này đã mở" };
        const price = CELL_PRICE[c.mau];
        const have = s.items.MayDoCapsule || 0;
        const diamonds = Math.max(0, price - have) * DIAMONDS_PER_DETECTOR;
        if (s.diamonds < diamonds) return { status: "2", message: "Không đủ Kim cương" };
        s.diamonds -= diamonds;
        s.items.MayDoCapsule = Math.max(0, have - price);
        s.opened.add(`${r}-${k}`);
        const reset = s.opened.size === BOARD[0] * BOARD[1];
        const answer = { status: "0", message: "", info: "Mở mảnh ghép thành công", reset };
        if (reset) {
          c.soitem -= 1;
          s.chosen = "";
          s.opened.clear();
          s.solanQuaAi += 1;
          Object.assign(answer, { info: `Nhận được ${c.nameitem}`, namecapsule: c.namecapsule,
            quatichluyGd2: this.milestonesGd2(s), solanQuaAi: String(s.solanQuaAi) });
        }
        return { ...answer, OGiaoDien2: this.board(s), MayDoCapsule: String(s.items.MayDoCapsule) };
      }
      case "NhanQuaTichLuyGD2": {
        const vitri = whole(d.vitri, 1);
        if (vitri === null || vitri >= MILESTONES_GD2 || this.milestonesGd2(s)[vitri] !== "duocnhan") {
          return { status: "2", message: "Chưa thể nhận mốc này" };
        }
        s.claimedGd2.add(vitri);
        if (vitri % 2 === 0) {
          const n = 10 * (vitri + 1);
          s.items.MayDoCapsule = (s.items.MayDoCapsule || 0) + n;
          return { status: "0", message: "", nameitem: "MayDoCapsule", soluong: String(s.items.MayDoCapsule),
            vitri: String(vitri), info: `Nhận được ${n} máy dò` };
        }
        const c = { mau: "Tim", nameitem: "Vang", namecapsule: `CapsuleMoc${vitri}`, soitem: 1 };
        s.capsules.push(c);
        return { status: "0", message: "", nameitem: "", Capsule: [record(c)], vitri: String(vitri),
          info: "Nhận được 1 Capsule Tím" };
      }
      default: { // CheTaoCapsule
        const recipe = RECIPES[text(d.chetao)];
        if (!recipe) return { status: "2", message: "Công thức không hợp lệ" };
        const snow = this.snowflakes(account);
        if ((s.items[SHARD] || 0) < recipe.manh || !snow || snow.soluong < recipe.hoaTuyet) {
          return { status: "2", message: "Không đủ nguyên liệu" };
        }
        s.items[SHARD] -= recipe.manh;
        snow.soluong -= recipe.hoaTuyet;
        s.crafted += 1;
        const c = { mau: recipe.mau, nameitem: "Vang", namecapsule: `CapsuleChe${s.crafted}`, soitem: 1 };
        s.capsules.push(c);
        return { status: "0", message: "", giaHoatuyet: recipe.hoaTuyet, ManhCongThuc: String(s.items[SHARD]),
          chetao: "ok", Capsule: record(c), info: `Chế tạo thành công Capsule ${COLOUR_NAMES[c.mau]}` };
      }
    }
  }
}

module.exports = { RongThan, PRIZES, STEP };
