"use strict";
// The trial arena per account, in memory: a list of rentable dragons, a
// prepared team of nine slots, the chosen team skill and the run (attempt,
// win streak, losses). Road class "DauTruongThuThach", success status "ok":
//   "GetDataDauTruongThuThach"   the screen: RongCoTheSuDung, DoiHinhChuanBi,
//                                tyle and data.data (the run); status
//                                "thongbao" with the scenario's
//                                `thuThach.thongbao` text while that is set
//   "ChonRongThuThach" {idrong, vitri}   rents a dragon into the first empty slot
//   "TraRongThuThach" {idrong, vitri}    empties slot vitri when it holds idrong
//   "ChonSkillThuThach" {nameskill}      one of the six trial skills
//   "XemXacNhanDoiHinh"                  the price question (a rented dragon and a skill needed)
//   "XacNhanDoiHinhThuthach"             confirms: a new run with the rented dragons
//   "BatDauDauTruongThuThach"            five opponents of a confirmed run
//   "WinDauTruongThuThach", "ThuaDauTruongThuThach"  the fight's result, once a
//                                fight: the streak moves; five wins or three
//                                losses end the run ("thongtin" says which)
// and the event "DanhDauTruongThuThach" (a confirmed run and a start
// first): the push "LoiDai" {"danhthuthach": {doihinh, skill, doihinhfriend},
// "skillchon", "skilldich"}. A refusal carries its text as the status.

const SKILLS = ["LoiKeo", "SamLuc", "HoaLuc", "ThoLuc", "HungPhan", "TangTamDanh"];
const SLOTS = 9;
const NEW_RUN_PRICE = 500;
const MAX_LOSSES = 3; // a run ends at its third loss
const RENTABLE = [
  { id: "tt-lua", nameobject: "RongLua", sao: "3", gia: 100 },
  { id: "tt-bang", nameobject: "RongBang", sao: "4", gia: 150 },
  { id: "tt-dat", nameobject: "RongDat", sao: "5", gia: 200 },
  { id: "tt-cay", nameobject: "RongCay", sao: "2", gia: 80 },
  { id: "tt-sam", nameobject: "RongSam", sao: "6", gia: 250 },
  { id: "tt-bay", nameobject: "RongBayChuan", sao: "3", gia: 120 },
  { id: "tt-di", nameobject: "RongDiChuan", sao: "3", gia: 120 },
];
const OPPONENTS = ["Hắc Phong", "Bạch Vân", "Thanh Long", "Hỏa Kỳ", "Lôi Đình"];
const ENEMY_SKILL = "SamLuc";
const OPPONENT_KINDS = ["RongBang", "RongDat", "RongCay"];
const STATS = { hp: 2000, sucdanh: 400, hutmau: 0, netranh: 0, tilechimang: 0, giapso: 0, giapphantram: 0, xuyengiap: 0 };

function text(v) {
  return typeof v === "string" ? v : "";
}

function empty() {
  return { id: "", sao: "", nameobject: "" };
}

function entry(d) {
  return { id: d.id, sao: d.sao, nameobject: d.nameobject };
}

