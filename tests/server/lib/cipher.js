"use strict";
// The request road's cipher, the same as the client's: AES-256-CBC with PKCS7
// padding, Base64 text. Key and IV are rebuilt for every use from the two
// configured bases, a prefix of the session token and the counter:
//   c = decimal text of the counter, d = its length, p = first (10 - d) chars
//   of the token; key = keyBase (22) + p + c, iv = ivBase (6) + p + c.

const crypto = require("node:crypto");

function keyAndIv(bases, token, counter) {
  const c = String(counter);
  const p = token.slice(0, Math.max(0, 10 - c.length));
  const key = Buffer.from(bases.key + p + c, "utf8");
  const iv = Buffer.from(bases.iv + p + c, "utf8");
  if (key.length !== 32 || iv.length !== 16) {
    throw new Error("key or iv of the wrong length (token too short or bases not ASCII)");
  }
  return { key, iv };
}

function encrypt(bases, token, counter, text) {
  const { key, iv } = keyAndIv(bases, token, counter);
  const cipher = crypto.createCipheriv("aes-256-cbc", key, iv);
  return Buffer.concat([cipher.update(text, "utf8"), cipher.final()]).toString("base64");
}

const BASE64 = /^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/;

// Returns the plain text, or throws when the text is not Base64, the padding
// is wrong or the bytes are not UTF-8.
function decrypt(bases, token, counter, base64) {
  if (typeof base64 !== "string" || base64.length === 0 || !BASE64.test(base64)) {
    throw new Error("not Base64");
  }
  const { key, iv } = keyAndIv(bases, token, counter);
  const decipher = crypto.createDecipheriv("aes-256-cbc", key, iv);
  const bytes = Buffer.concat([decipher.update(Buffer.from(base64, "base64")), decipher.final()]);
  return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
}

module.exports = { keyAndIv, encrypt, decrypt };
