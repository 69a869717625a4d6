"use strict";
// The battle line-up and the team skills per account, in memory. Answers
// the emits "getDoiHinh" and "xepdoihinh" with the push "itemlairong"
// ("rongchinhchien" for the whole line-up, "editdoihinh" for one edit) and
// the request road's "Skill" class. Dragon ids hold a "-" on purpose: the
// client must read an id whole.

const MAX_SLOTS = 5;
const DRAGONS = [
  { id: "dh-1", nameobject: "RongLua", tienhoa: 1, sao: 5 },
  { id: "dh-2", nameobject: "RongDat", tienhoa: 2, sao: 7 },
  { id: "dh-3", nameobject: "RongGio", tienhoa: 1, sao: 3 },
];
const SKILLS = ["BangGia", "HoiMau", "KhienThan", "LoiPhat", "CuongNo", "TocBien"];
const UNLOCK_PRICE = 500000;
const TOP_LEVEL = 30;

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

class LineUp {
  constructor() {
    this.states = new Map();
  }

  state(account) {
    if (!this.states.has(account)) {
      this.states.set(account, {
        slots: Array(MAX_SLOTS).fill(null),  // dragon ids
        skills: { BangGia: 1, HoiMau: 3 },   // owned: level
        chon: ["", "", "Khoa"],               // equipped; "Khoa" a locked slot
        dust: 600000,
      });
    }
    return this.states.get(account);
  }

  lineUp(s) {
    const byId = (id) => DRAGONS.find((d) => d.id === id);
    return {
      maxdoihinh: MAX_SLOTS,
      doihinh: s.slots.map((id) => (id ? { ...byId(id) } : { id: "" })),
      allrong: DRAGONS.filter((d) => !s.slots.includes(d.id)).map((d) => ({ ...d })),
    };
  }

  // The pushes answering one emit, or null when it is not a line-up emit.
  answer(account, event, arg) {
    if (event !== "getDoiHinh" && event !== "xepdoihinh") return null;
    const s = this.state(account);
    const whole = () => [{ event: "itemlairong", data: { rongchinhchien: this.lineUp(s) } }];
    if (event === "getDoiHinh") return whole();
    const word = text(arg);
    if (word === "xacnhan") return [{ event: "itemlairong", data: { editdoihinh: { save: true } } }];
    if (word === "macdinh") {
      s.slots = DRAGONS.slice(0, MAX_SLOTS).map((d) => d.id);
      while (s.slots.length < MAX_SLOTS) s.slots.push(null);
      return whole();
    }
    if (word === "xoahet") {
      s.slots = Array(MAX_SLOTS).fill(null);
      return [{ event: "itemlairong", data: { editdoihinh: { xoahet: DRAGONS.map((d) => ({ ...d })) } } }];
    }
    // "them-<id>-<slot>" or "xoa-<id>-<slot>"; the id may hold "-".
    const first = word.indexOf("-");
    const last = word.lastIndexOf("-");
    if (first < 0 || last <= first) return [];
    const verb = word.slice(0, first);
    const id = word.slice(first + 1, last);
    const slot = Number(word.slice(last + 1));
    if (!DRAGONS.some((d) => d.id === id) || !Number.isInteger(slot) || slot < 0 || slot >= MAX_SLOTS) {
      return [];
    }
    if (verb === "them" && s.slots[slot] === null && !s.slots.includes(id)) {
      s.slots[slot] = id;
      return [{ event: "itemlairong", data: { editdoihinh: { them: true } } }];
    }
    if (verb === "xoa" && s.slots[slot] === id) {
      s.slots[slot] = null;
      return [{ event: "itemlairong", data: { editdoihinh: { xoa: true } } }];
    }
    return [];
  }

  skillState(s) {
    return { skill1: s.chon[0], skill2: s.chon[1], skill3: s.chon[2] };
  }

  // The answer of a "Skill" request, or null for another class.
  request(account, name, data) {
    if (!name.startsWith("Skill/")) return null;
    const s = this.state(account);
    const d = data && typeof data === "object" ? data : {};
    switch (name.slice(6)) {
      case "XemSkill": {
        const owned = Object.entries(s.skills).map(([nameskill, level]) => ({ nameskill, level: String(level) }));
        if (owned.length === 0) return { status: "chuacoskill" };
        return { status: "ok", allskill: owned, skillchon: this.skillState(s) };
      }
      case "AddSkill": {
        const skill = text(d.nameSkill);
        if (!(skill in s.skills)) return { status: "Chưa có kỹ năng này" };
        if (s.chon.includes(skill)) return { status: "Kỹ năng đã được chọn" };
        const open = s.chon.indexOf("");
        if (open < 0) return { status: "Hết ô kỹ năng" };
        s.chon[open] = skill;
        return { status: "ok", skill: this.skillState(s) };
      }
      case "XoaSkill": {
        const o = Number(text(d.oskill));
        if (![1, 2, 3].includes(o) || s.chon[o - 1] === "" || s.chon[o - 1] === "Khoa") {
          return { status: "1", message: "Ô kỹ năng trống" };
        }
        s.chon[o - 1] = "";
        return { status: "0" };
      }
      case "XacNhanSkill":
        if (text(d.Key) === "XoaHet") {
          s.chon = s.chon.map((c) => (c === "Khoa" ? c : ""));
          return { status: "0" };
        }
        if (text(d.Key) === "XacNhan") return { status: "0", message: "Đã lưu kỹ năng" };
        return { status: "1", message: "Yêu cầu không hợp lệ" };
      case "MoKhoaKyNang": {
        const locked = s.chon.indexOf("Khoa");
        if (locked < 0) return { status: "1", message: "Đã mở hết ô kỹ năng" };
        if (s.dust < UNLOCK_PRICE) return { status: "1", message: "Không đủ Bụi Rồng" };
        s.dust -= UNLOCK_PRICE;
        s.chon[locked] = "";
        return { status: "0" };
      }
      case "XeminfoSkill": {
        const skill = text(d.nameSkill);
        if (!SKILLS.includes(skill)) return { status: "1", message: "Không có kỹ năng này" };
        if (!(skill in s.skills)) {
          return {
            status: "2",
            infoMoSkill: {
              textmo: "Mở khóa " + skill,
              yeucau: { NgocPhep: "1", BuiPhep: "1", LongChimPhep: "1", NuocThanh: "1", CoTien: "1", BuiRong: "100" },
            },
          };
        }
        const level = s.skills[skill];
        return {
          status: "0", name: skill, satthuong: String(100 * level), nokhi: "30",
          txtinfo: "Kỹ năng " + skill, txtnangcap: level >= TOP_LEVEL ? "" : "+" + 10,
        };
      }
      case "NangCapSkill": {
        const skill = text(d.nameSkill);
        if (!SKILLS.includes(skill)) return { status: "Không có kỹ năng này" };
        if (skill in s.skills) return { status: "Kỹ năng đã mở" };
        s.skills[skill] = 1;
        return { status: "thanhcong", level: "1" };
      }
      default:
        return null;
    }
  }
}

module.exports = { LineUp, SKILLS, TOP_LEVEL };
