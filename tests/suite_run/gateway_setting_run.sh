#!/usr/bin/env bash
# One test case of the suite against the fixture gateway started with one key set: a test aid
# that breaks a rule on purpose ("fault.*"), or a state an earlier test case may have left. The
# test case must end with the verdict given, its reason holding the text given.
#   gateway_setting_run.sh <results folder> <run-suite.sh> <key=value> <test case> <verdict> <reason text>
#                          [run-suite options...]
set -euo pipefail
. "$(dirname "$0")/gateway_settings.sh"
results=$1 script=$2 setting=$3 tc=$4 verdict=$5 reason=$6
shift 6
root=$(cd "$(dirname "$0")/../.." && pwd)
aux=$results.setting
fresh_results "$results" "$aux" "$setting"
echo "$tc $verdict ${reason:-as set}" > "$aux/expected"
bash "$script" --results "$results" --gateway "$aux/gateway.sh" --expected "$aux/expected" "$@" "$tc" ||
  { echo "FAILED: $tc did not end $verdict"; exit 1; }
settings_logged "$results/gateway.log" "$setting"
line=$(grep -E "^$tc " "$results/verdicts.txt") || { echo "FAILED: $tc is not in verdicts.txt"; exit 1; }
[ -z "$reason" ] || grep -qF -- "$reason" <<<"$line" || { echo "FAILED: the reason does not say: $reason"; exit 1; }
echo "as expected: $line"
