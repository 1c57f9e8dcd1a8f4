#!/bin/sh
# The main job: builds the project if needed and runs the example export of a
# drawing to a VTK file through the CAD host.
set -eu
cd "$(dirname "$0")/.."

if ! command -v cmake >/dev/null 2>&1 || ! command -v ninja >/dev/null 2>&1; then
  sh scripts/install-deps.sh
fi
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
sh examples/run-export.sh build/default/bin
