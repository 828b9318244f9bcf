#!/usr/bin/env bash
# The whole suite against the fixture gateway started with one key set (a valid alternative,
# "variant.*"), and the keys of --set beside it: the suite's own table, except the test cases
# named, which must fail, each for a reason that holds the text given.
#   whole_suite_with_setting.sh <results folder> <run-suite.sh> <key=value> [--set key=value]...
#                               [--fail TC REASON]... -- [run-suite options...]
set -euo pipefail
. "$(dirname "$0")/gateway_settings.sh"
results=$1 script=$2 setting=$3
shift 3
sets=("$setting") fails=() reasons=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    --set) sets+=("$2"); shift 2 ;;
    --fail) fails+=("$2"); reasons+=("$3"); shift 3 ;;
    *) echo "whole_suite_with_setting: unknown option $1" >&2; exit 2 ;;
  esac
done
options_end whole_suite_with_setting "$@"
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
aux=$results.setting
fresh_results "$results" "$aux" "${sets[@]}"
# The suite's table with the named test cases' lines made "fail" lines.
cp "$root/suite/expected-verdicts" "$aux/expected"
for i in "${!fails[@]}"; do
  grep -qE "^${fails[i]} " "$aux/expected" || { echo "whole_suite_with_setting: ${fails[i]} is not in the table"; exit 2; }
  sed -i -E "s/^${fails[i]} .*/${fails[i]} fail ${setting%%=*}/" "$aux/expected"
done
bash "$script" --results "$results" --gateway "$aux/gateway.sh" --expected "$aux/expected" "$@" ||
  { echo "FAILED: the verdicts differ from the table"; exit 1; }
settings_logged "$results/gateway.log" "${sets[@]}"
for i in "${!fails[@]}"; do
  grep -E "^${fails[i]} +fail " "$results/verdicts.txt" | grep -qF -- "${reasons[i]}" ||
    { echo "FAILED: ${fails[i]} did not fail for \"${reasons[i]}\""; exit 1; }
done
echo "as expected: every other test case passes, the named ones fail for their reasons"
