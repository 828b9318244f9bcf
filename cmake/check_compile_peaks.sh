#!/bin/sh
# Checks the compile memory the launcher recorded (cmake/memory_budget.sh): every unit's peak must
# stay under the limit (MB) and under what its target declares it needs, so that a unit that
# grows is seen here rather than by the out-of-memory killer of a smaller machine.
#   check_compile_peaks.sh <limit MB> <build folder>
# Prints the five largest units; fails naming every unit over either bound.
limit=$1
build=$2
files=$(find "$build" -path '*/compile-peaks/*.peak' 2>/dev/null)
if [ -z "$files" ]; then
  echo "no compile peaks recorded under $build (is /usr/bin/time installed?)"
  exit 1
fi
# shellcheck disable=SC2086
cat $files | sort -k2,2nr | awk -v limit="$limit" '
  NR <= 5 { printf "largest: %5d MB %7.1f s  %s (declared %d MB)\n", $2, $3, $4, $1 }
  $2 > limit { printf "OVER THE LIMIT: %s took %d MB, more than %d MB\n", $4, $2, limit; bad = 1 }
  $2 > $1 { printf "OVER ITS DECLARATION: %s took %d MB, its target declares %d MB (zuvoz_compile_memory)\n", $4, $2, $1; bad = 1 }
  END { printf "%d units checked\n", NR; exit bad }'
