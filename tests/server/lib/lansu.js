"use strict";
// The lion-dance boss per account, in memory: the road's class "LanSu". The
// account belongs to one tribe; the boss can be beaten 3 times, each buff
// ("lucky", "dame", "hp") bought once with diamonds; a win adds the boss's
// hit points to the tribe's damage and fame to the account. The tribe
// ranking holds fixed contributors per tribe with the account among them.

const TRIBES = ["Sam", "Cay", "Bang", "Lua", "Dat"];
const BUFFS = { lucky: 50, dame: 100, hp: 100 };
const MAX_WINS = 3;
const START_DIAMONDS = 1000;
const BOSS = { NameBossLanSu: "Lua", dame: 500, hp: 30000 }; // the template "LanSuLua"
const FAME_PER_WIN = 10;
// Damage to the boss per tribe before anyone plays, in the ranking's order.
const START_DAMAGE = { Sam: 120000, Cay: 95000, Bang: 150000, Lua: 80000, Dat: 0 };

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

function refusal(message) {
  return { status: "1", message };
}

// Two fixed contributors per tribe, best first.
function contributors(tribe) {
  const i = TRIBES.indexOf(tribe);
  return [
    { idfb: `lansu-${tribe}-1`, Name: `Người chơi ${tribe} 1`, DanhVong: 900 - i * 100 },
    { idfb: `lansu-${tribe}-2`, Name: `Người chơi ${tribe} 2`, DanhVong: 400 - i * 50 },
  ];
}

class LanSu {
  // options: { toc: the account's tribe, tocwin: the last period's winner }.
  constructor(options = {}) {
    this.toc = TRIBES.includes(options.toc) ? options.toc : "Sam";
    this.tocwin = TRIBES.includes(options.tocwin) ? options.tocwin : "Lua";
    this.damage = { ...START_DAMAGE };
    this.accounts = new Map();
  }

  state(account) {
    let s = this.accounts.get(account);
    if (!s) {
      s = { wins: 0, diamonds: START_DIAMONDS, buffs: new Set(), fighting: false, fame: 0, name: account };
      this.accounts.set(account, s);
    }
    return s;
  }

  // The entries of a tribe's ranking, best first, the account included
  // once it has fame.
  top(tribe) {
    const rows = contributors(tribe);
    for (const [account, s] of this.accounts) {
      if (tribe === this.toc && s.fame > 0) rows.push({ idfb: account, Name: s.name, DanhVong: s.fame });
    }
    rows.sort((a, b) => b.DanhVong - a.DanhVong);
    return rows.slice(0, 10).map((r) => ({ ...r, DanhVong: String(r.DanhVong) }));
  }

  // The answer to method (without the class) with data, or null for
  // another method.
  request(account, method, data) {
    const s = this.state(account);
    const d = data && typeof data === "object" ? data : {};
    switch (method) {
      case "GetData": {
        const answer = { status: "0", message: "", soLanDanhLanSu: String(s.wins), Tocwin: this.tocwin };
        for (const name of Object.keys(BUFFS)) answer["buff" + name] = s.buffs.has(name) ? 1 : 0;
        return answer;
      }
      case "DanhLanSu":
        if (s.wins >= MAX_WINS) return refusal(`Bạn đã đánh thắng Trùm Lân Sư ${MAX_WINS} lần`);
        s.fighting = true;
        return { status: "0", message: "", ...BOSS };
      case "MuaBuff": {
        const name = text(d.namebuff);
        if (!Object.prototype.hasOwnProperty.call(BUFFS, name)) return refusal("Không có buff này");
        if (s.buffs.has(name)) return refusal("Bạn đã mua buff này");
        if (s.diamonds < BUFFS[name]) return refusal("Không đủ kim cương");
        s.diamonds -= BUFFS[name];
        s.buffs.add(name);
        return { status: "0", message: "Mua buff thành công" };
      }
      case "KetQua": {
        const kq = text(d.kq);
        if (kq !== "Thang" && kq !== "Thua") return refusal("Kết quả không hợp lệ");
        if (!s.fighting) return refusal("Không có trận đánh Trùm Lân Sư nào");
        s.fighting = false;
        if (kq === "Thang") {
          s.wins++;
          s.fame += FAME_PER_WIN;
          this.damage[this.toc] += BOSS.hp;
        }
        return { status: "0", message: "" };
      }
      case "GetBXH":
        return { status: "0", message: "", TopDameBossTheoToc: { ...this.damage }, arrayTop: this.top(this.toc) };
      case "SwichBxhDanhVong": {
        const tribe = text(d.Toc);
        if (!TRIBES.includes(tribe)) return refusal("Không có tộc này");
        return { status: "0", message: "", arrayTop: this.top(tribe) };
      }
      default:
        return null;
    }
  }
}

module.exports = { LanSu, TRIBES, BUFFS, MAX_WINS, START_DIAMONDS, BOSS, START_DAMAGE };
