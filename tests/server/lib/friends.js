"use strict";
// Friends of the scenario (`friends`: account key -> friend record) for the
// friend visits, their avatar lookups, and the pictures of the main server
// (`pictures`: folder -> file -> {w, h} for a still picture or "animation").

// Main/GetFriend {idFriend: display name, id: the visitor's account id,
// idfr: the friend's account key}. The visitor is the session's account: a
// request naming another account is refused.
function getFriend(scenario, account, data) {
  const texts = scenario.texts;
  const q = data || {};
  if (q.id !== account) return { status: "1", message: texts.wrongAccount };
  const friends = scenario.friends || {};
  const key = Object.prototype.hasOwnProperty.call(friends, q.idfr) ? q.idfr : undefined;
  const friend = key !== undefined ? friends[key] : undefined;
  if (!friend || !Array.isArray(friend.dao) || friend.dao.length === 0) {
    return { status: "1", message: texts.noSuchFriend };
  }
  return {
    status: "0",
    data: {
      dao: structuredClone(friend.dao),
      coban: structuredClone(friend.coban || {}),
      tenhienthi: friend.tenhienthi || key,
      taikhoan: friend.taikhoan || key,
    },
  };
}

// Main/GetAvtFriend {id: an account id}: the avatar and frame that account
// uses, a friend's or the player's own (`ownPictures`).
function getAvtFriend(scenario, account, data) {
  const id = data && data.id;
  const friends = Object.values(scenario.friends || {});
  const found = friends.find((f) => f.taikhoan === id) || (id === account ? scenario.ownPictures : undefined);
  if (!found) return { status: "1", message: scenario.texts.noSuchFriend };
  return { status: "0", data: { avtsudung: found.avtsudung || "", khungavtsudung: found.khungavtsudung || "" } };
}

// The picture folder/file: {kind: "animation"}, {kind: "still", w, h} or null.
function picture(scenario, folder, file) {
  const pictures = scenario.pictures || {};
  const inFolder = Object.prototype.hasOwnProperty.call(pictures, folder) ? pictures[folder] : undefined;
  if (!inFolder || !Object.prototype.hasOwnProperty.call(inFolder, file)) return null;
  const entry = inFolder[file];
  if (entry === "animation") return { kind: "animation" };
  const w = Number(entry && entry.w);
  const h = Number(entry && entry.h);
  if (!Number.isInteger(w) || !Number.isInteger(h) || w < 1 || h < 1 || w > 1024 || h > 1024) return null;
  return { kind: "still", w, h };
}

// A duel champion: a battle dragon spawn record of the given id.
function champion(id) {
  return {
    id, nameobject: "RongDat", sao: 3, tienhoa: 1,
    chiso: { hp: 2000, sucdanh: 300, hutmau: 0, netranh: 0, tilechimang: 0, giapso: 0, giapphantram: 0, xuyengiap: 0 },
    chisoget: { tocchay: 1, tamdanhxa: 1 },
  };
}

// The friend list, gifts between friends and the gift box of each account,
// in memory, started from the scenario the first time an account asks:
// every scenario friend is on the list (entry 0 of "allfriend" is the player),
// `friendGifts` wait in the friend-gift box, `giftBox` in the gift box. The
// account is always the one of the session or the channel (its token).
class FriendBook {
  constructor() {
    this.states = new Map();
  }

  state(scenario, account) {
    if (!this.states.has(account)) {
      this.states.set(account, {
        friends: Object.keys(scenario.friends || {}).filter((key) => key !== account), // never oneself
        waiting: structuredClone(scenario.friendGifts || []),
        gifts: structuredClone(scenario.giftBox || []),
      });
    }
    return this.states.get(account);
  }

  row(scenario, key) {
    const f = (scenario.friends || {})[key] || {};
    return { name: f.tenhienthi || key, idfb: key, objectId: f.taikhoan || key };
  }

  byName(scenario, account, name) {
    const st = this.state(scenario, account);
    return st.friends.find((key) => this.row(scenario, key).name === name);
  }

  // The plain road's friend list ("GetListFriend/id/<account>"), in the
  // shape of the request road's but with status "ok"; undefined for other
  // plain actions.
  plain(scenario, account, action) {
    if (action !== "GetListFriend") return undefined;
    return { ...this.request(scenario, account, "Main/GetListFriend", { id: account }), status: "ok" };
  }

