"use strict";
// The client's start-up, memory and frame-time figures against the local
// server's demo scenario (with the login queue switched off):
//
//   node bench/app/figures.js --velmora build/bench/app/velmora \
//       --seed build/dev/tests/e2e/seed_account --work /tmp/velmora-figures [--runs 5] [--frames 2000]
//
// - start-up: from the process start (the spawn) to the client's own log
//   line of the island shown, less the dragon package's download time that
//   the client logs; the median and the worst of --runs runs;
// - resident memory (VmRSS) of the running game scene, read from /proc
//   while the island runs, and its peak (VmHWM);
// - headless frame time of the live island: the work time of each of
//   --frames frames after the island is shown (--frame-times), median and
//   99th percentile.
// Uses the end-to-end pieces of tests/e2e/run.js; prints one line per figure.

const fs = require("node:fs");
const path = require("node:path");
const e2e = require("../../tests/e2e/run.js");

function parseArgs(argv) {
  const opts = { runs: "5", frames: "2000" };
  for (let i = 0; i < argv.length; i += 2) opts[argv[i].replace(/^--/, "")] = argv[i + 1];
  for (const k of ["velmora", "seed", "work"]) if (!opts[k]) throw new Error(`missing --${k}`);
  return opts;
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
}

function timeOfDayMs(unixMs) {
  const d = new Date(unixMs);
  return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
}

function procStatus(pid, key) {
  const m = new RegExp(`^${key}:\\s+(\\d+) kB`, "m").exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"));
  return m ? Number(m[1]) / 1024 : NaN;
}

async function oneRun(opts, server, n, extra = []) {
  const work = path.join(opts.work, `run-${n}`);
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  const client = new e2e.Client(opts, work, server);
  client.seed();
  const spawned = Date.now();
  client.start(1_000_000, extra);
  const shown = await client.waitFor(e2e.ISLAND, 60000);
  const download = await client.waitFor(/dragon package loaded in (\d+) ms/, 1000, 1);
  const downloadMs = Number(/loaded in (\d+) ms/.exec(download)[1]);
  return { client, work, startupMs: e2e.stamp(shown) - timeOfDayMs(spawned) - downloadMs, downloadMs };
}

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  fs.mkdirSync(opts.work, { recursive: true });
  const server = new e2e.Server(opts.work, e2e.makeCertificate(opts.work));
  await server.start();
  await server.control("scenario", { merge: { gameLogin: { queueAttempts: 0 } } });

  const startups = [];
  for (let i = 0; i < Number(opts.runs); i++) {
    const r = await oneRun(opts, server, i);
    startups.push(r.startupMs);
    await r.client.stop();
  }
  startups.sort((a, b) => a - b);
  console.log(`start-up to island shown (download excluded): median ${percentile(startups, 50)} ms, ` +
    `worst ${startups[startups.length - 1]} ms over ${startups.length} runs`);

  const frames = Number(opts.frames);
  const file = path.join(opts.work, "frame-times.txt");
  const r = await oneRun(opts, server, "frames", ["--frame-times", file]);
  const shownAt = Date.now();
  // Long enough for `frames` frames at 60 per second, with a margin.
  await new Promise((resolve) => setTimeout(resolve, (frames / 60) * 1000 + 5000));
  const rss = procStatus(r.client.child.pid, "VmRSS");
  const peak = procStatus(r.client.child.pid, "VmHWM");
  await r.client.stop();
  const all = fs.readFileSync(file, "utf8").trim().split("\n").map((l) => l.split(" ").map(Number));
  const island = all.filter(([at]) => at >= shownAt).slice(0, frames).map(([, ms]) => ms).sort((a, b) => a - b);
  console.log(`resident memory of the running game scene: ${rss.toFixed(1)} MB (peak ${peak.toFixed(1)} MB)`);
  console.log(`frame time of the live island, headless, over ${island.length} frames: ` +
    `median ${percentile(island, 50).toFixed(3)} ms, p99 ${percentile(island, 99).toFixed(3)} ms, ` +
    `max ${island[island.length - 1].toFixed(3)} ms`);
}

main().then(() => {
  e2e.killAll();
  process.exit(0);
}, (e) => {
  e2e.killAll();
  process.stderr.write(`figures: ${e.message}\n`);
  process.exit(1);
});
