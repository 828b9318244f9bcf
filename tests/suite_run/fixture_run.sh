#!/usr/bin/env bash
# CTest's run of the suite against the fixture gateway in another configuration: a fresh results
# folder, the gateway started with key=value overrides of its default configuration, then
# scripts/run-suite.sh judged by its table.
#   fixture_run.sh <results folder> <run-suite.sh> [--set key=value]... [--fail TC REASON]...
#                  -- [run-suite options and test cases...]
# --fail: the test case must fail, and for a reason that contains REASON (the fault's name), not
# for any reason; the run's table is made of these lines and the test cases run in their order.
# A test aid set (--set fault.X=... or variant.X=...) must show in the gateway's log ("test aid
# <key> on").
set -euo pipefail
. "$(dirname "$0")/gateway_settings.sh"
results=$1 script=$2
shift 2
sets=() fails=() reasons=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    --set) sets+=("$2"); shift 2 ;;
    --fail) fails+=("$2"); reasons+=("$3"); shift 3 ;;
    *) echo "fixture_run: unknown option $1" >&2; exit 2 ;;
  esac
done
options_end fixture_run "$@"
shift
root=$(cd "$(dirname "$script")/.." && pwd)
aside=$results.fixture
# run-suite starts the gateway with "--log FILE"; this starter adds the overrides.
fresh_results "$results" "$aside" "${sets[@]}"
run=(--results "$results" --gateway "$aside/gateway.sh" "$@")
if [ ${#fails[@]} -gt 0 ]; then
  for i in "${!fails[@]}"; do printf '%s fail %s\n' "${fails[i]}" "${reasons[i]}"; done > "$aside/expected"
  run+=(--expected "$aside/expected" "${fails[@]}")
fi
bash "$script" "${run[@]}"
for i in "${!fails[@]}"; do
  grep -E "^${fails[i]} +fail " "$results/verdicts.txt" | grep -qF -- "${reasons[i]}" ||
    { echo "fixture_run: ${fails[i]} did not fail for \"${reasons[i]}\""; exit 1; }
done
settings_logged "$results/gateway.log" "${sets[@]}"
echo "fixture_run: every verdict and reason as expected"
