"use strict";
// The bag per account: its dragons (the scenario's `loginSnapshot.item.itemrong`
// rows), its items and food (`itemthuong`, `itemthucan`), its slot counts,
// and the sales, slot purchases and swaps that change them. Gold is the island state's (lib/islands.js), so that the top bar, a
// sale and a purchase all count the same gold.
//
//   request "Main"/"xemGiaAddSlot" {cap, tui}   -> {"status":"0","message": offer}
//   emit "AddSlot" <bag>                        -> "laithanhcong" {addslottui: bag}, gold paid once
//   request "Main"/"xemGiaBanRong" {sao, name}  -> {"status":"0","data":"<name>-<price>"}
//   emit "BanRong" <dragon id>                  -> "laithanhcong" {banrong: id}, gold paid once
//   emit "DoiRong" "<index>-<bag dragon id>"    -> "Tharongthanhcong" {DoiRong: {RongCat, RongTha}}
//   emit "ChonRongTha"                          -> nothing (a bag dragon chosen)
//   request "Main"/"TrieuHoiRongEventTet" {namerong: "vang"|"bac"}
//     -> {"status":"0", namerong: "RongVang"|"RongBac"} taking one of each of
//        the dragon's five parts, or a "message" when one is missing
// A refusal is a "Thongbao" notice ("Không đủ vàng", "Không tìm thấy rồng", ...).

const { text, notice, formatGold } = require("./util");

const BAGS = ["tuirong", "tuithuong"];
// The golden and silver dragons' body parts (bag items), in slot order.
const PART_WORDS = ["DauRong", "CanhRong", "ChanRong", "ThanRong", "DuoiRong"];
const SUMMONS = { vang: "Vang", bac: "Bac" };
const SLOT_PRICE = 1000; // gold for one more slot
const MAX_SLOTS = 60;

// Sale price of a bag dragon: 500 gold a star.
function salePrice(sao) {
  return 500 * Math.max(1, Number.parseInt(text(sao), 10) || 1);
}

