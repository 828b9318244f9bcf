#!/bin/sh
# The compiler launcher of every C++ unit: the compile starts only once the memory it needs fits
# beside what the compiles already running on the machine have taken, so that however many jobs
# a build runs, and however many builds of one user run at once, they do not run out of memory.
#   memory_budget.sh <MB the unit needs> <compile command, with any further launcher (ccache)>
# Each running compile holds a file named after its process, with the MB it took; files of
# compiles that are gone are dropped. The budget: ZUVOZ_COMPILE_MEMORY_MB, else 85 % of the
# machine's memory. A unit that needs more than the budget compiles alone.
need=$1
shift
dir=${TMPDIR:-/tmp}/zuvoz-compile-memory-$(id -u)
mkdir -p "$dir" || exit 1
budget=${ZUVOZ_COMPILE_MEMORY_MB:-$(awk '/^MemTotal:/ { print int($2 / 1024 * 0.85) }' /proc/meminfo)}
[ "$need" -gt "$budget" ] && need=$budget
exec 9>>"$dir/lock"
while :; do
  flock 9
  taken=0
  for f in "$dir"/[0-9]*; do
    [ -e "$f" ] || continue
    if [ -d "/proc/${f##*/}" ]; then taken=$((taken + $(cat "$f"))); else rm -f "$f"; fi
  done
  if [ $((taken + need)) -le "$budget" ]; then
    echo "$need" >"$dir/$$"
    flock -u 9
    break
  fi
  flock -u 9
  sleep 1
done
"$@" 9>&-
rc=$?
flock 9
rm -f "$dir/$$"
exit $rc
