#!/usr/bin/env bash
# The suite against the fixture gateway started with one key set (a test aid that breaks what the
# gateway sends): the first test case must end with the verdict given, its reason holding the text
# given; the run must go on (each later test case passes in the same run) and the program must not
# abort (the main controller completes; no component ends by a signal or std::terminate).
#   run_goes_on.sh <results folder> <run-suite.sh> <key=value> <test case> <verdict> <reason text>
#                  [--then TC]... [--logged TEXT] -- [run-suite options...]
# --logged: a text the runtime's logs must hold (what a component logged as it dropped something).
set -euo pipefail
. "$(dirname "$0")/gateway_settings.sh"
results=$1 script=$2 setting=$3 tc=$4 verdict=$5 reason=$6
shift 6
later=() logged=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    --then) later+=("$2"); shift 2 ;;
    --logged) logged=$2; shift 2 ;;
    *) echo "run_goes_on: unknown option $1" >&2; exit 2 ;;
  esac
done
options_end run_goes_on "$@"
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
aux=$results.aux
fresh_results "$results" "$aux" "$setting"
{
  echo "$tc $verdict $reason"
  for t in "${later[@]}"; do echo "$t pass"; done
} > "$aux/expected"
fail() { echo "FAILED: $*"; exit 1; }
bash "$script" --results "$results" --gateway "$aux/gateway.sh" --expected "$aux/expected" "$@" "$tc" "${later[@]}" ||
  fail "the verdicts differ from: $(tr '\n' ';' < "$aux/expected")"
settings_logged "$results/gateway.log" "$setting"
line=$(grep -E "^$tc " "$results/verdicts.txt") || fail "$tc is not in verdicts.txt"
grep -qF -- "$reason" <<<"$line" || fail "the reason of $tc does not say: $reason"
if grep -lE "terminate called|terminated by signal|with signal [0-9]|terminated unexpectedly|Aborted" \
     "$results"/mc.out "$results"/hc*.out; then
  fail "a process of the run aborted (see the files above)"
fi
if [ -n "$logged" ]; then
  grep -qF -- "$logged" "$results"/*.log || fail "no log of the run says: $logged"
fi
echo "as expected: $line; then ${later[*]} passed"
