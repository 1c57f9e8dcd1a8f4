#!/bin/sh
# Installs what the build and the tests need on a Debian machine, and the
# independent checkers of the shared folder when it is present.
#   sh scripts/install-deps.sh          everything: build, tests, checkers
#   sh scripts/install-deps.sh --main   only what building and running the main job needs
#   sh scripts/install-deps.sh --bench  everything, and the peers the benchmarks compare with
# Safe to run twice: installs only what is missing.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
main_packages="
cmake
ninja-build
g++
zlib1g-dev
"
test_packages="
clang
libclang-rt-14-dev
libgtest-dev
libgmock-dev
libbenchmark-dev
uuid-dev
nlohmann-json3-dev
lib3mf-dev
libsodium-dev
unzip
libxml2-utils
python3-ezdxf
"

# The independent programs and libraries that bench/ compares with.
bench_packages="
libassimp-dev
python3-stl
libocct-data-exchange-dev
occt-draw
python3-vtk9
python3-gdal
python3-open3d
nodejs
"

packages="$main_packages"
if [ "${1:-}" != "--main" ]; then
  packages="$packages $test_packages"
fi
if [ "${1:-}" = "--bench" ]; then
  packages="$packages $bench_packages"
fi

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$(echo "$missing" | tr -d ' ')" ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "install-deps: installing$missing"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

if [ "${1:-}" = "--main" ]; then
  exit 0
fi

shared="${KOR_SHARED_DIR:-$here/../shared}"
if [ -f "$shared/interop/install.sh" ]; then
  sh "$shared/interop/install.sh"
else
  echo "install-deps: no shared folder at $shared; interop tests will be skipped"
fi
