"use strict";
// The mid-autumn 2024 lantern trees ("EventTrungThu2024"), per account in
// memory; a friend's tree is that friend's own state. The scenario's
// `trungThu2024` ({items, need, tree, giupBanBe, ...}, also per account)
// shapes an account's start; every other account starts from the defaults.
//   GetData: the tree, the counts, the needs and the event's end.
//   LamBanh: one mooncake from the needed ingredients.
//   ChoPanDaAn: a cake for the panda, which knocks the first free lantern down
//     (a lantern kind and a butterfly more); a bare tree grows anew.
//   ChoPanDaFriendAn {idFriend, id, idfr}: the same on the friend idfr's tree:
//     the lantern is kept there for the friend, who is told by an "Event"
//     push ("emitevent" "phantuhai"); others looking at that tree see it go
//     ("phantuhaifriend"). Five helps give a free cake.
//   QuaNhaFriend {idFriend, id, idfr}: the friend's tree and butterflies.
//   NhanLongDenFriend {vitri}: claims a lantern a friend knocked down.

const { text } = require("./util");
const { TrungThuGd2 } = require("./trungthu-gd2");

const CLASS = "EventTrungThu2024";
const KINDS = ["LongDenKimCuong", "LongDenPhaQuan", "LongDenOval", "LongDenCaChep", "LongDenTron"];
const SLOTS = 8;

const DEFAULTS = {
  need: { BotMi: 2, TrungGa: 1, HatSen: 1 },
  items: { BotMi: 5, TrungGa: 2, HatSen: 3, BanhTrungThu: 2, LongDenKimCuong: 0, LongDenPhaQuan: 1, LongDenOval: 0,
    LongDenCaChep: 2, LongDenTron: 0, BuomXanh: 3 },
  tree: null, // lantern records; null: a fresh tree
  thuThap: 3, // lanterns collected since the event began
  banGiup: 0, // of which friends knocked down
  giupBanBe: 0, // helps since the last free cake
  timeketthuc: "Kết thúc: 23:59 30/09/2024",
};

function freshTree(round) {
  return Array.from({ length: SLOTS }, (_, i) => ({
    name: KINDS[(i + round) % KINDS.length], dahai: false, friend: { id: "", name: "" },
  }));
}

const free = (r) => !r.dahai && !r.friend.id;

class TrungThu2024 {
  // data(account): the scenario seen by that account; deliver(account, event, data)
  // pushes to another account's open channels.
  constructor(data = () => ({}), deliver = () => {}) {
    this.data = data;
    this.deliver = deliver;
    this.states = new Map();
    this.viewing = new Map(); // account -> the friend whose tree it shows
    this.gd2 = new TrungThuGd2(this); // the pop-ups and the lantern-lighting panel
  }

  state(account) {
    if (!this.states.has(account)) {
      const own = this.data(account).trungThu2024 || {};
      const s = structuredClone({ ...DEFAULTS, ...own, items: { ...DEFAULTS.items, ...(own.items || {}) } });
      s.round = 0;
      if (!Array.isArray(s.tree)) s.tree = freshTree(0);
      this.states.set(account, s);
    }
    return this.states.get(account);
  }

  name(account) {
    const known = (this.data(account).accounts || {})[account];
    return (known && known.tenhienthi) || account;
  }

  // The friend a visit or a friend feeding names, or a refusal.
  friendOf(account, data) {
    if (text(data.id) !== account) return { refused: { status: "1", message: "Sai tài khoản" } };
    const key = text(data.idfr);
    const friends = this.data(account).friends || {};
    if (!Object.prototype.hasOwnProperty.call(friends, key) || key === account) {
      return { refused: { status: "2", message: "Không tìm thấy bạn bè này" } };
    }
    return { key, shown: friends[key].tenhienthi || key };
  }

  // A tree with no free lantern grows anew; true when it did.
  regrow(s) {
    if (s.tree.some(free)) return false;
    s.round += 1;
    s.tree = freshTree(s.round);
    return true;
  }

