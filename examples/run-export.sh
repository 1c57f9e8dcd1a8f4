#!/bin/sh
# Placeholder until the host and the plug-in exist: lists what was built.
set -eu
bin="$1"
echo "Built into $bin:"
ls "$bin"
