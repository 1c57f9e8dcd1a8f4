#!/bin/sh
# Installs what is missing, builds the default and the sanitizer presets and
# runs every test in both. Exits non-zero on any failure.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh

for preset in default sanitize; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  echo "== $preset: test"
  ctest --preset "$preset"
done
