#!/usr/bin/env node
"use strict";
// node make-client-config.js CONFIG PORT
// Prints CONFIG with the sign-in and replay hosts pointed at the local server
// on 127.0.0.1:PORT over plain http.

const fs = require("node:fs");

const [file, portText] = process.argv.slice(2);
const port = Number(portText);
if (!file || !Number.isInteger(port) || port < 1 || port > 65535) {
  process.stderr.write("usage: node make-client-config.js CONFIG PORT\n");
  process.exit(2);
}
let config;
try {
  config = JSON.parse(fs.readFileSync(file, "utf8"));
} catch (e) {
  process.stderr.write(`make-client-config.js: cannot read ${file}: ${e.message}\n`);
  process.exit(1);
}
config.scheme = "http";
config.signInHost = `127.0.0.1:${port}`;
config.replayHost = `127.0.0.1:${port}`;
process.stdout.write(`${JSON.stringify(config, null, 2)}\n`);
