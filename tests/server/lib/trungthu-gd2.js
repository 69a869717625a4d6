"use strict";
// The mid-autumn 2024 pop-ups and the lantern-lighting panel, on the same
// per-account state as the lantern tree (lib/trungthu.js):
//   GetNhiemVu: the quests, their progress read from the state.
//   MenuDoiManh / MenuDoiManh2, XemManhDoi / XemManhDoi2 {namemanh},
//   DoiQua / DoiQua2 {namemanh}: the exchanges of phase one and phase two.
//   XemGiaMua / MuaXeng {soluong, nameitem}: ingredient prices, dearer with
//     every ten bought today.
//   GetDataGD2, ThapLongDen {solanquay}: the panel; a lighting pays paper
//     lanterns, or diamonds when they are short, draws prizes in turn and
//     fills the lighting track; NhanQuaTichLuyGd2 {mocqua} claims on it.
//   Getitem {item}, TangBanh {taikhoanban, tenban, soluong, namephao}: cakes
//     given to a friend fill the gift ranking and its track;
//   XemBXH {top, trang}: that ranking, ten a page and one more as the
//     cursor; NhanQuaTichLuyBXH {mocqua} claims on its track.

const { text } = require("./util");

const GD2 = {
  LongDenGiay: 12, // paper lanterns
  KimCuong: 500, // diamonds the panel may spend
  DaMatTrang: 0,
  solan: 0, // lanterns lit
  drawn: 0, // prizes drawn so far (the prize wheel's position)
  claimedGD2: [],
  tang: 0, // cakes given
  claimedBXH: [],
  nhatki: [],
  bought: {}, // ingredient -> bought today
  gifts: { BanhTrungThuThuongHang: 3, HopBanhTrungThuThuongHang: 0 },
};
const MOC_GD2 = [1, 10, 30, 60, 100];
const MOC_BXH = [1, 5, 10, 20];
const COST = { 1: { paper: 1, diamonds: 20 }, 10: { paper: 10, diamonds: 180 } };
const PRICE = { BotMi: 10, TrungGa: 15, HatSen: 20 };
const PRIZES = [
  { tuchat: "TuChatXanh", loaiitem: "ItemEvent", nameitem: "BanhTrungThuThuongHang", txtsoluong: "1" },
  { tuchat: "TuChatTim", loaiitem: "Item", nameitem: "KimCuong", txtsoluong: "20" },
  { tuchat: "TuChatXanh", loaiitem: "ItemEvent", nameitem: "BotMi", txtsoluong: "2" },
  { tuchat: "TuChatVang", loaiitem: "Item", nameitem: "Vang", txtsoluong: "50K" },
];
// The gift ranking's other players: name and cakes given.
const RIVALS = Array.from({ length: 14 }, (_, i) => ({ key: `nguoichoi${i + 1}`, name: `Người chơi ${i + 1}`,
  score: 40 - i * 2 - (i > 11 ? 1 : 0) }));

const EXCHANGES = {
  1: [
    { namekey: "DoiBanhThuongHang", itemgi: "itemevent", nameitem: "BanhTrungThuThuongHang",
      itemcan: [["LongDenKimCuong", "ItemEvent", 1], ["LongDenPhaQuan", "ItemEvent", 1]],
      thongtin: "Đổi 1 Bánh Trung Thu Thượng Hạng", gives: ["gift", "BanhTrungThuThuongHang", 1] },
    { namekey: "DoiLongDenGiay", itemgi: "itemevent", nameitem: "LongDenGiay",
      itemcan: [["LongDenCaChep", "ItemEvent", 2]], thongtin: "Đổi 5 Lồng Đèn Giấy", gives: ["gd2", "LongDenGiay", 5] },
  ],
  2: [
    { namekey: "DoiHopBanh", itemgi: "itemevent", nameitem: "HopBanhTrungThuThuongHang",
      itemcan: [["DaMatTrang", "ItemEvent", 3]], thongtin: "Đổi 1 Hộp Bánh Trung Thu Thượng Hạng",
      gives: ["gift", "HopBanhTrungThuThuongHang", 1] },
  ],
};

const whole = (v) => (/^[0-9]{1,6}$/.test(text(v)) ? Number(text(v)) : NaN);

function states(moc, points, claimed) {
  return moc.map((t, i) => (claimed.includes(i) ? "danhan" : points >= t ? "duocnhan" : "chuaduocnhan"));
}

