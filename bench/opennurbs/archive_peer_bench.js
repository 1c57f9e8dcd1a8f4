// Times npm rhino3dm (an independent openNURBS build) reading a 3DM file from
// memory and writing it back as a version 4 archive; prints one JSON line with
// the best of several runs in seconds. Usage: node archive_peer_bench.js <rhino3dm module dir> <file> <runs>
'use strict';
const fs = require('fs');
const rhino3dm = require(process.argv[2]);

rhino3dm().then((rh) => {
  const bytes = new Uint8Array(fs.readFileSync(process.argv[3]));
  const runs = Number(process.argv[4] || 3);
  let read = Infinity, write = Infinity, doc = null, written = 0;
  for (let r = 0; r < runs; ++r) {
    const t0 = process.hrtime.bigint();
    doc = rh.File3dm.fromByteArray(bytes);
    read = Math.min(read, Number(process.hrtime.bigint() - t0) / 1e9);
  }
  const options = new rh.File3dmWriteOptions();
  options.version = 4;
  for (let r = 0; r < runs; ++r) {
    const t0 = process.hrtime.bigint();
    written = doc.toByteArrayOptions(options).length;
    write = Math.min(write, Number(process.hrtime.bigint() - t0) / 1e9);
  }
  const mesh = doc.objects().get(0).geometry();
  process.stdout.write(JSON.stringify({ read, write, written, vertices: mesh.vertices().count }) + '\n');
});
