"use strict";
// Reward state per account, in memory: the online gifts (claimed one at a
// time), the quest batches unlocked with "MoKhoaNhiemVu", the daily-gift box
// picks, and the prepaid card top-up (the "Napthe" POST and "NapThe"/"GuiThe"
// on the road). The online gifts start from the scenario's
// "Main/XemQuaOnline" answer; the daily gifts are the scenario's `dailyGift`.

const CARRIERS = ["VIETTEL", "MOBIFONE", "VINAPHONE", "VIETNAMOBILE"];
const FACE_VALUES = ["10000", "20000", "50000", "100000", "200000", "500000"];
const QUEST_LISTS = ["nhiemvuhangngay", "nhiemvurong"];

function text(v) {
  return typeof v === "string" ? v : v === undefined || v === null ? "" : String(v);
}

// A card the stand-in carrier accepts: a known carrier and face value, a
// code and a serial of 10 to 20 digits.
function cardOk(carrier, value, code, serial) {
  const digits = (s) => typeof s === "string" && /^\d{10,20}$/.test(s);
  return CARRIERS.includes(carrier) && FACE_VALUES.includes(value) && digits(code) && digits(serial);
}

class Rewards {
  constructor() {
    this.states = new Map();
  }

  state(account, scenario) {
    if (!this.states.has(account)) {
      const daily = Array.isArray(scenario.dailyGift) ? structuredClone(scenario.dailyGift) : [];
      this.states.set(account, { source: undefined, online: [], daily, batches: { nhiemvuhangngay: 0, nhiemvurong: 0 } });
    }
    const s = this.states.get(account);
    // A scenario loaded or merged later brings its own online gifts.
    const view = (scenario.requests || {})["Main/XemQuaOnline"];
    if (view !== s.source) {
      s.source = view;
      s.online = view && view.status === "0" && Array.isArray(view.data) ? structuredClone(view.data) : [];
    }
    return s;
  }

  // Requests of the road answered from the state: {answer, pushes}, or null.
  request(account, scenario, name, data) {
    const d = data && typeof data === "object" ? data : {};
    const s = this.state(account, scenario);
    switch (name) {
      case "Main/XemQuaOnline":
        if (s.online.length === 0) return null;
        return { answer: { status: "0", data: structuredClone(s.online) }, pushes: [] };
      case "Main/NhanQuaOnline": {
        const k = text(d.qua);
        const row = /^\d{1,2}$/.test(k) ? s.online[Number(k)] : undefined;
        if (!row || row.trangthai !== "duocnhan") {
          return { answer: { status: "1", message: "Quà này chưa nhận được" }, pushes: [] };
        }
        row.trangthai = "danhan";
        return { answer: { status: "0" }, pushes: [] };
      }
      case "NapThe/GuiThe":
        return {
          answer: cardOk(text(d.telco), text(d.amount), d.code, d.serial)
            ? { status: "0", message: "Thẻ đang được xử lý" }
            : { status: "1", message: "Thẻ không hợp lệ" },
          pushes: [],
        };
      default:
        return null;
    }
  }

  // Pushes that answer an emit, or null for other events. Input that does
  // not fit gets no push.
  answer(account, scenario, event, arg) {
    const s = this.state(account, scenario);
    if (event === "MoKhoaNhiemVu") {
      const list = text(arg);
      if (!QUEST_LISTS.includes(list)) return [];
      const batch = ++s.batches[list];
      const allNhiemvu = {};
      for (let i = 0; i < 4; i++) {
        allNhiemvu[`${list}_${batch}_${i}`] = { namenhiemvu: `Nhiệm vụ ${batch}.${i + 1}`, dalam: 0, maxnhiemvu: i + 1 };
      }
      const block = { allNhiemvu, QuaNhanDuoc: [], CoTheNhanDuoc: [{ namequa: "Vang", soluong: String(100 * batch) }] };
      return [{ event: "updateMoney", data: { mokhoaNhiemvu: { [list]: block } } }];
    }
    if (event === "nhanquatanghangngay") {
      const next = s.daily.shift();
      return next ? [{ event: "Info", data: { nhanquatanghangngay: next } }] : [];
    }
    return null;
  }

  // The "Napthe" POST body {TaiKhoan, Mathe, Seri, NhaMang, MenhGia} of the
  // session's account: {status, text}. A body naming another account is
  // refused.
  topUp(account, body) {
    const b = body && typeof body === "object" ? body : {};
    const keys = ["TaiKhoan", "Mathe", "Seri", "NhaMang", "MenhGia"];
    if (!keys.every((k) => typeof b[k] === "string")) return { status: 400, text: "bad card record" };
    if (b.TaiKhoan !== account) return { status: 403, text: "wrong account" };
    return { status: 200, text: cardOk(b.NhaMang, b.MenhGia, b.Mathe, b.Seri) ? "Nạp thẻ thành công" : "Thẻ không hợp lệ" };
  }
}

module.exports = { Rewards, cardOk };