class TrungThuGd2 {
  // tree: the lantern tree's areas (state(account), name(account), data(account)).
  constructor(tree) {
    this.tree = tree;
  }

  state(account) {
    const s = this.tree.state(account);
    // The scenario's `trungThu2024.gd2` shapes the start; the tree's state
    // keeps the running one.
    if (!s.gd2Running) {
      s.gd2 = structuredClone({ ...GD2, ...(this.tree.data(account).trungThu2024 || {}).gd2 });
      s.gd2Running = true;
    }
    return s;
  }

  has(s, name) {
    return name === "LongDenGiay" || name === "DaMatTrang" ? s.gd2[name] : (s.items[name] || 0);
  }

  take(s, name, n) {
    if (name === "LongDenGiay" || name === "DaMatTrang") s.gd2[name] -= n;
    else s.items[name] -= n;
  }

  yeuCau(g) {
    const one = (n) => (g.LongDenGiay >= COST[n].paper ? { name: "LongDenGiay", soluong: String(COST[n].paper) }
      : { name: "KimCuong", soluong: String(COST[n].diamonds) });
    return { yeucauX1: one(1), yeucauX10: one(10) };
  }

  panel(g) {
    return {
      LongDenGiay: String(g.LongDenGiay), YeuCau: this.yeuCau(g), QuaTichLuyGD2: states(MOC_GD2, g.solan, g.claimedGD2),
      allMocDiemGD2: MOC_GD2, solanthaplongden: g.solan,
    };
  }

  rankingTrack(g) {
    return { quatichluythiep: states(MOC_BXH, g.tang, g.claimedBXH), allMocDiemquatichluythiep: MOC_BXH,
      duoctangthiep: g.tang };
  }

