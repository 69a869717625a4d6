"use strict";
// The Christmas 2023 journey (class "EventNoel2023") per account in memory:
// the lap number, the stations of the map and their states, the current
// station and whether the lap reward may be claimed. The check-in, the shard
// exchange and the task list ("EventTrungThu2023"/"GetNhiemVu") stay with
// events.js; this area answers, after it:
//   EventNoel2023/GetData: the opening answer {time, data: {luotquavong,
//     tongsolancheckin, XuThamHiem, mocnhiemvu, infomocnv, odanglam,
//     batdaunhiemvu, sec, duocquavong, ngaydangnhap}}.
//   EventNoel2023/QuaVong: a finished lap's reward (status "ok"): the next
//     lap on a fresh map, {luotquavong, tongsolancheckin, mocnhiemvu, time};
//     before the lap is finished the refusal's status is the player's text.
// The scenario's `noel2023` shapes the state.

const { kept } = require("./util");

const CLASS = "EventNoel2023";
const METHODS = ["GetData", "QuaVong"];
const STATIONS = 8;
const JOURNEY = "Thời gian: 8 giờ";

const DEFAULTS = {
  luotquavong: 1,
  tongsolancheckin: 6,
  xu: 40,
  // the demo's first lap is done: every station reached, the lap reward waiting
  stations: Array(STATIONS).fill("dalam"),
  odanglam: STATIONS,
  ngaydangnhap: 6,
};

// The tasks of the current station ("mocnhiemvu"): none once the lap is done.
function tasks(s) {
  if (s.stations.every((st) => st === "dalam")) return [];
  return [{ key: "ThuHoachVang", tiendo: "Thu hoạch 1000 vàng (0/1000)", xong: "chuaxong" }];
}

class Noel {
  constructor(data = () => ({})) {
    this.data = data;
    this.states = new Map();
  }

  state(account) {
    return kept(this.states, account, () => structuredClone({ ...DEFAULTS, ...(this.data().noel2023 || {}) }));
  }

  static lapDone(s) {
    return s.stations.every((st) => st === "dalam");
  }

  // An answer when `name` is one of this event's requests, else null.
  request(account, name) {
    const [cls, method] = name.split("/");
    if (cls !== CLASS || !METHODS.includes(method)) return null;
    const s = this.state(account);
    if (method === "GetData") {
      return { status: "0", message: "", time: JOURNEY, data: {
        luotquavong: s.luotquavong,
        tongsolancheckin: String(s.tongsolancheckin),
        XuThamHiem: String(s.xu),
        mocnhiemvu: tasks(s),
        infomocnv: [...s.stations],
        odanglam: String(s.odanglam),
        batdaunhiemvu: false,
        sec: "0",
        duocquavong: Noel.lapDone(s),
        ngaydangnhap: String(s.ngaydangnhap),
      } };
    }
    // QuaVong
    if (!Noel.lapDone(s)) return { status: "Bạn chưa hoàn thành vòng này!" };
    s.luotquavong += 1;
    s.stations = ["chualam", ...Array(STATIONS - 1).fill("chuaduoclam")];
    s.odanglam = 1;
    return { status: "ok", luotquavong: s.luotquavong, tongsolancheckin: String(s.tongsolancheckin),
      mocnhiemvu: tasks(s), time: JOURNEY };
  }
}

Noel.CLASS = CLASS;
Noel.METHODS = METHODS;

module.exports = { Noel, STATIONS };
