"use strict";
// The mailbox ("HomThu") and master and disciple ("TruyenNhan") of each
// account, in memory. A mailbox starts as the scenario's `mail`
// ({hethong: [letters], banbe: [letters]}, a letter being {nguoigui, timegui,
// namethu, noidung, timehethan, dadoc, qua}); the master state as the
// scenario's `master` ({sotruyennhan, exp, kimcuong}). Letters are addressed
// by tab ("thu") and position ("vitri"), as the client counts its rows.

const TABS = ["hethong", "banbe"];
const MIN_LETTERS = 5;

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}
function letters(s) {
  return [...text(s).trim()].length;
}

class Mail {
  constructor() {
    this.boxes = new Map();
    this.masters = new Map();
  }

  box(scenario, account) {
    if (!this.boxes.has(account)) {
      const start = scenario.mail || {};
      const box = {};
      for (const tab of TABS) box[tab] = Array.isArray(start[tab]) ? structuredClone(start[tab]) : [];
      this.boxes.set(account, box);
    }
    return this.boxes.get(account);
  }

  master(scenario, account) {
    if (!this.masters.has(account)) {
      const start = scenario.master || {};
      this.masters.set(account, {
        suphu: null,
        sotruyennhan: text(start.sotruyennhan || "0"),
        exp: text(start.exp || "0"),
        kimcuong: text(start.kimcuong || "0"),
      });
    }
    return this.masters.get(account);
  }

  // {answer, pushes} for the mail and master requests, or null for any other.
  request(scenario, account, name, data) {
    const d = data && typeof data === "object" ? data : {};
    const t = scenario.texts || {};
    const refuse = (message) => ({ answer: { status: "1", message }, pushes: [] });
    const ok = (extra = {}) => ({ answer: { status: "0", ...extra }, pushes: [] });
    const [cls, method] = name.split("/");
    if (cls === "HomThu") {
      const box = this.box(scenario, account);
      const tab = TABS.includes(d.thu) ? box[d.thu] : null;
      const vitri = /^[0-9]+$/.test(text(d.vitri)) ? Number(d.vitri) : -1;
      const letter = tab && vitri >= 0 && vitri < tab.length ? tab[vitri] : null;
      switch (method) {
        case "XemHomThu": {
          const heads = (list) => list.map((l) => ({
            namethu: text(l.namethu), timehethan: text(l.timehethan), dadoc: l.dadoc ? "DaDoc" : "",
            qua: Array.isArray(l.qua) ? structuredClone(l.qua) : [],
          }));
          return ok({ data: { hethong: heads(box.hethong), banbe: heads(box.banbe) } });
        }
        case "XemThu":
          if (!letter) return refuse(t.noSuchLetter || "Thư không tồn tại");
          letter.dadoc = true;
          return ok({ data: {
            nguoigui: text(letter.nguoigui), timegui: text(letter.timegui), namethu: text(letter.namethu),
            noidung: text(letter.noidung), qua: Array.isArray(letter.qua) ? structuredClone(letter.qua) : [],
          } });
        case "HuyThu":
          if (!letter) return refuse(t.noSuchLetter || "Thư không tồn tại");
          tab.splice(vitri, 1);
          return ok({ message: "" });
        case "NhanQuaThu": {
          if (!letter) return refuse(t.noSuchLetter || "Thư không tồn tại");
          const gifts = Array.isArray(letter.qua) ? letter.qua : [];
          if (gifts.length === 0) return refuse(t.noGifts || "Thư không có quà");
          tab.splice(vitri, 1);
          // Items reach the bag through the state pushes, as after any reward.
          const pushes = gifts.filter((g) => text(g.name) !== "").map((g) => ({
            event: "updateMoney", data: { additem: { nameitem: text(g.name), soluong: text(g.soluong) } },
          }));
          return { answer: { status: "0" }, pushes };
        }
        case "HuyTatCaThu":
          if (!tab) return refuse(t.noSuchLetter || "Thư không tồn tại");
          tab.length = 0;
          return ok({ message: t.allLettersDeleted || "Đã xóa tất cả thư" });
        case "GuiThu": {
          const to = text(d.guitoi).trim();
          if (letters(to) < MIN_LETTERS || letters(d.chude) < MIN_LETTERS || letters(d.noidung) < MIN_LETTERS) {
            return refuse(t.letterIncomplete || "Cần điền đủ thông tin!");
          }
          if (to === account) return refuse(t.letterToSelf || "Không thể gửi thư cho chính mình");
          this.box(scenario, to).banbe.unshift({
            nguoigui: account, timegui: new Date().toISOString().slice(0, 16).replace("T", " "),
            namethu: text(d.chude).trim(), noidung: text(d.noidung).trim(), timehethan: "Còn 7 ngày",
            dadoc: false, qua: [],
          });
          return ok();
        }
        default:
          return null;
      }
    }
    if (cls === "TruyenNhan") {
      const m = this.master(scenario, account);
      switch (method) {
        case "XemTruyenNhan":
          return ok({ data: {
            namesuphu: m.suphu ? m.suphu.name : "", idsuphu: m.suphu ? m.suphu.id : "",
            sotruyennhan: m.sotruyennhan, exp: m.exp, kimcuong: m.kimcuong,
          } });
        case "ChonTruyenNhan": {
          const chosen = text(d.taikhoanchon).trim();
          if (chosen === "") return refuse(t.noSuchMaster || "Không tìm thấy tài khoản");
          if (chosen === account) return refuse(t.masterSelf || "Không thể bái chính mình làm sư phụ");
          if (m.suphu) return refuse(t.masterTaken || "Bạn đã có sư phụ");
          const known = (scenario.accounts || {})[chosen];
          m.suphu = { name: text(known && known.tenhienthi) || chosen, id: chosen };
          return ok({ data: { namesuphu: m.suphu.name, idsuphu: m.suphu.id } });
        }
        case "XoaTruyenNhan":
          if (!m.suphu) return refuse(t.noMaster || "Bạn chưa có sư phụ");
          m.suphu = null;
          return ok();
        case "NhanQuaTruyenNhan": {
          const key = text(d.qua) === "exp" ? "exp" : "kimcuong";
          if (m[key] === "0") return refuse(t.nothingToClaim || "Không có gì để nhận");
          m[key] = "0";
          return ok();
        }
        default:
          return null;
      }
    }
    return null;
  }
}

module.exports = { Mail };
