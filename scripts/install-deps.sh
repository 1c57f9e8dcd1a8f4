#!/bin/sh
# Installs what the build and the tests need on a Debian machine, and the
# independent checkers of the shared folder when it is present.
# Safe to run twice: installs only what is missing.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
packages="
cmake
ninja-build
g++
clang
libclang-rt-14-dev
zlib1g-dev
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

shared="${KOR_SHARED_DIR:-$here/../shared}"
if [ -f "$shared/interop/install.sh" ]; then
  sh "$shared/interop/install.sh"
else
  echo "install-deps: no shared folder at $shared; interop tests will be skipped"
fi
