"use strict";
// The player profile per account, class "Main" of the road: the information
// page of a player (the account itself, a scenario friend or another demo
// account), its note, and the avatars and frames the account owns and uses.
//
//   "GetTTNguoiChoi" {id}                 {"status":"0","info":{tenhienthi, guild, danhhieu, toc, capdo, dao,
//                                          soluongrong, ghichu}}; an unknown id: status "1"
//   "SaveGhiChu" {id, ghichu}             the account's own note (at most 100 characters)
//   "LoadAvt" {id, loai}                  loai "avt" or "khungavt": {"status":"ok","data":{all<loai>: [...],
//                                          <loai>sudung}}
//   "LoadChonAvt" {id, avtchon, loai}     {"status":"ok","info": description} of an owned one
//   "ChonAvt" {id, avtchon, loai}         uses an owned one: {"status":"ok","name"}
// A refusal carries its text as the status ("Ảnh không hợp lệ", ...), or
// status "1" with a message.

const { text } = require("./util");

const OWNED = { avt: ["avt1", "avt2", "avt3"], khungavt: ["khungdong", "khungbac"] };
const NOTE_MAX = 100;
const TRIBES = { Lua: "Lửa", Dat: "Đất", Sam: "Sấm", Cay: "Cây", Bang: "Băng" };

class Profile {
  // islands, bag: the island state and the bag; scenarioData(account): the scenario as it sees it.
  constructor(islands, bag, scenarioData) {
    this.islands = islands;
    this.bag = bag;
    this.scenarioData = scenarioData;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      const own = this.scenarioData(account).ownPictures || {};
      this.states.set(account, { ghichu: "", use: { avt: text(own.avtsudung) || OWNED.avt[0],
        khungavt: text(own.khungavtsudung) || OWNED.khungavt[0] } });
    }
    return this.states.get(account);
  }

  info(account, id) {
    const sd = this.scenarioData(account);
    if (id === account) {
      const s = this.islands.state(account);
      const snapshot = sd.loginSnapshot || {};
      const toc = text((snapshot.coban || {}).toc);
      const dragons = s.islands.reduce((n, i) => n + i.rong.length, 0) + this.bag.state(account).dragons.length;
      return { tenhienthi: text(snapshot.tenhienthi) || account, guild: "", danhhieu: "Tân thủ", toc: TRIBES[toc] || toc,
        capdo: "1", dao: String(s.islands.filter((i) => i.owned).length), soluongrong: String(dragons),
        ghichu: this.state(account).ghichu };
    }
    const friend = (sd.friends || {})[id];
    if (friend) {
      const c = friend.coban || {};
      const dragons = (friend.dao || []).reduce((n, d) => n + (Array.isArray(d.rong) ? d.rong.length : 0), 0);
      return { tenhienthi: text(friend.tenhienthi), guild: "", danhhieu: "Tân thủ", toc: TRIBES[c.toc] || text(c.toc),
        capdo: text(c.level), dao: String((friend.dao || []).length), soluongrong: String(dragons),
        ghichu: this.states.has(id) ? this.states.get(id).ghichu : "" };
    }
    return null;
  }

  request(account, name, data) {
    const d = data && typeof data === "object" ? data : {};
    const loai = text(d.loai);
    switch (name) {
      case "Main/GetTTNguoiChoi": {
        const info = this.info(account, text(d.id));
        return info ? { status: "0", info } : { status: "1", message: "Không tìm thấy người chơi" };
      }
      case "Main/SaveGhiChu": {
        if (text(d.id) !== account) return { status: "1", message: "Chỉ sửa được ghi chú của mình" };
        const note = text(d.ghichu);
        if ([...note].length > NOTE_MAX) return { status: "1", message: `Ghi chú tối đa ${NOTE_MAX} ký tự` };
        this.state(account).ghichu = note;
        return { status: "0", message: "Đã lưu ghi chú" };
      }
      case "Main/LoadAvt":
        if (!OWNED[loai]) return { status: "Ảnh không hợp lệ" };
        return { status: "ok", data: { [`all${loai}`]: [...OWNED[loai]], [`${loai}sudung`]: this.state(account).use[loai] } };
      case "Main/LoadChonAvt":
      case "Main/ChonAvt": {
        const chosen = text(d.avtchon);
        if (!OWNED[loai] || !OWNED[loai].includes(chosen)) return { status: "Ảnh không hợp lệ" };
        if (name === "Main/LoadChonAvt") {
          return { status: "ok", info: loai === "avt" ? `Ảnh đại diện ${chosen}` : `Khung ảnh ${chosen}` };
        }
        this.state(account).use[loai] = chosen;
        return { status: "ok", name: chosen };
      }
      default:
        return null;
    }
  }
}

module.exports = { Profile, OWNED };
