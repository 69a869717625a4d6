"use strict";
// Stored fight records, in memory: the request road's "ReplayData" class,
// the record upload "UpdateReplayData.php?FileName=<id>" and the download
// "/DataReplay/<id>.txt". "UpdateReplayData" names a new fight id of the
// account; only a named id takes one upload (the exact body), and the
// download serves it as text. "GetTranDauReplay" is acknowledged.
// "GetNhatKiLoiDai" is the account's challenge fight log: its uploaded
// fights, where it was the first side, and one stored defence fight on the
// second side that every account has; the log names the server itself as
// the host of the records. "ShareTranDau" shares a fight of the log, and
// "GetKhoanhKhacTranDau" {idxem} lists the fights that player shared.

// A fight id: letters, digits, "-" and "_" only (it names a stored file).
const ID = /^[A-Za-z0-9_-]{1,64}$/;

// The challenger of every account's stored defence fight, and that fight on
// the game scene's stage (towers at x 48 and 72): one blue and one red
// dragon, summoned 3 s into the fight (after the countdown), walking
// towards each other for three steps.
const OPPONENT = { id: "acc-thachdau", name: "Kẻ thách đấu" };
const DEFENCE = {
  id: "tran-phongthu",
  text: JSON.stringify({
    DataTrieuHoi: [
      { x: "50", y: "-1", time: "3", Team: "TeamXanh", id: "x1", nameobject: "RongCay", sao: "1" },
      { x: "70", y: "-1", time: "3", Team: "TeamDo", id: "d1", nameobject: "RongBang", sao: "1" },
    ],
    DataPosition: {
      x1: [{ x: "50", anim: "Walking" }, { x: "50.2", anim: "Walking" }, { x: "50.4", anim: "Idlle" }],
      d1: [{ x: "70", anim: "Walking" }, { x: "69.8", anim: "Walking" }, { x: "69.6", anim: "Idlle" }],
    },
    thangthua: "Thang",
  }),
};

class Replays {
  constructor() {
    this.next = 1;
    this.pending = new Map(); // id -> {account, thangthua}
    this.stored = new Map(); // id -> {account, thangthua, text}
    this.shared = new Map(); // account -> ids of its log it shared, in order
  }

  // The fight log of account, oldest first, with records served by host.
  log(account, host) {
    const own = [...this.stored.entries()].filter(([, r]) => r.account === account);
    const fights = own.map(([id, r], i) => ({
      idtrandau: id,
      serverData: host,
      player1: { name: account, thangthua: r.thangthua, player: "1" },
      player2: { id: OPPONENT.id, name: OPPONENT.name, thangthua: r.thangthua === "Thang" ? "Thua" : "Thang", player: "2" },
      timeTranDau: `${i + 1} phút trước`,
      trangthaiphongthu: "Tấn công",
      topthaydoi: r.thangthua === "Thang" ? "1" : "0",
    }));
    fights.unshift({
      idtrandau: DEFENCE.id,
      serverData: host,
      player1: { name: account, thangthua: "Thua", player: "2" },
      player2: { id: OPPONENT.id, name: OPPONENT.name, thangthua: "Thang", player: "1" },
      timeTranDau: "1 giờ trước",
      trangthaiphongthu: "Phòng thủ",
      topthaydoi: "-3",
    });
    return fights;
  }

  // The road's answer for `name`, or null when it is not this class's;
  // host ("address:port") serves the records the fight log names.
  request(account, name, data, host) {
    const d = data && typeof data === "object" ? data : {};
    if (name === "ReplayData/UpdateReplayData") {
      const thangthua = d.thangthua === "Thang" || d.thangthua === "Thua" ? d.thangthua : null;
      if (!thangthua) return { status: "1", message: "thangthua" };
      const id = `tran-${this.next++}`;
      this.pending.set(id, { account, thangthua });
      return { status: "0", idtrandau: id };
    }
    if (name === "ReplayData/GetTranDauReplay") {
      return { status: "0", idtrandau: typeof d.idtrandau === "string" ? d.idtrandau : "" };
    }
    if (name === "ReplayData/GetNhatKiLoiDai") {
      return { status: "0", message: "", data: { alltrandau: this.log(account, host || "") } };
    }
    if (name === "ReplayData/ShareTranDau") {
      const known = typeof d.idtrandau === "string" &&
        this.log(account, "").some((f) => f.idtrandau === d.idtrandau);
      if (!known) return { status: "1", message: "Không tìm thấy trận đấu!" };
      const mine = this.shared.get(account) || [];
      if (!mine.includes(d.idtrandau)) mine.push(d.idtrandau);
      this.shared.set(account, mine);
      return { status: "0", message: "Chia sẻ trận đấu thành công!" };
    }
    if (name === "ReplayData/GetKhoanhKhacTranDau") {
      // The moments a player shared from its fight log: status "2" when none.
      const who = typeof d.idxem === "string" ? d.idxem : "";
      const ids = this.shared.get(who) || [];
      const alltrandau = this.log(who, host || "").filter((f) => ids.includes(f.idtrandau))
        .map((f) => ({ ...f, like: "0" }));
      return alltrandau.length ? { status: "0", data: { alltrandau } } : { status: "2" };
    }
    return null;
  }

  // Takes the record of a named id once; false for another id or a second upload.
  upload(id, text) {
    if (typeof id !== "string" || !ID.test(id) || !this.pending.has(id)) return false;
    const p = this.pending.get(id);
    this.pending.delete(id);
    this.stored.set(id, { ...p, text });
    return true;
  }

  // The stored text of id, or null.
  download(id) {
    if (typeof id !== "string" || !ID.test(id)) return null;
    if (id === DEFENCE.id) return DEFENCE.text;
    const r = this.stored.get(id);
    return r ? r.text : null;
  }
}

module.exports = { Replays };
