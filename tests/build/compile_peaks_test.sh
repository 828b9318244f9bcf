#!/bin/sh
# cmake/check_compile_peaks.sh, the build's test of compile memory: it passes records within their
# declarations and the limit, names every unit over either, and fails when nothing was recorded.
set -u
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$dir/build/compile-peaks" "$dir/build/sub/compile-peaks"
record() { echo "$1 $2 10.5 /build/$3.o" >"$dir/build/$4/$3.peak"; }

"$check" 2048 "$dir/build" >/dev/null && fail "passed with no records"
record 1024 900 a compile-peaks
record 2048 1900 b sub/compile-peaks
out=$("$check" 2048 "$dir/build") || fail "records within their bounds failed: $out"
echo "$out" | grep -q "largest:  1900 MB" || fail "the largest unit is not listed first: $out"
record 1024 1100 c compile-peaks
record 4096 2500 d sub/compile-peaks
out=$("$check" 2048 "$dir/build") && fail "records over their bounds passed: $out"
echo "$out" | grep -q "OVER ITS DECLARATION: /build/c.o took 1100 MB, its target declares 1024 MB" ||
  fail "a unit over its declaration is not named: $out"
echo "$out" | grep -q "OVER THE LIMIT: /build/d.o took 2500 MB, more than 2048 MB" ||
  fail "a unit over the limit is not named: $out"
echo "$out" | grep -q "OVER.*/build/[ab].o" && fail "a unit within its bounds is named: $out"
echo "PASS"
