#!/usr/bin/python3
"""Counts the entities of two drawings by kind, in model space and in each
named block (anonymous blocks and layouts left out), and audits the second
with ezdxf; prints JSON.

usage: entity_counts.py IN.dxf OUT.dxf

{"audit_errors": [...], "in": {"PLACE:KIND": count}, "out": {...}}, or
{"unreadable_input": reason} when ezdxf cannot read IN.
"""
import collections
import json
import sys

import ezdxf


def counts(doc):
    found = collections.Counter()
    for e in doc.modelspace():
        found["*Model_Space:" + e.dxftype()] += 1
    for block in doc.blocks:
        if not block.name.startswith("*"):
            for e in block:
                found[block.name + ":" + e.dxftype()] += 1
    return found


def main():
    try:
        before = ezdxf.readfile(sys.argv[1])
    except ezdxf.DXFStructureError as e:
        print(json.dumps({"unreadable_input": str(e)}))
        return
    after = ezdxf.readfile(sys.argv[2])
    found = counts(after)  # before the audit mends anything
    auditor = after.audit()
    print(json.dumps({"audit_errors": ["%s: %s" % (a.code, a.message) for a in auditor.errors],
                      "in": counts(before), "out": found}))


main()
