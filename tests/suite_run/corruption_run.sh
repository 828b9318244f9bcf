#!/usr/bin/env bash
# CTest's run of the suite against the fixture gateway with its output corrupted at random
# (fault.corrupt), judged by corruption_judge.py: the run ends by itself, nothing crashes, every
# test case has a verdict and every verdict but pass a reason. The verdicts are not compared.
#   corruption_run.sh <results folder> <run-suite.sh> <interfaces|all> <rate> <seed> [--case TC]...
#                     -- [run-suite options...]
# --case: these test cases run (in that order, a name given twice runs twice) instead of the
# control part, and the judge expects a verdict for each.
set -euo pipefail
results=$1 script=$2 interfaces=$3 rate=$4 seed=$5
shift 5
cases=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    --case) cases+=("$2"); shift 2 ;;
    *) echo "corruption_run: unknown option $1" >&2; exit 2 ;;
  esac
done
[ "${1:-}" = -- ] || { echo "corruption_run: -- and the run's options expected" >&2; exit 2; }
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
expected=$root/suite/expected-verdicts
if [ ${#cases[@]} -gt 0 ]; then
  expected=$results.cases
  printf '%s pass\n' "${cases[@]}" | awk '!seen[$1]++' > "$expected"
fi
# fixture_run.sh ends 1 when a verdict differs from the table (expected here) and 2 when the run
# could not start.
rc=0
"$here/fixture_run.sh" "$results" "$script" --set "fault.corrupt=$interfaces" --set "fault.corrupt_rate=$rate" \
  --set "fault.corrupt_seed=$seed" -- "$@" "${cases[@]}" || rc=$?
[ "$rc" -le 1 ] || { echo "corruption_run: the run did not start ($rc)"; exit 1; }
judged=()
if [ "$interfaces" != all ]; then
  IFS=, read -ra names <<< "$interfaces"
  for i in "${names[@]}"; do judged+=(--interface "$i"); done
fi
python3 "$here/corruption_judge.py" "$results" --expected "$expected" "${judged[@]}"
