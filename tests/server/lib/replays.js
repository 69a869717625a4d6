"use strict";
// Stored fight records, in memory: the request road's "ReplayData" class,
// the record upload "UpdateReplayData.php?FileName=<id>" and the download
// "/DataReplay/<id>.txt". "UpdateReplayData" names a new fight id of the
// account; only a named id takes one upload (the exact body), and the
// download serves it as text. "GetTranDauReplay" is acknowledged.

// A fight id: letters, digits, "-" and "_" only (it names a stored file).
const ID = /^[A-Za-z0-9_-]{1,64}$/;

class Replays {
  constructor() {
    this.next = 1;
    this.pending = new Map(); // id -> {account, thangthua}
    this.stored = new Map(); // id -> {account, thangthua, text}
  }

  // The road's answer for `name`, or null when it is not this class's.
  request(account, name, data) {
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
    const r = this.stored.get(id);
    return r ? r.text : null;
  }
}

module.exports = { Replays };