class Bag {
  // islands: the island state (gold, current island); scenarioData(account): the scenario as that account sees it.
  constructor(islands, scenarioData) {
    this.islands = islands;
    this.scenarioData = scenarioData;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      const item = ((this.scenarioData(account) || {}).loginSnapshot || {}).item || {};
      const rows = (list) => (Array.isArray(list) ? list : []);
      const slots = (list, fallback) => Number((rows(list).find((r) => r && r.maxslot !== undefined) || {}).maxslot) || fallback;
      const counts = new Map();
      for (const r of [...rows(item.itemthuong), ...rows(item.itemthucan)]) {
        if (r && typeof r.name === "string" && r.name) {
          counts.set(r.name, { soluong: Math.max(0, Math.trunc(Number(r.soluong) || 0)), level: Number(r.level) || 1 });
        }
      }
      this.states.set(account, {
        dragons: structuredClone(rows(item.itemrong).filter((r) => r && r.id !== undefined)),
        slots: { tuirong: slots(item.itemrong, 12), tuithuong: slots(item.itemthuong, 24) },
        items: counts, // item and food name -> {soluong, level}
      });
    }
    return this.states.get(account);
  }

  // The dragons that pushes hand to the bag ("laithanhcong" {"additem"}: a newborn).
  receive(account, pushes) {
    for (const p of Array.isArray(pushes) ? pushes : []) {
      const d = p && p.event === "laithanhcong" && p.data ? p.data.additem : null;
      if (d && d.id !== undefined && !this.state(account).dragons.some((r) => text(r.id) === text(d.id))) {
        this.state(account).dragons.push(structuredClone(d));
      }
    }
  }

  // Takes one of an item or food of the bag: false when there is none.
  take(account, name) {
    const row = this.state(account).items.get(name);
    if (!row || row.soluong < 1) return false;
    row.soluong -= 1;
    return true;
  }

  // The level of a food of the bag (1 when unknown).
  foodLevel(account, name) {
    const row = this.state(account).items.get(name);
    return row ? row.level : 1;
  }

  gold(account) {
    return this.islands.state(account);
  }

  request(account, name, data) {
    const d = data && typeof data === "object" ? data : {};
    switch (name) {
      case "Main/xemGiaAddSlot": {
        const tui = BAGS.includes(text(d.tui)) ? text(d.tui) : "tuithuong";
        if (this.state(account).slots[tui] >= MAX_SLOTS) return { status: "1", message: "Túi đã đạt số ô tối đa" };
        return { status: "0", message: `Bạn có muốn mở thêm 1 ô với giá ${SLOT_PRICE} vàng ?` };
      }
      case "Main/xemGiaBanRong": {
        const kind = text(d.name);
        if (!kind) return { status: "1", message: "Không tìm thấy rồng" };
        return { status: "0", data: `${kind}-${salePrice(d.sao)}` };
      }
      case "Main/TrieuHoiRongEventTet": {
        const colour = SUMMONS[text(d.namerong)];
        if (!Object.hasOwn(SUMMONS, text(d.namerong))) return { status: "1", message: "Không có rồng này" };
        const parts = PART_WORDS.map((w) => w + colour);
        const items = this.state(account).items;
        if (!parts.every((p) => (items.get(p) || { soluong: 0 }).soluong >= 1)) {
          return { status: "1", message: "Bạn chưa đủ 5 mảnh để triệu hồi" };
        }
        for (const p of parts) this.take(account, p);
        return { status: "0", message: "", namerong: `Rong${colour}` };
      }
      default:
        return null;
    }
  }

  answer(account, event, arg) {
    const s = this.state(account);
    const wallet = this.gold(account);
    switch (event) {
      case "AddSlot": {
        const tui = text(arg);
        if (!BAGS.includes(tui)) return [notice("Túi không hợp lệ")];
        if (s.slots[tui] >= MAX_SLOTS) return [notice("Túi đã đạt số ô tối đa")];
        if (wallet.gold < SLOT_PRICE) return [notice("Không đủ vàng")];
        wallet.gold -= SLOT_PRICE;
        s.slots[tui] += 1;
        return [
          { event: "updateMoney", data: { updatevang: formatGold(wallet.gold) } },
          { event: "laithanhcong", data: { addslottui: tui } },
        ];
      }
      case "BanRong": {
        const id = text(arg);
        const i = s.dragons.findIndex((r) => text(r.id) === id);
        if (i < 0) return [notice("Không tìm thấy rồng")];
        if (s.dragons[i].lock === true) return [notice("Rồng đang bị khóa")];
        const [sold] = s.dragons.splice(i, 1);
        wallet.gold += salePrice(sold.sao);
        return [
          { event: "updateMoney", data: { updatevang: formatGold(wallet.gold) } },
          { event: "laithanhcong", data: { banrong: id } },
        ];
      }
      case "DoiRong": {
        const m = /^(\d+)-(.+)$/.exec(text(arg));
        const island = wallet.islands[wallet.current];
        const bi = m ? s.dragons.findIndex((r) => text(r.id) === m[2]) : -1;
        const onIsland = m ? island.rong[Number(m[1])] : undefined;
        if (bi < 0 || !onIsland) return [notice("Không tìm thấy rồng")];
        const [tha] = s.dragons.splice(bi, 1);
        const cat = island.rong[Number(m[1])];
        const rongCat = {
          id: text(cat.id), nameitem: text(cat.nameitem || `${text(cat.nameobject)}-1`), sao: text(cat.sao),
          level: text(cat.level || "1"), exp: text(cat.exp || "0"), maxexp: text(cat.maxexp || "100"),
          tienhoa: text(cat.tienhoa || "1"), namerong: text(cat.namerong), nameobject: text(cat.nameobject),
          ngoc: Array.isArray(cat.ngoc) ? cat.ngoc : [],
        };
        const rongTha = {
          id: text(tha.id), nameobject: text(tha.nameobject), namerong: text(tha.namerong),
          sao: text(tha.sao), tienhoa: text(tha.tienhoa), chiso: { hienthiten: "true" },
        };
        island.rong[Number(m[1])] = rongTha;
        s.dragons.push({ ...rongCat, sao: Number(rongCat.sao) || 1 });
        return [{ event: "Tharongthanhcong", data: { DoiRong: { RongCat: rongCat, RongTha: rongTha } } }];
      }
      case "ChonRongTha":
        return [];
      default:
        return null;
    }
  }
}

module.exports = { Bag, SLOT_PRICE, salePrice };
