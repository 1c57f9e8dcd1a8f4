// Times npm rhino3dm (an independent openNURBS build) reading a 3DM file from
// memory and writing it back as a version 4 archive; prints one JSON line with
// the median of several runs in seconds. Usage: node archive_peer_bench.js <rhino3dm module dir> <file> <runs>
'use strict';
const fs = require('fs');
const rhino3dm = require(process.argv[2]);

rhino3dm().then((rh) => {
  const bytes = new Uint8Array(fs.readFileSync(process.argv[3]));
  const runs = Number(process.argv[4] || 3);
  const median = (times) => times.sort((a, b) => a - b)[times.length >> 1];
  const reads = [], writes = [];
  let doc = null, written = 0;
  for (let r = 0; r < runs; ++r) {
    const t0 = process.hrtime.bigint();
    doc = rh.File3dm.fromByteArray(bytes);
    reads.push(Number(process.hrtime.bigint() - t0) / 1e9);
  }
  const options = new rh.File3dmWriteOptions();
  options.version = 4;
  for (let r = 0; r < runs; ++r) {
    const t0 = process.hrtime.bigint();
    written = doc.toByteArrayOptions(options).length;
    writes.push(Number(process.hrtime.bigint() - t0) / 1e9);
  }
  const mesh = doc.objects().get(0).geometry();
  process.stdout.write(JSON.stringify({ read: median(reads), write: median(writes), written, vertices: mesh.vertices().count }) + '\n');
});
