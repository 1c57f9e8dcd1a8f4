// Reads a 3DM file with npm rhino3dm (an independent openNURBS build) and
// prints the brep topology of every object as one JSON line: of the brep
// itself, or for a surface of the brep that rhino3dm makes from it.
// Usage: node brep_peer.js <rhino3dm module dir> <file>
// Reply: {"objects": [{kind, bbox, faces, loops, edges, vertices, trims, singular, valid, log,
// grid_bbox}]}, grid_bbox being the box of the first face's surface sampled
// on a 21 x 21 grid over its domain; other objects have only their kind
// ("other") and bounding box.
'use strict';
const fs = require('fs');
const rhino3dm = require(process.argv[2]);

function topology(kind, brep) {
    const out = {kind, faces: brep.faces().count, loops: 0, edges: brep.edges().count,
                 vertices: brep.vertices().count, trims: 0, singular: 0};
    for (let f = 0; f < out.faces; ++f) {
        const loops = brep.faces().get(f).loops;
        out.loops += loops.count;
        for (let l = 0; l < loops.count; ++l) {
            const trims = loops.get(l).trims;
            out.trims += trims.count;
            for (let t = 0; t < trims.count; ++t)
                out.singular += trims.get(t).edgeIndex < 0 ? 1 : 0;
        }
    }
    [out.valid, out.log] = brep.isValidWithLog;
    out.grid_bbox = gridBox(brep.faces().get(0).underlyingSurface());
    return out;
}

function gridBox(surface) {
    const lo = [Infinity, Infinity, Infinity], hi = [-Infinity, -Infinity, -Infinity];
    const u = surface.domain(0), v = surface.domain(1);
    for (let i = 0; i <= 20; ++i) {
        for (let j = 0; j <= 20; ++j) {
            const p = surface.pointAt(u[0] + (u[1] - u[0]) * i / 20, v[0] + (v[1] - v[0]) * j / 20);
            for (let k = 0; k < 3; ++k) {
                lo[k] = Math.min(lo[k], p[k]);
                hi[k] = Math.max(hi[k], p[k]);
            }
        }
    }
    return [lo, hi];
}

rhino3dm().then((rh) => {
    const doc = rh.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(process.argv[3])));
    if (!doc) {
        process.stderr.write('brep_peer: unreadable file\n');
        process.exit(1);
    }
    const objects = [];
    for (let i = 0; i < doc.objects().count; ++i) {
        const g = doc.objects().get(i).geometry();
        let o = {kind: 'other'};
        if (g instanceof rh.Brep)
            o = topology('brep', g);
        else if (g instanceof rh.Surface)
            o = topology('surface', rh.Brep.createFromSurface(g));
        const box = g.getBoundingBox();
        o.bbox = [box.min, box.max];
        objects.push(o);
    }
    process.stdout.write(JSON.stringify({objects}) + '\n');
}).catch((e) => {
    process.stderr.write('brep_peer: ' + e + '\n');
    process.exit(1);
});
