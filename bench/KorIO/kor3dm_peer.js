// Reads a 3DM file with rhino3dm (openNURBS in WebAssembly) and writes it
// back as the same archive version, each step timed inside node (file
// access included). Prints: read ms, write ms, objects read.
// Usage: node kor3dm_peer.js NODE_MODULES_DIR IN.3dm OUT.3dm VERSION
'use strict';
const path = require('path');
const fs = require('fs');

require(path.join(process.argv[2], 'rhino3dm'))().then((rh) => {
  const [input, output, version] = [process.argv[3], process.argv[4], parseInt(process.argv[5], 10)];
  let start = process.hrtime.bigint();
  const doc = rh.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(input)));
  const readMs = Number(process.hrtime.bigint() - start) / 1e6;
  if (!doc) {
    process.stderr.write('rhino3dm could not read the file\n');
    process.exit(1);
  }
  const options = new rh.File3dmWriteOptions();
  options.version = version;
  start = process.hrtime.bigint();
  fs.writeFileSync(output, doc.toByteArrayOptions(options));
  const writeMs = Number(process.hrtime.bigint() - start) / 1e6;
  process.stdout.write(`${readMs} ${writeMs} ${doc.objects().count}\n`);
});
