#!/usr/bin/env bash
# CTest's run of the suite: a fresh results folder each time, then scripts/run-suite.sh on it.
#   suite_run.sh <results folder> <run-suite.sh> [--two-hcs] [its options and test cases...]
# --two-hcs: the run needs a second host name (a UTS namespace: root); skipped (77) without.
set -euo pipefail
results=$1 script=$2
shift 2
if [ "${1:-}" = --two-hcs ]; then
  shift
  [ "$(id -u)" = 0 ] || { echo "a second host name needs root (a UTS namespace): skipped"; exit 77; }
fi
rm -rf "$results"
exec bash "$script" --results "$results" "$@"