class ThuThach {
  constructor(scenario) {
    this.scenario = scenario;
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      this.states.set(account, {
        prepared: new Array(SLOTS).fill(null),
        skill: "",
        run: null,
        started: false,
        luotdanh: 0,
      });
    }
    return this.states.get(account);
  }

  static total(s) {
    return s.prepared.reduce((sum, d) => sum + (d ? d.gia : 0), 0);
  }

  static prepared(s) {
    return s.prepared.map((d) => (d ? entry(d) : empty()));
  }

  static runState(s) {
    if (!s.run) return { skillchon: "", DoiHinh: [], thanglientiep: "0", thualientiep: "0", luotdanh: String(s.luotdanh) };
    return {
      skillchon: s.run.skill,
      DoiHinh: s.run.team.map(entry),
      thanglientiep: String(s.run.thang),
      thualientiep: String(s.run.thua),
      luotdanh: String(s.luotdanh),
    };
  }

  // The answer of one road request, or null when it is not this class's.
  request(account, name, data) {
    const [klass, method] = name.split("/");
    if (klass !== "DauTruongThuThach") return null;
    const s = this.state(account);
    const d = data && typeof data === "object" ? data : {};
    switch (method) {
      case "GetDataDauTruongThuThach": {
        const closed = ((this.scenario() || {}).thuThach || {}).thongbao;
        if (typeof closed === "string" && closed) return { status: "thongbao", thongbao: closed };
        return {
          status: "ok",
          RongCoTheSuDung: RENTABLE.map(entry),
          DoiHinhChuanBi: ThuThach.prepared(s),
          tyle: "Tỷ lệ thắng nhận quà: 100%",
          data: { data: ThuThach.runState(s) },
        };
      }
      case "ChonRongThuThach": {
        if (s.run) return { status: "Đã xác nhận đội hình" };
        const dragon = RENTABLE.find((r) => r.id === text(d.idrong));
        if (!dragon) return { status: "Không có rồng này" };
        if (s.prepared.some((p) => p && p.id === dragon.id)) return { status: "Rồng đã được thuê" };
        const free = s.prepared.indexOf(null);
        if (free < 0) return { status: "Đội hình đã đủ" };
        s.prepared[free] = dragon;
        const total = ThuThach.total(s);
        return {
          status: "ok",
          DoiHinhChuanBi: ThuThach.prepared(s),
          tonggiathue: String(total),
          giachoimoi: String(NEW_RUN_PRICE + total),
        };
      }
      case "TraRongThuThach": {
        if (s.run) return { status: "Đã xác nhận đội hình" };
        const at = /^[0-9]$/.test(text(d.vitri)) ? Number(d.vitri) : -1;
        const held = at >= 0 && at < SLOTS ? s.prepared[at] : null;
        if (!held || held.id !== text(d.idrong)) return { status: "Không có rồng ở ô này" };
        s.prepared[at] = null;
        return { status: "ok", DoiHinhChuanBi: ThuThach.prepared(s), tonggiathue: String(ThuThach.total(s)) };
      }
      case "ChonSkillThuThach": {
        if (s.run) return { status: "Đã xác nhận đội hình" };
        if (!SKILLS.includes(text(d.nameskill))) return { status: "Không có kỹ năng này" };
        s.skill = d.nameskill;
        return { status: "ok" };
      }
      case "XemXacNhanDoiHinh":
      case "XacNhanDoiHinhThuthach": {
        if (s.run) return { status: "Đã xác nhận đội hình" };
        if (!s.prepared.some((p) => p)) return { status: "Chưa thuê rồng" };
        if (!s.skill) return { status: "Chưa chọn kỹ năng" };
        const price = NEW_RUN_PRICE + ThuThach.total(s);
        if (method === "XemXacNhanDoiHinh") {
          return { status: "ok", yeucau: `Xác nhận đội hình với giá ${price} vàng?` };
        }
        s.luotdanh += 1;
        s.run = { skill: s.skill, team: s.prepared.filter((p) => p), thang: 0, thua: 0 };
        s.prepared.fill(null);
        s.skill = "";
        return { status: "ok", data: ThuThach.runState(s) };
      }
      case "BatDauDauTruongThuThach": {
        if (!s.run) return { status: "Chưa xác nhận đội hình" };
        s.started = true;
        return { status: "ok", DoiHinhDoiThu: OPPONENTS.map((n) => ({ tenhienthi: n })) };
      }
      case "WinDauTruongThuThach":
      case "ThuaDauTruongThuThach": {
        // The result of the fight that "DanhDauTruongThuThach" set up: counted
        // once; a win streak of five or a third loss ends the run.
        if (!s.run || !s.run.fighting) return { status: "Không có trận đấu nào" };
        s.run.fighting = false;
        const won = method === "WinDauTruongThuThach";
        if (won) s.run.thang += 1;
        else s.run.thua += 1;
        const { thang, thua } = s.run;
        let thongtin = "";
        if (thang >= OPPONENTS.length) thongtin = `Bạn đã thắng ${thang} trận liên tiếp!`;
        else if (thua >= MAX_LOSSES) thongtin = `Bạn đã thua ${thua} trận, lượt thử thách kết thúc.`;
        if (thongtin) s.run = null;
        return { status: "ok", thongtin, data: ThuThach.runState(s) };
      }
      default:
        return null;
    }
  }

  // The pushes answering one emit, or null when it is not this class's.
  answer(account, event) {
    if (event !== "DanhDauTruongThuThach") return null;
    const s = this.state(account);
    if (!s.run || !s.started) return [];
    s.started = false;
    s.run.fighting = true;
    const doihinh = s.run.team.map((t) => ({ id: t.id, nameobject: t.nameobject, sao: Number(t.sao), tienhoa: 1 }));
    // Battle spawn records: the stars and speeds as bare numbers, kinds
    // that have battle templates.
    const doihinhfriend = OPPONENT_KINDS.map((kind, i) => ({
      id: `doithu-${i + 1}`, nameobject: kind, sao: 3 + i,
      chiso: { ...STATS }, chisoget: { tocchay: 2, tamdanhxa: 3 },
    }));
    return [{
      event: "LoiDai",
      data: { danhthuthach: { doihinh, skill: [], doihinhfriend }, skillchon: s.run.skill, skilldich: ENEMY_SKILL },
    }];
  }
}

module.exports = { ThuThach, SKILLS, RENTABLE, OPPONENTS, SLOTS };
