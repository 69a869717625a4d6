"use strict";
// Game-server sessions and the request counter (see README.md, "Request
// counter"). Every session answers its encrypted requests strictly one after
// the other, so that answers leave in the order their counters were handed out.

const crypto = require("node:crypto");
const cipher = require("./cipher");

// How many of the counters handed out last are tried when decrypting: a
// request may have been encrypted before the answers to requests that were
// in flight with it moved the client's counter. The client sends many at
// once (a ranking page asks for its list and ten pictures under one counter),
// so the window is far wider than any burst it sends.
const WINDOW = 64;
const MAX_COUNTER = 2147483647;

class Session {
  constructor(account, token) {
    this.account = account;
    this.token = token;
    this.given = [0]; // counters handed out, newest last; the client starts at 0
    this.queue = Promise.resolve();
    this.createdAt = Date.now();
  }

  get last() {
    return this.given[this.given.length - 1];
  }

  // { text, counter } for the first counter of the window, newest first,
  // under which `data` decrypts to JSON; null when none does.
  decrypt(bases, data) {
    for (let i = this.given.length - 1; i >= 0; i--) {
      const counter = this.given[i];
      try {
        const text = cipher.decrypt(bases, this.token, counter, data);
        const parsed = JSON.parse(text);
        return { text, parsed, counter };
      } catch {
        // try the next older counter
      }
    }
    return null;
  }

  // Encrypts `answer` (an object) under the counter handed out last, adds the
  // next counter as "solanrequest" and remembers it. An answer that carries
  // "solanrequest" itself keeps it: an integer becomes the next counter, null
  // leaves the key out (the client then falls back to 0).
  seal(bases, answer, scheme) {
    const under = this.last;
    const out = { ...answer };
    let next;
    if (Object.prototype.hasOwnProperty.call(answer, "solanrequest")) {
      if (answer.solanrequest === null) {
        delete out.solanrequest;
        next = 0;
      } else {
        next = Number.parseInt(String(answer.solanrequest), 10);
        if (!Number.isFinite(next)) next = 0;
      }
    } else {
      next = scheme === "random" ? crypto.randomInt(1, MAX_COUNTER) : under >= MAX_COUNTER ? 1 : under + 1;
      out.solanrequest = next;
    }
    const body = cipher.encrypt(bases, this.token, under, JSON.stringify(out));
    this.given.push(next);
    if (this.given.length > WINDOW) this.given.shift();
    return { body, under, next };
  }

  // Runs `job` (returning a promise) after every earlier job of this session.
  enqueue(job) {
    const run = this.queue.then(job, job);
    this.queue = run.catch(() => {});
    return run;
  }
}

class Sessions {
  constructor() {
    this.byToken = new Map();
  }

  create(account) {
    const token = crypto.randomBytes(16).toString("hex");
    const s = new Session(account, token);
    this.byToken.set(token, s);
    return s;
  }

  find(token) {
    return typeof token === "string" ? this.byToken.get(token) || null : null;
  }

  list() {
    return [...this.byToken.values()];
  }
}

module.exports = { Sessions, Session, WINDOW };