  // An answer when `name` is a request of the mid-autumn screen, else null:
  // {answer, pushes} (pushes go to the asking account).
  request(account, name, data = {}) {
    const [cls, method] = name.split("/");
    if (cls !== CLASS) return null;
    const s = this.state(account);
    const q = data || {};
    const ok = (more) => ({ answer: { status: "0", message: "", ...more }, pushes: [] });
    const no = (message) => ({ answer: { status: "2", message }, pushes: [] });
    switch (method) {
      case "GetData":
        this.viewing.delete(account);
        return ok({
          NguyenLieuYeuCau: { ...s.need },
          timeketthuc: s.timeketthuc,
          data: {
            alllongden: structuredClone(s.tree), allItem: { ...s.items },
            TongSoLongDenThuThap: String(s.thuThap), TongSoLongDenBanGiup: String(s.banGiup),
            TongSoLanGiupBanBe: s.giupBanBe,
          },
        });
      case "LamBanh": {
        if (Object.entries(s.need).some(([n, c]) => (s.items[n] || 0) < c)) return no("Không đủ nguyên liệu để làm bánh");
        for (const [n, c] of Object.entries(s.need)) s.items[n] -= c;
        s.items.BanhTrungThu += 1;
        const item = Object.fromEntries(Object.keys(s.need).map((n) => [n, s.items[n]]));
        return ok({ item: { ...item, BanhTrungThu: s.items.BanhTrungThu } });
      }
      case "ChoPanDaAn": {
        if (s.items.BanhTrungThu < 1) return no("Bạn không còn bánh trung thu");
        const bare = this.regrow(s);
        const i = s.tree.findIndex(free);
        const kind = s.tree[i].name;
        s.tree[i].dahai = true;
        s.items.BanhTrungThu -= 1;
        s.items[kind] = (s.items[kind] || 0) + 1;
        s.items.BuomXanh += 1;
        s.thuThap += 1;
        const grown = this.regrow(s) || bare;
        return ok({
          BanhTrungThu: s.items.BanhTrungThu, phantuhai: i, nameLongDen: kind, soluong: String(s.items[kind]),
          BuomXanh: s.items.BuomXanh, alllongden: grown ? structuredClone(s.tree) : [],
          TongSoLongDenThuThap: String(s.thuThap), TongSoLongDenBanGiup: String(s.banGiup),
        });
      }
      case "QuaNhaFriend": {
        const f = this.friendOf(account, q);
        if (f.refused) return { answer: f.refused, pushes: [] };
        const t = this.state(f.key);
        this.viewing.set(account, f.key);
        return ok({ data: { alllongden: structuredClone(t.tree), BuomXanh: t.items.BuomXanh } });
      }
      case "ChoPanDaFriendAn": {
        const f = this.friendOf(account, q);
        if (f.refused) return { answer: f.refused, pushes: [] };
        if (s.items.BanhTrungThu < 1) return no("Bạn không còn bánh trung thu");
        const t = this.state(f.key);
        const j = t.tree.findIndex(free);
        if (j < 0) return no(`Cây của ${f.shown} không còn lồng đèn`);
        const who = this.name(account);
        t.tree[j].friend = { id: account, name: who };
        s.items.BanhTrungThu -= 1;
        s.giupBanBe += 1;
        let message = `Bạn đã giúp ${f.shown} lấy 1 lồng đèn`;
        if (s.giupBanBe >= 5) {
          s.giupBanBe = 0;
          s.items.BanhTrungThu += 1;
          message += ", nhận 1 bánh trung thu miễn phí";
        }
        this.deliver(f.key, "Event", { emitevent: { phantuhai: j, tenhienthi: who, taikhoan: account,
          message: `${who} đã giúp bạn lấy 1 lồng đèn` } });
        for (const [viewer, key] of this.viewing) {
          if (key === f.key && viewer !== account) this.deliver(viewer, "Event", { emitevent: { phantuhaifriend: j } });
        }
        const answer = ok({ BanhTrungThu: s.items.BanhTrungThu, phantuhai: j, TongSoLanGiupBanBe: s.giupBanBe });
        answer.pushes = [{ event: "Event", data: { emitevent: { message } } }];
        return answer;
      }
      case "NhanLongDenFriend": {
        const v = text(q.vitri);
        const i = /^[0-9]{1,2}$/.test(v) ? Number(v) : -1;
        const r = s.tree[i];
        if (!r || r.dahai || !r.friend.id) return no("Không có lồng đèn để nhận");
        r.dahai = true;
        r.friend = { id: "", name: "" };
        s.items[r.name] = (s.items[r.name] || 0) + 1;
        s.thuThap += 1;
        s.banGiup += 1;
        this.regrow(s);
        return ok({
          nameLongDen: r.name, soluong: String(s.items[r.name]), alllongden: structuredClone(s.tree),
          TongSoLongDenThuThap: String(s.thuThap), TongSoLongDenBanGiup: String(s.banGiup),
        });
      }
      default: {
        const answer = this.gd2.request(account, method, q);
        return answer ? { answer, pushes: [] } : null;
      }
    }
  }
}

module.exports = { TrungThu2024, CLASS };
