// Reads a G-code program with the npm gcode-toolpath interpreter and prints
// the milliseconds it took (file read included) and the moves it found.
// Usage: node nc_peer.js NODE_MODULES_DIR FILE
'use strict';
const path = require('path');
const fs = require('fs');
const Toolpath = require(path.join(process.argv[2], 'gcode-toolpath'));

const start = process.hrtime.bigint();
let moves = 0;
const toolpath = new Toolpath({
  addLine: () => { moves += 1; },
  addArcCurve: () => { moves += 1; },
});
toolpath.loadFromStringSync(fs.readFileSync(process.argv[3], 'utf8'));
const ms = Number(process.hrtime.bigint() - start) / 1e6;
process.stdout.write(`${ms} ${moves}\n`);
