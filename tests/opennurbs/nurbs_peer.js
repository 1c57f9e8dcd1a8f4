#!/usr/bin/env node
// Evaluates NURBS geometry with an independent openNURBS build (npm rhino3dm)
// for the curve tests. Usage: node nurbs_peer.js <rhino3dm module dir> <request.json>
// Request: {"arcs": [{plane, radius, angles: [a0, a1], domain: [t0, t1]}],
//           "curves": [{dim, rational, order, knots, cvs: [[x,y,z,w]...], params}],
//           "surfaces": [{order: [u, v], count: [u, v], knots: [ku, kv], cvs, params: [[u, v]...]}]}
// Reply on stdout: {"arcs": [{domain, knots, cvs}], "curves": [{points, derivatives}],
//                   "surfaces": [{points}]}; CVs are homogeneous.
const fs = require('fs');
const rhino3dm = require(process.argv[2]);

rhino3dm().then((rh) => {
    const request = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
    const reply = {arcs: [], curves: [], surfaces: []};
    for (const a of request.arcs || []) {
        const circle = new rh.Circle(a.radius);
        circle.plane = a.plane;
        const arc = new rh.Arc(circle, Math.PI);
        arc.angleDomain = a.angles;
        const nurbs = rh.ArcCurve.createFromArcParams(arc, a.domain[0], a.domain[1]).toNurbsCurve();
        reply.arcs.push({
            domain: nurbs.domain,
            knots: nurbs.knots().toList(),
            cvs: Array.from({length: nurbs.points().count}, (_, i) => nurbs.points().get(i)),
        });
    }
    for (const c of request.curves || []) {
        const nurbs = new rh.NurbsCurve(c.dim, c.rational, c.order, c.cvs.length);
        c.knots.forEach((k, i) => nurbs.knots().set(i, k));
        c.cvs.forEach((p, i) => nurbs.points().set(i, p));
        reply.curves.push({
            points: c.params.map((t) => nurbs.pointAt(t)),
            derivatives: c.params.map((t) => nurbs.derivativeAt(t, 2)),
        });
    }
    for (const s of request.surfaces || []) {
        const nurbs = rh.NurbsSurface.create(3, true, s.order[0], s.order[1], s.count[0], s.count[1]);
        s.knots[0].forEach((k, i) => nurbs.knotsU().set(i, k));
        s.knots[1].forEach((k, i) => nurbs.knotsV().set(i, k));
        for (let i = 0; i < s.count[0]; ++i)
            for (let j = 0; j < s.count[1]; ++j)
                nurbs.points().set(i, j, s.cvs[i * s.count[1] + j]);
        reply.surfaces.push({points: s.params.map(([u, v]) => nurbs.pointAt(u, v))});
    }
    process.stdout.write(JSON.stringify(reply) + '\n');
}).catch((e) => {
    process.stderr.write('nurbs_peer: ' + e + '\n');
    process.exit(1);
});
