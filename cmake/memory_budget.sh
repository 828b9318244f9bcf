#!/bin/sh
# The compiler launcher of every C++ unit: the compile starts only once the memory it needs fits
# beside what the compiles already running on the machine have taken, so that however many jobs
# a build runs, and however many builds of one user run at once, they do not run out of memory.
#   memory_budget.sh <MB the unit needs> <peaks folder> <compile command, with any further launcher>
# Each running compile holds a file named after its process, with the MB it took; files of
# compiles that are gone are dropped. The budget: ZUVOZ_COMPILE_MEMORY_MB, else 85 % of the
# machine's memory. A unit that needs more than the budget compiles alone.
# The compiler's peak resident memory is written to the peaks folder, one file per object
# ("<MB it needs> <peak MB> <seconds> <object>"), which the build's test of compile memory reads.
need=$1
peaks=$2
shift 2
dir=${TMPDIR:-/tmp}/zuvoz-compile-memory-$(id -u)
mkdir -p "$dir" || exit 1
budget=${ZUVOZ_COMPILE_MEMORY_MB:-$(awk '/^MemTotal:/ { print int($2 / 1024 * 0.85) }' /proc/meminfo)}
take=$need
[ "$take" -gt "$budget" ] && take=$budget
exec 9>>"$dir/lock"
while :; do
  flock 9
  taken=0
  for f in "$dir"/[0-9]*; do
    [ -e "$f" ] || continue
    if [ -d "/proc/${f##*/}" ]; then taken=$((taken + $(cat "$f"))); else rm -f "$f"; fi
  done
  if [ $((taken + take)) -le "$budget" ]; then
    echo "$take" >"$dir/$$"
    flock -u 9
    break
  fi
  flock -u 9
  sleep 1
done
# The object the command writes names the record.
object=
prev=
for a in "$@"; do
  [ "$prev" = "-o" ] && case $a in /*) object=$a ;; *) object=$PWD/$a ;; esac
  prev=$a
done
if [ -n "$object" ] && [ -x /usr/bin/time ]; then
  mkdir -p "$peaks"
  record="$peaks/$(printf '%s' "$object" | tr '/' '%').peak"
  /usr/bin/time -f "%M %e" -o "$record.tmp" "$@" 9>&-
  rc=$?
  if [ $rc -eq 0 ] && read -r kb seconds <"$record.tmp"; then
    echo "$need $((kb / 1024)) $seconds $object" >"$record"
  fi
  rm -f "$record.tmp"
else
  "$@" 9>&-
  rc=$?
fi
flock 9
rm -f "$dir/$$"
exit $rc
