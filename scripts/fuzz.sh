#!/bin/sh
# Runs one target of the fuzz preset for a while. The run starts from the
# inputs it found before (build/fuzz/corpus/<target>) and from the seeds the
# build listed beside the target (<target>.seeds); seeds that are absent
# (no shared folder) are passed over. A finding is written to
# build/fuzz/findings/.
# Usage: sh scripts/fuzz.sh <target> [seconds, default 600]
set -eu
cd "$(dirname "$0")/.."
target=$1
seconds=${2:-600}
bin=build/fuzz/bin/$target
if [ ! -x "$bin" ]; then
  echo "$bin not found: build the fuzz preset first" >&2
  exit 1
fi
corpus=build/fuzz/corpus/$target
mkdir -p "$corpus" build/fuzz/findings
# Folders are given to the fuzzer as they are; single files are copied into
# the working corpus, as a file among the arguments would only be replayed.
set --
while IFS= read -r seed; do
  if [ -d "$seed" ]; then
    set -- "$@" "$seed"
  elif [ -f "$seed" ]; then
    cp "$seed" "$corpus/"
  fi
done < "$bin.seeds"
exec "$bin" -max_total_time="$seconds" -artifact_prefix=build/fuzz/findings/ "$corpus" "$@"
