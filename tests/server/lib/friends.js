"use strict";
// Friends of the scenario (`friends`: account key -> friend record) for the
// friend visits, their avatar lookups, and the pictures of the main server
// (`pictures`: folder -> file -> {w, h} for a still picture or "animation").

// Main/GetFriend {idFriend: display name, id: the visitor's account id,
// idfr: the friend's account key}. The visitor is the session's account: a
// request naming another account is refused.
function getFriend(scenario, account, data) {
  const texts = scenario.texts;
  const q = data || {};
  if (q.id !== account) return { status: "1", message: texts.wrongAccount };
  const friends = scenario.friends || {};
  const key = Object.prototype.hasOwnProperty.call(friends, q.idfr) ? q.idfr : undefined;
  const friend = key !== undefined ? friends[key] : undefined;
  if (!friend || !Array.isArray(friend.dao) || friend.dao.length === 0) {
    return { status: "1", message: texts.noSuchFriend };
  }
  return {
    status: "0",
    data: {
      dao: structuredClone(friend.dao),
      coban: structuredClone(friend.coban || {}),
      tenhienthi: friend.tenhienthi || key,
      taikhoan: friend.taikhoan || key,
    },
  };
}

// Main/GetAvtFriend {id: an account id}: the avatar and frame that account
// uses, a friend's or the player's own (`ownPictures`).
function getAvtFriend(scenario, account, data) {
  const id = data && data.id;
  const friends = Object.values(scenario.friends || {});
  const found = friends.find((f) => f.taikhoan === id) || (id === account ? scenario.ownPictures : undefined);
  if (!found) return { status: "1", message: scenario.texts.noSuchFriend };
  return { status: "0", data: { avtsudung: found.avtsudung || "", khungavtsudung: found.khungavtsudung || "" } };
}

// The picture folder/file: {kind: "animation"}, {kind: "still", w, h} or null.
function picture(scenario, folder, file) {
  const pictures = scenario.pictures || {};
  const inFolder = Object.prototype.hasOwnProperty.call(pictures, folder) ? pictures[folder] : undefined;
  if (!inFolder || !Object.prototype.hasOwnProperty.call(inFolder, file)) return null;
  const entry = inFolder[file];
  if (entry === "animation") return { kind: "animation" };
  const w = Number(entry && entry.w);
  const h = Number(entry && entry.h);
  if (!Number.isInteger(w) || !Number.isInteger(h) || w < 1 || h < 1 || w > 1024 || h > 1024) return null;
  return { kind: "still", w, h };
}

module.exports = { getFriend, getAvtFriend, picture };
