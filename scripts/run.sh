#!/bin/sh
# The main job: installs what it needs when missing, builds the host program
# and the plug-in (nothing else) and runs the example export of a drawing to a
# VTK file through the CAD host. Exits non-zero when the export failed.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh --main
cmake --preset run >/dev/null
cmake --build --preset run -j "$(nproc)"
sh examples/run-export.sh build/run/bin
