"use strict";
// The challenge arena per account, in memory: a ladder of eleven computer
// players and the free challenges left (5 a day).
// Channel emits, answered on the pushed event "LoiDai":
//   "getUserLoiDai"          {"usertop": {"usertop": [11 entries], "soluotdauloidai"}}
//   "DanhLoiDai" <name>      {"danhloidai": {doihinh, skill, doihinhfriend, icons},
//                            "Record": "True"} for a ladder player; a free
//                            challenge (or a bought one) is used up
// Road requests:
//   "Main/xemdauloidai"      status "0" while a challenge is left, "1" with the
//                            offer to buy one, "3" for the top of the ladder
//   "Main/MuaLuotDau2kc"     buys one challenge (status "0")
//   "Main/GetTopLoiDai"      {"top": page from 0}: 10 entries of the 100 pages
//                            ({"idfb", "Top", "Name"}); pages past the ladder are empty
// The fight log ("ReplayData/GetNhatKiLoiDai") is the record store's
// (lib/replays.js): the recorded challenges uploaded after their fights.

const FREE = 5;
const PAGE = 10;
const LADDER = [
  "Hắc Long Vương", "Bạch Hổ", "Thanh Long", "Chu Tước", "Huyền Vũ", "Kỳ Lân",
  "Phượng Hoàng", "Lôi Thần", "Hỏa Vương", "Băng Cơ", "Thổ Địa",
];
const KINDS = ["RongSam", "RongBang", "RongCay", "RongDat", "RongVang"]; // kinds with pictures and battle templates
const KIND_NAMES = { RongSam: "Rồng Sấm", RongBang: "Rồng Băng", RongCay: "Rồng Cây", RongDat: "Rồng Đất", RongVang: "Rồng Vàng" };
const STATS = {
  hp: 2000, sucdanh: 300, hutmau: 0, netranh: 0, tilechimang: 0, giapso: 0, giapphantram: 0, xuyengiap: 0,
};

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

function ladder() {
  return LADDER.map((name, k) => ({
    tenhienthi: name,
    idfb: "bot",
    top: k + 1,
    chientuong: KINDS[k % KINDS.length],
    sao: 1 + (k % 5),
  }));
}

function defenders(rank) {
  return [0, 1, 2].map((i) => ({
    id: `loidai-${rank}-${i}`,
    nameobject: KINDS[(rank + i) % KINDS.length],
    namerong: KIND_NAMES[KINDS[(rank + i) % KINDS.length]],  // gives the fighter its statistics row
    sao: 3,
    chiso: { ...STATS },
    chisoget: { tocchay: 1, tamdanhxa: 1 },
  }));
}

class LoiDai {
  constructor() {
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) this.states.set(account, { free: FREE, bought: 0 });
    return this.states.get(account);
  }

  // The pushes answering one channel emit, or null when it is not the arena's.
  answer(scenarioData, account, event, arg) {
    if (event === "winloidai") {
      // A won challenge fight: counted once per challenge started.
      const s = this.state(account);
      if (s.fighting) {
        s.fighting = false;
        s.wins = (s.wins || 0) + 1;
      }
      return [];
    }
    if (event === "getUserLoiDai") {
      const s = this.state(account);
      return [{ event: "LoiDai", data: { usertop: { usertop: ladder(), soluotdauloidai: String(s.free) } } }];
    }
    if (event !== "DanhLoiDai") return null;
    const name = text(arg);
    const rank = LADDER.indexOf(name);
    if (rank <= 0) return []; // not on the ladder, or its top
    const s = this.state(account);
    if (s.bought > 0) s.bought--;
    else if (s.free > 0) s.free--;
    else return [];
    s.fighting = name;
    const setUp = (scenarioData && scenarioData.pushes && scenarioData.pushes.DoiHinhDanh || [])
      .map((p) => p && p.data).find((d) => d && Array.isArray(d.doihinh)) || { doihinh: [], skill: [] };
    return [{
      event: "LoiDai",
      data: {
        danhloidai: {
          doihinh: setUp.doihinh,
          skill: setUp.skill || [],
          doihinhfriend: defenders(rank),
          icontoclenh: "false", iconcovip: "true", iconhoathanlong: "false", iconNuiThanBi: "false",
          icontoclenhfriend: "false", iconcovipfriend: "false", iconhoathanlongfriend: "false",
          iconNuiThanBifriend: "false",
        },
        Record: "True",
      },
    }];
  }

  // The answer of one road request, or null when it is not the arena's.
  request(account, name, data) {
    const s = this.state(account);
    switch (name) {
      case "Main/xemdauloidai":
        if (s.free > 0 || s.bought > 0) return { status: "0", message: "" };
        return { status: "1", message: "Bạn đã hết lượt miễn phí, mua thêm 1 lượt với 2 kim cương?" };
      case "Main/MuaLuotDau2kc":
        s.bought++;
        return { status: "0", message: "" };
      case "Main/GetTopLoiDai": {
        const page = Number.parseInt(text(data && data.top), 10);
        if (!Number.isInteger(page) || page < 0 || page > 99) return { status: "1", message: "Trang không hợp lệ" };
        const rows = ladder().slice(page * PAGE, page * PAGE + PAGE)
          .map((e) => ({ idfb: e.idfb, Top: String(e.top), Name: e.tenhienthi }));
        return { status: "0", message: "", data: rows };
      }
      default:
        return null;
    }
  }
}

module.exports = { LoiDai, LADDER, FREE };
