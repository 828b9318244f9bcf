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
[ "${1:-}" = -- ] || { echo "fixture_run: -- and the run's options expected" >&2; exit 2; }
shift
root=$(cd "$(dirname "$script")/.." && pwd)
aside=$results.fixture
rm -rf "$results" "$aside"
mkdir -p "$aside"
# run-suite starts the gateway with "--log FILE"; this starter adds the overrides.
{
  echo '#!/usr/bin/env bash'
  printf 'exec %q "$@"' "$root/gateway/run.sh"
  for s in "${sets[@]}"; do printf ' %q' "$s"; done
  echo
} > "$aside/gateway.sh"
chmod +x "$aside/gateway.sh"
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
for s in "${sets[@]}"; do
  case $s in
    fault.*|variant.*) grep -qF "test aid ${s%%=*} on" "$results/gateway.log" ||
      { echo "fixture_run: the gateway's log does not show ${s%%=*} on"; exit 1; } ;;
  esac
done
echo "fixture_run: every verdict and reason as expected"
