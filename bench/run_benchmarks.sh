#!/bin/sh
# Runs each benchmark program given, one after the other, each under a
# "== name" line that gives the load average before it. A program that
# exits with 77 left its comparison out and said why; any other non-zero
# exit is a failure. Every program runs; the script then names the
# failures and exits with 1 when there were any.
failed=""
for program in "$@"; do
  name=$(basename "$program")
  echo "== $name (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  "$program"
  status=$?
  if [ "$status" -eq 77 ]; then
    echo "$name left out"
  elif [ "$status" -ne 0 ]; then
    echo "$name failed (exit status $status)"
    failed="$failed $name"
  fi
done
echo "== done (load average $(cut -d' ' -f1-3 /proc/loadavg))"
if [ -n "$failed" ]; then
  echo "benchmarks failed:$failed"
  exit 1
fi
