// Reads a 3DM file with npm rhino3dm (an independent openNURBS build) and
// prints its layers, objects with their attributes and bounding boxes (and
// those of brep faces), and instance definitions as one JSON line. Usage: node archive_peer.js <rhino3dm module dir> <file>
'use strict';
const fs = require('fs');
const rhino3dm = require(process.argv[2]);

function box(g) {
  const b = g.getBoundingBox();
  return b && b.isValid ? [...b.min, ...b.max] : null;
}

function faceBoxes(brep) {
  const out = [];
  for (let i = 0; i < brep.faces().count; ++i) out.push(box(brep.faces().get(i)));
  return out;
}

rhino3dm().then((rh) => {
  const doc = rh.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(process.argv[3])));
  if (!doc) {
    process.stderr.write('archive_peer: unreadable file\n');
    process.exit(1);
  }
  const out = { layers: [], objects: [], idefs: [] };
  for (let i = 0; i < doc.layers().count; ++i) {
    const l = doc.layers().get(i);
    out.layers.push({ name: l.name, id: l.id, color: [l.color.r, l.color.g, l.color.b] });
  }
  for (let i = 0; i < doc.objects().count; ++i) {
    const o = doc.objects().get(i);
    const a = o.attributes();
    const g = o.geometry();
    out.objects.push({
      type: g.objectType.value, layer: a.layerIndex, id: a.id, name: a.name, url: a.url,
      mode: a.mode.value, colorSource: a.colorSource.value,
      color: [a.objectColor.r, a.objectColor.g, a.objectColor.b],
      bbox: box(g), faces: g instanceof rh.Brep ? faceBoxes(g) : [],
    });
  }
  for (let i = 0; i < doc.instanceDefinitions().count; ++i) {
    const d = doc.instanceDefinitions().get(i);
    out.idefs.push({ name: d.name, id: d.id, members: Array.from(d.getObjectIds()) });
  }
  process.stdout.write(JSON.stringify(out) + '\n');
});
