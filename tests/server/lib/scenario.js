"use strict";
// Scenario files decide the server's answers and pushes (see README.md,
// "Scenarios"). Tests load another file or merge changes at run time through
// /control/scenario.

const fs = require("node:fs");
const path = require("node:path");

const DEFAULTS = {
  serverList: { allserver: [], linkdown: "{host}" },
  accounts: {},
  acceptAnyAccount: false,
  gameLogin: {},
  counter: "increment",
  requests: {},
  unknownRequest: { status: "1", message: "Chức năng này chưa có trên máy chủ thử" },
  delays: {},
  plain: {},
  pushes: {},
  accountService: { otp: "246810" },
  news: {},
  friends: {},
  ownPictures: {},
  pictures: {},
  dailyGift: [],
  friendGifts: [],
  giftBox: [],
  shop: { goods: {}, adGoods: [] },
  texts: {
    wrongLogin: "Sai tài khoản hoặc mật khẩu",
    accountExists: "Tài khoản đã tồn tại",
    emailUsed: "Email đã được sử dụng",
    wrongOtp: "Mã OTP không đúng",
    signUpDone: "Đăng ký tài khoản thành công",
    otpSent: "Đã gửi lại mã OTP tới email của bạn",
    noSuchEmail: "Email không tồn tại",
    badPage: "Trang không hợp lệ",
    noSuchArticle: "Bài viết không tồn tại",
    noSuchFriend: "Không tìm thấy bạn bè",
    wrongAccount: "Tài khoản không hợp lệ",
    noSuchGift: "Quà không tồn tại",
    alreadyFriend: "Hai bạn đã là bạn bè",
    giftSent: "Tặng quà thành công",
    giftRefused: "Không tặng được vật phẩm này.",
    adRefused: "Bạn đã nhận gói quà này rồi",
    badPurchase: "Không thể mua vật phẩm này",
  },
};

const MERGED_KEYS = ["accounts", "gameLogin", "requests", "delays", "plain", "pushes", "texts",
  "accountService", "news", "friends", "pictures"];

class Scenario {
  constructor(dir) {
    this.dir = dir;
    this.data = structuredClone(DEFAULTS);
    this.cursors = new Map();
  }

  load(file) {
    const parsed = JSON.parse(fs.readFileSync(file, "utf8"));
    if (!parsed || typeof parsed !== "object" || Array.isArray(parsed)) {
      throw new Error("a scenario is a JSON object");
    }
    this.data = structuredClone(DEFAULTS);
    this.cursors.clear();
    this.merge(parsed);
  }

  // A file of the scenarios folder, by name only.
  loadNamed(name) {
    if (typeof name !== "string" || !/^[A-Za-z0-9_-]+(\.json)?$/.test(name)) {
      throw new Error("a scenario is named by letters, digits, '-' and '_'");
    }
    this.load(path.join(this.dir, name.endsWith(".json") ? name : `${name}.json`));
  }

  merge(changes) {
    for (const [key, value] of Object.entries(changes)) {
      if (key === "comment") continue;
      if (MERGED_KEYS.includes(key) && value && typeof value === "object" && !Array.isArray(value)) {
        this.data[key] = { ...this.data[key], ...value };
      } else {
        this.data[key] = value;
      }
      if (key === "requests") for (const name of Object.keys(value || {})) this.cursors.delete(name);
    }
  }

  // The answer to "class/method": an object, or a list answered in turn (the
  // last one repeats).
  answerFor(name) {
    let entry = Object.prototype.hasOwnProperty.call(this.data.requests, name)
      ? this.data.requests[name]
      : this.data.unknownRequest;
    if (Array.isArray(entry)) {
      const i = this.cursors.get(name) || 0;
      this.cursors.set(name, i + 1);
      entry = entry[Math.min(i, entry.length - 1)];
    }
    const delayMs = Number(this.data.delays[name]) || 0;
    return { answer: structuredClone(entry || {}), delayMs };
  }

  // The scenario as one account sees it: the keys of `perAccount[account]`
  // (e.g. a new player's own `loginSnapshot`, `islands` and `newPlayer`)
  // in place of the scenario's.
  forAccount(account) {
    const own = (this.data.perAccount || {})[account];
    return own && typeof own === "object" ? { ...this.data, ...own } : this.data;
  }

  plainFor(action) {
    if (Object.prototype.hasOwnProperty.call(this.data.plain, action)) return this.data.plain[action];
    return this.data.plainDefault;
  }

  // The pushes that answer `event` of `account`: its own `perAccount`
  // pushes in place of the scenario's, when it has them.
  pushesFor(event, account) {
    const pushes = this.forAccount(account).pushes;
    const list = pushes && typeof pushes === "object" ? pushes[event] : undefined;
    return Array.isArray(list) ? list : [];
  }

  // A copy of `value` with "{host}" in every string replaced by host:port.
  fill(value, host) {
    if (typeof value === "string") return value.split("{host}").join(host);
    if (Array.isArray(value)) return value.map((v) => this.fill(v, host));
    if (value && typeof value === "object") {
      const out = {};
      for (const [k, v] of Object.entries(value)) out[k] = this.fill(v, host);
      return out;
    }
    return value;
  }
}

module.exports = { Scenario };
