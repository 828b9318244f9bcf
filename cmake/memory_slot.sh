#!/bin/sh
# The compiler launcher of the units that need several GB to compile (zuvoz_memory_heavy in
# cmake/Titan.cmake): the compile runs only while it holds one of a few slots shared by every
# build on the machine, so that however many jobs a build runs, no more of these units compile at
# once than the memory takes. Slots: ZUVOZ_HEAVY_SLOTS, else one per 8 GB of the machine's memory
# (at least one). The arguments are the compile command, with any further launcher (ccache).
dir=${TMPDIR:-/tmp}/zuvoz-memory-slots
mkdir -p "$dir" 2>/dev/null
slots=${ZUVOZ_HEAVY_SLOTS:-$(awk '/^MemTotal:/ { n = int($2 / (8 * 1024 * 1024)); print (n < 1 ? 1 : n) }' /proc/meminfo)}
busy=219  # flock's answer when the slot is taken; no compiler exits with it
while :; do
  i=0
  while [ "$i" -lt "$slots" ]; do
    flock -n -E "$busy" "$dir/slot$i" "$@"
    rc=$?
    [ "$rc" -ne "$busy" ] && exit "$rc"
    i=$((i + 1))
  done
  sleep 2
done
