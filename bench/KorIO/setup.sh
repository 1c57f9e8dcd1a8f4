#!/bin/sh
# Installs the independent peer that the STL benchmark compares with.
set -eu
dpkg -s libassimp-dev >/dev/null 2>&1 || apt-get install -y libassimp-dev
