#!/usr/bin/python3
"""Reads a DXF file with ezdxf (strict read, then ezdxf's audit) and prints
what it finds as JSON, for tests that compare it with what was written.

usage: dump_dxf.py FILE.dxf

{"version": "AC1021", "audit_errors": [...],
 "linetypes": {"NAME": {"description", "tags": [[code, value], ...]}},
 "layers": [{"name", "aci", "true_color", "linetype", "off", "frozen", "locked"}],
 "blocks": {"NAME": ["TYPE", ...]},
 "entities": [{"type", "handle", "layer", "aci", "true_color", "paperspace",
               "linetype", ...geometry}]}

Geometry per type (world coordinates unless said otherwise): POINT "point";
LINE "start", "end"; CIRCLE "center", "radius", "normal"; ARC also
"start_angle", "end_angle" in degrees as stored, "start_point", "end_point";
3DFACE "corners";
POLYLINE "flags", "vertices" (position, flags and bulge per vertex, face-record
numbers "face"), "m", "n"; SPLINE "degree", "flags", "control_points",
"knots", "weights", "fit_points"; LWPOLYLINE "flags", "elevation",
"points" (x, y, bulge); ELLIPSE "center", "major_axis", "normal", "ratio",
"start_param", "end_param"; MTEXT "text"; HATCH "pattern_name", "pattern_type",
"pattern_angle", "pattern_scale"; 3DSOLID and BODY "acis" (the modeler text,
null for binary data).
"""
import json
import sys

import ezdxf
from ezdxf.math import OCS


def vec(v):
    return [float(v[0]), float(v[1]), float(v[2])]


def geometry(e):
    t = e.dxftype()
    d = e.dxf
    if t == "POINT":
        return {"point": vec(d.location)}
    if t == "LINE":
        return {"start": vec(d.start), "end": vec(d.end)}
    if t in ("CIRCLE", "ARC"):
        g = {"center": vec(OCS(d.extrusion).to_wcs(d.center)), "radius": d.radius, "normal": vec(d.extrusion)}
        if t == "ARC":
            g.update(start_angle=d.start_angle, end_angle=d.end_angle, start_point=vec(e.start_point),
                     end_point=vec(e.end_point))
        return g
    if t == "3DFACE":
        return {"corners": [vec(d.get(k)) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]}
    if t == "POLYLINE":
        vertices = []
        for v in e.vertices:
            item = {"position": vec(v.dxf.location), "flags": v.dxf.flags, "bulge": v.dxf.bulge}
            if v.is_face_record:
                item["face"] = [v.dxf.get(k, 0) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]
            vertices.append(item)
        return {"flags": d.flags, "m": d.get("m_count", 0), "n": d.get("n_count", 0), "vertices": vertices}
    if t == "SPLINE":
        return {"degree": d.degree, "flags": d.flags, "control_points": [vec(p) for p in e.control_points],
                "knots": list(e.knots), "weights": list(e.weights), "fit_points": [vec(p) for p in e.fit_points]}
    if t == "LWPOLYLINE":
        return {"flags": d.flags, "elevation": d.elevation, "normal": vec(d.extrusion),
                "points": [[p[0], p[1], p[4]] for p in e.get_points("xyseb")]}
    if t == "ELLIPSE":
        return {"center": vec(d.center), "major_axis": vec(d.major_axis), "normal": vec(d.extrusion),
                "ratio": d.ratio, "start_param": d.start_param, "end_param": d.end_param}
    if t == "MTEXT":
        return {"text": e.text}
    if t == "HATCH":
        return {"pattern_name": d.pattern_name, "pattern_type": d.pattern_type,
                "pattern_angle": d.get("pattern_angle", 0), "pattern_scale": d.get("pattern_scale", 1)}
    if t in ("3DSOLID", "BODY"):
        # Binary modeler data (SAB, from DXF 2013 on) is not text.
        return {"acis": None if e.has_binary_data else "\n".join(e.acis_data)}
    return {}


def entity(e):
    d = e.dxf
    item = {"type": e.dxftype(), "handle": d.handle, "layer": d.layer, "aci": d.color,
            "true_color": d.get("true_color"), "paperspace": d.paperspace, "linetype": d.linetype}
    item.update(geometry(e))
    return item


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    report = {
        "version": doc.dxfversion,
        "audit_errors": ["%s: %s" % (a.code, a.message) for a in auditor.errors],
        "linetypes": {lt.dxf.name: {"description": lt.dxf.description,
                                    "tags": [[t.code, t.value] for t in lt.pattern_tags.tags]}
                      for lt in doc.linetypes},
        "layers": [{"name": l.dxf.name, "aci": l.dxf.color, "true_color": l.dxf.get("true_color"),
                    "linetype": l.dxf.linetype, "off": l.is_off(), "frozen": l.is_frozen(), "locked": l.is_locked()} for l in doc.layers],
        "blocks": {b.name: [e.dxftype() for e in b] for b in doc.blocks if not b.name.startswith("*")},
        "entities": [entity(e) for e in doc.modelspace()] + [entity(e) for e in doc.layouts.active_layout()],
    }
    print(json.dumps(report))


main()