  // The request road: "Main/GetListFriend", "Main/xemGiaoDich",
  // "Main/XoaQuaFriend"; undefined for other requests.
  request(scenario, account, name, data) {
    const q = data || {};
    const texts = scenario.texts;
    if (name === "Main/GetListFriend") {
      if (q.id !== account) return { status: "1", message: texts.wrongAccount };
      const st = this.state(scenario, account);
      const self = { name: account, idfb: account, objectId: account };
      return { status: "0", data: { allfriend: [self, ...st.friends.map((key) => this.row(scenario, key))] } };
    }
    if (name === "Main/xemGiaoDich") {
      // "item*" + name or "rong*" + kind, then "*" + the friend's display name.
      const parts = String(q.name || "").split("*");
      const friend = parts.length === 3 ? this.byName(scenario, account, parts[2]) : undefined;
      if (friend === undefined || !["item", "rong"].includes(parts[0])) return { status: "0", data: "false*" };
      return { status: "0", data: `true*Tặng ${parts[1]} cho ${parts[2]}` };
    }
    if (name === "Palvenor/KetQuaSolo") {
      // The friend duel's result ("win" or "thua"), counted once per duel started.
      const st = this.state(scenario, account);
      const ketqua = String(q.ketqua || "");
      if (st.duel === undefined || !["win", "thua"].includes(ketqua)) return { status: "1", message: "Không có trận đấu nào" };
      const key = st.duel;
      st.duel = undefined;
      st.duels = st.duels || {};
      const r = (st.duels[key] = st.duels[key] || { win: 0, thua: 0 });
      r[ketqua] += 1;
      return { status: "ok" };
    }
    if (name === "Main/XoaQuaFriend") {
      const st = this.state(scenario, account);
      const index = Number(q.indexqua);
      if (!Number.isInteger(index) || index < 0 || index >= st.waiting.length) {
        return { status: "1", message: texts.noSuchGift };
      }
      st.waiting.splice(index, 1);
      return { status: "0" };
    }
    return undefined;
  }

  // The pushes that answer an emitted event of the channel; undefined for
  // other events.
  answer(scenario, account, event, arg) {
    const st = this.state(scenario, account);
    const texts = scenario.texts;
    const friend = (data) => [{ event: "Friend", data }];
    const notice = (tb) => ({ event: "Thongbao", data: { tb, a: true, btok: true } });
    if (event === "quanhafriend") {
      // "quanha" starts a friend visit, "venha" ends it.
      if (arg === "quanha" || arg === "venha") st.visiting = arg === "quanha";
      return [];
    }
    if (event === "AddFriend") {
      const key = Object.keys(scenario.friends || {}).find((k) => this.row(scenario, k).name === arg);
      if (key === undefined) return friend({ Add: "" });
      if (st.friends.includes(key)) return [notice(texts.alreadyFriend)];
      st.friends.push(key);
      return friend({ Add: this.row(scenario, key) });
    }
    if (event === "DeleteFriend") {
      const key = this.byName(scenario, account, arg);
      if (key === undefined) return [notice(texts.noSuchFriend)];
      st.friends = st.friends.filter((k) => k !== key);
      return friend({ Delete: arg });
    }
    if (event === "tangqua") {
      const g = arg && typeof arg === "object" ? arg : {};
      const count = Number(g.soluong);
      if (this.byName(scenario, account, g.nameFriend) === undefined || !Number.isInteger(count) || count < 1) {
        return [notice(texts.giftRefused)];
      }
      return [...friend({ Tangqua: { nameitem: g.nameitem, soluong: count, idrong: g.idrong || "" } }),
        notice(texts.giftSent)];
    }
    if (event === "xemquafriend" || event === "nhanquafriend") {
      const index = Number(arg);
      const gift = Number.isInteger(index) ? st.waiting[index] : undefined;
      if (gift === undefined) return [notice(texts.noSuchGift)];
      if (event === "xemquafriend") return friend({ XemQua: gift });
      st.waiting.splice(index, 1);
      const claimed = gift.rong ? { rong: gift.rong } : { nameitemthuong: gift.nameitemthuong, soluong: gift.soluong };
      return friend({ nhanqua: claimed });
    }
    if (event === "solochientuong") {
      // the friend of the duel, for its result ("Palvenor"/"KetQuaSolo")
      st.duel = this.byName(scenario, account, arg);
      const key = this.byName(scenario, account, arg);
      if (key === undefined) return [notice(texts.noSuchFriend)];
      const duel = scenario.duel || {};
      return friend({
        solochientuong: {
          rongminh: duel.rongminh || champion("solo-minh"),
          rongfriend: duel.rongfriend || champion("solo-" + key),
        },
        skill: duel.skill || [],
        ...(duel.icons || {}),
      });
    }
    if (event === "xemqua") {
      const first = st.gifts[0];
      if (!first) return [];
      return [{ event: "Thongbao", data: { qualevel: first.title, qua: first.qua } }];
    }
    if (event === "nhanqua") {
      const first = st.gifts.shift();
      if (!first) return [];
      return [{ event: "Thongbao", data: { nhanqua: { qua: first.qua }, quaconlai: st.gifts.length } }];
    }
    return undefined;
  }
}

module.exports = { getFriend, getAvtFriend, picture, FriendBook };