  // An answer when `method` is one of these, else null.
  request(account, method, q) {
    const s = this.state(account);
    const g = s.gd2;
    const ok = (more) => ({ status: "0", message: "", ...more });
    const no = (message) => ({ status: "2", message });
    switch (method) {
      case "GetNhiemVu": {
        const quest = (namenhiemvu, dalam, max, name, soluong) => ({ namenhiemvu, dalam: String(Math.min(dalam, max)),
          maxnhiemvu: String(max), qua: { name, soluong } });
        return ok({ allNhiemvu: [
          quest("Thu thập lồng đèn", s.thuThap, 10, "LongDenGiay", "5"),
          quest("Giúp bạn bè lấy lồng đèn", s.banGiup + s.giupBanBe, 5, "BanhTrungThu", "1"),
          quest("Thắp lồng đèn", g.solan, 1000, "DaMatTrang", "2"),
          quest("Tặng bánh cho bạn bè", g.tang, 3, "HopBanhTrungThuThuongHang", "1"),
        ] });
      }
      case "MenuDoiManh":
      case "MenuDoiManh2": {
        const list = EXCHANGES[method.endsWith("2") ? 2 : 1];
        return ok({ ManhDoi: list.map((e) => ({ itemgi: e.itemgi, nameitem: e.nameitem, namekey: e.namekey })) });
      }
      case "XemManhDoi":
      case "XemManhDoi2":
      case "DoiQua":
      case "DoiQua2": {
        const e = EXCHANGES[method.endsWith("2") ? 2 : 1].find((x) => x.namekey === text(q.namemanh));
        if (!e) return no("Không có món đổi này");
        const duocdoi = e.itemcan.every(([n, , c]) => this.has(s, n) >= c);
        if (method.startsWith("XemManhDoi")) {
          return ok({
            manhdoi: { itemcan: e.itemcan.map(([nameitem, loaiitem]) => ({ nameitem, loaiitem })), thongtin: e.thongtin },
            hienthisoitemco: Object.fromEntries(e.itemcan.map(([n, , c]) => [n, `${this.has(s, n)}/${c}`])), duocdoi,
          });
        }
        if (!duocdoi) return no("Không đủ vật phẩm để đổi");
        for (const [n, , c] of e.itemcan) this.take(s, n, c);
        const [where, name, n] = e.gives;
        if (where === "gift") g.gifts[name] += n;
        else g[name] += n;
        return ok({ message: `Đổi thành công ${e.thongtin.replace(/^Đổi /, "")}` });
      }
      case "XemGiaMua":
      case "MuaXeng": {
        const name = text(q.nameitem);
        const n = whole(q.soluong);
        if (!Object.prototype.hasOwnProperty.call(PRICE, name)) return no("Vật phẩm này không bán");
        if (!(n >= 1 && n <= 500)) return no("Số lượng không hợp lệ");
        const before = g.bought[name] || 0;
        let gia = 0;
        for (let i = 0; i < n; i++) gia += PRICE[name] * (1 + Math.floor((before + i) / 10));
        if (method === "XemGiaMua") return ok({ gia: String(gia) });
        if (g.KimCuong < gia) return no("Không đủ kim cương");
        g.KimCuong -= gia;
        g.bought[name] = before + n;
        s.items[name] = (s.items[name] || 0) + n;
        return ok({ soitem: s.items[name] });
      }
      case "GetDataGD2":
        return ok({ DaMatTrang: String(g.DaMatTrang), ...this.panel(g) });
      case "ThapLongDen": {
        const n = text(q.solanquay);
        if (!COST[n]) return no("Số lần thắp không hợp lệ");
        const c = COST[n];
        if (g.LongDenGiay >= c.paper) g.LongDenGiay -= c.paper;
        else if (g.KimCuong >= c.diamonds) g.KimCuong -= c.diamonds;
        else return no("Không đủ Lồng Đèn Giấy và Kim Cương");
        const allqua = Array.from({ length: Number(n) }, () => structuredClone(PRIZES[g.drawn++ % PRIZES.length]));
        for (const p of allqua) {
          if (p.nameitem === "BanhTrungThuThuongHang") g.gifts.BanhTrungThuThuongHang += 1;
        }
        g.solan += Number(n);
        return ok({ allqua, ...this.panel(g) });
      }
      case "NhanQuaTichLuyGd2":
      case "NhanQuaTichLuyBXH": {
        const gd2 = method.endsWith("Gd2");
        const k = whole(q.mocqua);
        const moc = gd2 ? MOC_GD2 : MOC_BXH;
        const claimed = gd2 ? g.claimedGD2 : g.claimedBXH;
        if (!(k < moc.length) || (gd2 ? g.solan : g.tang) < moc[k] || claimed.includes(k)) {
          return no("Chưa đủ điều kiện nhận mốc này");
        }
        claimed.push(k);
        if (gd2) {
          g.DaMatTrang += k + 1;
          return ok({ DaMatTrang: String(g.DaMatTrang), ...this.panel(g) });
        }
        g.gifts.HopBanhTrungThuThuongHang += 1;
        return ok(this.rankingTrack(g));
      }
      case "Getitem": {
        const asked = Array.isArray(q.item) ? q.item.map(text) : [];
        return ok({ allitem: Object.fromEntries(asked.filter((n) => n in g.gifts).map((n) => [n, String(g.gifts[n])])) });
      }
      case "TangBanh": {
        const key = text(q.taikhoanban);
        const friends = this.tree.data(account).friends || {};
        if (!Object.prototype.hasOwnProperty.call(friends, key) || key === account) return no("Không tìm thấy bạn bè này");
        const kind = text(q.namephao);
        const n = whole(q.soluong);
        if (!(kind in g.gifts)) return no("Vật phẩm này không tặng được");
        if (!(n >= 1) || g.gifts[kind] < n) return no("Không đủ bánh để tặng");
        g.gifts[kind] -= n;
        const points = kind === "HopBanhTrungThuThuongHang" ? 5 * n : n;
        g.tang += points;
        const shown = friends[key].tenhienthi || key;
        g.nhatki.push(`Bạn đã tặng ${n} ${kind === "HopBanhTrungThuThuongHang" ? "hộp bánh" : "bánh"} cho ${shown}`);
        return ok({ message: `Đã tặng ${shown}` });
      }
      case "XemBXH": {
        const page = whole(q.trang);
        if (!(page >= 1)) return no("Trang không hợp lệ");
        const all = [...RIVALS.map((r) => ({ key: r.key, name: r.name, score: r.score })),
          { key: account, name: this.tree.name(account), score: g.tang }]
          .sort((a, b) => b.score - a.score || a.key.localeCompare(b.key));
        const alltop = all.slice((page - 1) * 10, (page - 1) * 10 + 11).map((r) => ({
          idobject: "KhungMacDinh", idfb: r.key, Name: r.name, diemtangthiep: String(r.score) }));
        return ok({ alltop, nhatki: [...g.nhatki], ...this.rankingTrack(g) });
      }
      default:
        return null;
    }
  }
}

module.exports = { TrungThuGd2 };
