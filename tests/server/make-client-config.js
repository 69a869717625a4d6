#!/usr/bin/env node
"use strict";
// node make-client-config.js CONFIG PORT [--ca-file CA]
// Prints CONFIG with the sign-in and replay hosts pointed at the local server
// on 127.0.0.1:PORT: over https trusting CA when --ca-file is given (the
// server then runs with --tls-cert/--tls-key), else over plain http.

const fs = require("node:fs");

const args = process.argv.slice(2);
let caFile = null;
const caAt = args.indexOf("--ca-file");
if (caAt >= 0) {
  caFile = args[caAt + 1];
  args.splice(caAt, 2);
}
const [file, portText] = args;
const port = Number(portText);
if (!file || !Number.isInteger(port) || port < 1 || port > 65535) {
  process.stderr.write("usage: node make-client-config.js CONFIG PORT [--ca-file CA]\n");
  process.exit(2);
}
let config;
try {
  config = JSON.parse(fs.readFileSync(file, "utf8"));
} catch (e) {
  process.stderr.write(`make-client-config.js: cannot read ${file}: ${e.message}\n`);
  process.exit(1);
}
config.scheme = caFile ? "https" : "http";
if (caFile) config.caFile = caFile;
config.signInHost = `127.0.0.1:${port}`;
config.replayHost = `127.0.0.1:${port}`;
process.stdout.write(`${JSON.stringify(config, null, 2)}\n`);
