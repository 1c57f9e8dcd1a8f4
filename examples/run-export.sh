#!/bin/sh
# Runs the example export: arxrun loads drawing.dxf and the plug-in, and
# export.scr exports every face, mesh, solid and body of the drawing to
# out/drawing.vtk. The plug-in's options stay in out/registry.
#   sh examples/run-export.sh <folder of the built programs>
# Exits nonzero, saying so, when arxrun fails or no VTK file was written.
set -eu
if [ $# -ne 1 ]; then
  echo "usage: sh examples/run-export.sh <bin folder>" >&2
  exit 1
fi
bin=$(cd "$1" && pwd)
cd "$(dirname "$0")"
mkdir -p out
# The save dialog would ask before replacing the file; start afresh.
rm -f out/drawing.vtk
status=0
"$bin/arxrun" -d drawing.dxf -l "$bin/libMeshfold.so" -s export.scr --registry out/registry || status=$?
if [ "$status" -ne 0 ]; then
  echo "The export failed: arxrun ended with status $status" >&2
  exit 1
fi
if [ ! -s out/drawing.vtk ]; then
  echo "The export failed: no VTK file was written" >&2
  exit 1
fi
echo "The VTK file is $(pwd)/out/drawing.vtk"
