#!/bin/sh
# cmake/memory_budget.sh, the launcher every compile goes through: no more compiles run at once
# than their needs fit into the budget, one that needs more than the budget still runs (alone),
# a reservation left by a compile that is gone blocks nothing, the compile's exit status is the
# launcher's, and a compile that writes an object leaves its peak memory in the peaks folder.
set -u
launcher=$1
export TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
export ZUVOZ_COMPILE_MEMORY_MB=3000
count=$TMPDIR/running
peaks=$TMPDIR/peaks
fail() { echo "FAIL: $*"; exit 1; }

# A stand-in compile: counts itself in while it runs and notes the most that ran at once.
cat >"$TMPDIR/compile.sh" <<'STUB'
#!/bin/sh
exec 8>>"$1.lock"
flock 8; n=$(($(cat "$1" 2>/dev/null || echo 0) + 1)); echo $n >"$1"
[ "$n" -gt "$(cat "$1.max" 2>/dev/null || echo 0)" ] && echo $n >"$1.max"; flock -u 8
sleep 1
flock 8; echo $(($(cat "$1") - 1)) >"$1"; flock -u 8
STUB
chmod +x "$TMPDIR/compile.sh"

run_together() {  # <MB each> <how many>
  rm -f "$count" "$count.max"
  i=0
  while [ "$i" -lt "$2" ]; do "$launcher" "$1" "$peaks" "$TMPDIR/compile.sh" "$count" & i=$((i + 1)); done
  wait
  cat "$count.max"
}

# The most at once is the cap; at least two of three, so that the launcher does not simply run
# every compile alone (a loaded machine may start the stand-ins too far apart for all three).
most=$(run_together 1000 6)
[ "$most" -le 3 ] && [ "$most" -ge 2 ] || fail "six compiles of 1000 MB in 3000 MB: $most at a time, not three"
most=$(run_together 1500 4)
[ "$most" -le 2 ] || fail "four compiles of 1500 MB in 3000 MB: $most at a time, not two"
most=$(run_together 5000 2)
[ "$most" -eq 1 ] || fail "compiles above the budget: $most at a time, not one"

dir=$TMPDIR/zuvoz-compile-memory-$(id -u)
sleep 100 & gone=$!; kill $gone; wait $gone 2>/dev/null
echo 3000 >"$dir/$gone"
timeout 10 "$launcher" 1000 "$peaks" true || fail "a reservation of a process that is gone blocked a compile"
[ ! -e "$dir/$gone" ] || fail "the reservation of a process that is gone was kept"

"$launcher" 1000 "$peaks" sh -c 'exit 3'
[ $? -eq 3 ] || fail "the compile's exit status was not passed on"

# A compile that names its object (-o) leaves "<MB it needs> <peak MB> <seconds> <object>", the
# object's path made absolute; a failed one leaves nothing.
(cd "$TMPDIR" && "$launcher" 700 "$peaks" sh -c 'head -c 50000000 /dev/zero | tail -c 1 >/dev/null; touch "$2"' sh -o obj.o)
record=$(cat "$peaks"/*obj.o.peak 2>/dev/null)
set -- $record
[ "${1:-}" = 700 ] && [ "${4:-}" = "$TMPDIR/obj.o" ] || fail "no sound record of the compile's peak: '$record'"
[ "${2:-0}" -ge 0 ] 2>/dev/null || fail "the recorded peak is no number: '$record'"
rm -f "$peaks"/*.peak
"$launcher" 700 "$peaks" sh -c 'exit 1' sh -o failed.o
[ -z "$(ls "$peaks")" ] || fail "a failed compile left a record: $(ls "$peaks")"
[ -z "$(ls "$dir" | grep -v lock)" ] || fail "reservations left after the compiles ended: $(ls "$dir")"
echo "PASS"
