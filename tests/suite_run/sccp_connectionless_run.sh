#!/usr/bin/env bash
# The whole suite against the fixture gateway with a test aid of its connectionless SCCP on
# (whole_suite_with_setting.sh: every verdict as the suite's table has it), then what the run's
# logs show of it: patterns (grep -E) the gateway's log must match, patterns the suite's logs (the
# runtime's, of every component) must match, and patterns none of the suite's logs may match.
#   sccp_connectionless_run.sh <results folder> <run-suite.sh> <key=value> [--set key=value]...
#       [--gateway-logged RE]... [--suite-logged RE]... [--suite-not-logged RE]... -- [run-suite options...]
set -euo pipefail
. "$(dirname "$0")/gateway_settings.sh"
results=$1 script=$2 setting=$3
shift 3
sets=() gateway_res=() suite_res=() absent_res=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    --set) sets+=(--set "$2"); shift 2 ;;
    --gateway-logged) gateway_res+=("$2"); shift 2 ;;
    --suite-logged) suite_res+=("$2"); shift 2 ;;
    --suite-not-logged) absent_res+=("$2"); shift 2 ;;
    *) echo "sccp_connectionless_run: unknown option $1" >&2; exit 2 ;;
  esac
done
options_end sccp_connectionless_run "$@"
bash "$(dirname "$0")/whole_suite_with_setting.sh" "$results" "$script" "$setting" "${sets[@]}" "$@"
suite_logs=()
for f in "$results"/*.log; do
  case ${f##*/} in gateway.log|junit-*) ;; *) suite_logs+=("$f") ;; esac
done
[ ${#suite_logs[@]} -gt 0 ] || { echo "FAILED: the run left no logs of the suite in $results"; exit 1; }
for re in "${gateway_res[@]}"; do
  grep -qE -- "$re" "$results/gateway.log" || { echo "FAILED: the gateway's log has no line matching: $re"; exit 1; }
  echo "gateway.log: $(grep -cE -- "$re" "$results/gateway.log") line(s) match: $re"
done
for re in "${suite_res[@]}"; do
  grep -qE -- "$re" "${suite_logs[@]}" || { echo "FAILED: no log of the suite has a line matching: $re"; exit 1; }
  echo "the suite's logs: $(cat "${suite_logs[@]}" | grep -cE -- "$re") line(s) match: $re"
done
for re in "${absent_res[@]}"; do
  if grep -lE -- "$re" "${suite_logs[@]}"; then
    echo "FAILED: the suite's logs above have lines matching: $re"
    grep -hE -- "$re" "${suite_logs[@]}" | head -5
    exit 1
  fi
done
echo "as expected: every verdict as the table has it, and the logs show the connectionless SCCP"
