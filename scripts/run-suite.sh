#!/usr/bin/env bash
# Runs the HNB-GW test suite under TITAN's main controller and judges its verdicts.
#
#   scripts/run-suite.sh [options] [TC_name ...]
#
# With no test case named, the module's control part runs (every test case, in its order); named
# test cases run in the order given. Against the fixture gateway by default (started here, its log
# kept), or against the user's gateway with --config. Everything the run writes goes into one
# results folder: the generated .cfg, the main and host controllers' output, the runtime's logs,
# junit.xml (TITAN's JUnit logger) and verdicts.txt (the final table). One progress line per
# finished test case; at the end a table of test case, verdict, time and reason, compared with
# the expected-verdict table.
#
# Exit status: 0 every verdict as the table expects; 1 a difference (a verdict, a test case that
# did not run or is not in the table, a run ended by its time limit, a JUnit file that is not
# sound); 2 the run could not start (usage, build, gateway, main controller).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
usage() {
  cat <<EOF
usage: $0 [options] [TC_name ...]
  --config FILE      the user's configuration (the gateway's addresses as module and test port
                     parameters); no fixture gateway is started. Default: suite/hnbgw-tests.cfg
                     against the fixture gateway
  --fixture-config FILE
                     the configuration that reaches the fixture gateway (default:
                     suite/hnbgw-tests.cfg); for another test program
  --include FILE     one more configuration file, included after the first ([COMPONENTS] rules,
                     parameters); may be given more than once
  --hc NAME          start a local host controller that calls itself NAME (a host name the
                     [COMPONENTS] rules can name; needs root for a name other than this host's);
                     may be given more than once. Default: one, under this host's name
  --results DIR      the results folder (default: results/<date-time>/); it must not exist or be empty
  --expected FILE    the expected-verdict table (default: suite/expected-verdicts)
  --program FILE     the test program (default: build/suite/hnbgw-tests)
  --module NAME      the module whose control part and test cases run (default: ROVAZ_Idade)
  --gateway FILE     what starts the fixture gateway (default: gateway/run.sh); it is given
                     --log FILE and must print "ready ..." once it serves
  --time-limit S     end the run after S seconds (default: 60 + 55 per test case)
  --no-build         run what is built; do not set up or build
EOF
}
die() { echo "run-suite: $*" >&2; exit 2; }
# await <pid> <tries> <command...>: runs the command every 0.1 s, for at most that many tries,
# until it succeeds or the process has ended; succeeds as the command's last run does.
await() {
  local pid=$1 tries=$2 _
  shift 2
  for _ in $(seq "$tries"); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  "$@"
}

user_config= fixture_config=$root/suite/hnbgw-tests.cfg program=$root/build/suite/hnbgw-tests module=ROVAZ_Idade
expected=$root/suite/expected-verdicts gateway=$root/gateway/run.sh results= time_limit= build=1
includes=() hcs=() cases=()
while [ $# -gt 0 ]; do
  case $1 in
    --config|--fixture-config|--include|--hc|--results|--expected|--program|--module|--gateway|--time-limit)
      [ $# -ge 2 ] || die "$1 needs a value"
      case $1 in
        --config) user_config=$2 ;;
        --fixture-config) fixture_config=$2 ;;
        --include) includes+=("$2") ;;
        --hc) hcs+=("$2") ;;
        --results) results=$2 ;;
        --expected) expected=$2 ;;
        --program) program=$2 ;;
        --module) module=$2 ;;
        --gateway) gateway=$2 ;;
        --time-limit) time_limit=$2 ;;
      esac
      shift 2 ;;
    --no-build) build=; shift ;;
    -h|--help) usage; exit 0 ;;
    -*) usage >&2; die "unknown option $1" ;;
    *) cases+=("$1"); shift ;;
  esac
done
name_re='^[A-Za-z_][A-Za-z0-9_]*$'
for tc in "${cases[@]}"; do [[ $tc =~ $name_re ]] || die "not a test case name: $tc"; done
[[ $module =~ $name_re ]] || die "not a module name: $module"
host_re='^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$'
for hc in "${hcs[@]}"; do [[ $hc =~ $host_re ]] || die "not a host name: $hc"; done
[ ${#hcs[@]} -gt 0 ] || hcs=("$(hostname)")
[ -z "$time_limit" ] || [[ $time_limit =~ ^[1-9][0-9]*$ ]] || die "--time-limit takes whole seconds"
absolute() { case $1 in /*) printf '%s\n' "$1" ;; *) printf '%s\n' "$PWD/$1" ;; esac; }
program=$(absolute "$program") expected=$(absolute "$expected") gateway=$(absolute "$gateway")
config=$(absolute "${user_config:-$fixture_config}")
for i in "${!includes[@]}"; do includes[i]=$(absolute "${includes[i]}"); done

# Set up and build when the build or the program is missing.
if [ -n "$build" ] && { [ ! -d "$root/build" ] || [ ! -x "$program" ]; }; then
  echo "run-suite: the build or $program is missing: setting up and building (scripts/setup.sh)"
  # Only what a run needs: the suite's program (with its module libraries) and the fixture gateway.
  bash "$root/scripts/setup.sh" hnbgw-tests fixture-gateway || die "scripts/setup.sh failed"
fi
[ -x "$program" ] || die "no test program $program (built with the suite's module?)"
for f in "$config" "${includes[@]}"; do [ -f "$f" ] || die "no configuration file $f"; done
[ -f "$expected" ] || die "no expected-verdict table $expected"

results=$(absolute "${results:-$root/results/$(date +%Y%m%d-%H%M%S)}")
mkdir -p "$results"
[ -z "$(ls -A "$results")" ] || die "the results folder $results is not empty"
cd "$results"

# The test cases the run is judged on, for its progress count and its time limit: those named,
# or for the control part those of the expected table.
if [ ${#cases[@]} -gt 0 ]; then
  total=${#cases[@]}
else
  total=$(grep -cvE '^[[:space:]]*(#|$)' "$expected" || true)
fi
[ -n "$time_limit" ] || time_limit=$((60 + 55 * (total > 0 ? total : 1)))

pids=()  # process groups to end when the run stops (each started in its own group by setsid)
gateway_pid=
finish() {
  for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
  if [ -n "$gateway_pid" ]; then
    kill -TERM "$gateway_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$gateway_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$gateway_pid" 2>/dev/null || true
  fi
}
trap finish EXIT
trap 'exit 130' INT TERM

# The fixture gateway, unless the user's configuration names a gateway of their own.
if [ -z "$user_config" ]; then
  [ -x "$gateway" ] || die "no gateway start $gateway"
  setsid "$gateway" --log "$results/gateway.log" > gateway.out 2>&1 &
  gateway_pid=$!
  await "$gateway_pid" 300 grep -q '^ready' gateway.out ||
    { cat gateway.out >&2; die "the fixture gateway did not start (gateway.out)"; }
  echo "run-suite: fixture gateway $(grep -m1 '^ready' gateway.out)"
else
  echo "run-suite: against the gateway of $config (no fixture gateway started)"
fi

# The run's configuration: the user's (or default) file without its own [EXECUTE] (the run says
# what executes), then the main controller, the logs and the JUnit logger into this folder.
# [ORDERED_INCLUDE] takes the included files first, so that this file's own settings win (an
# [INCLUDE]d file's would win over them).
python3 "$root/scripts/suite_cfg.py" "$config" > suite.cfg
free_tcp_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
mc_port=$(free_tcp_port)
{
  echo "[ORDERED_INCLUDE]"
  echo "\"$results/suite.cfg\""
  for f in "${includes[@]}"; do echo "\"$f\""; done
  echo
  echo "[LOGGING]"
  echo "LogFile := \"$results/%e.%h-%r.%s\""
  echo "ConsoleMask := ERROR | WARNING | TESTCASE | STATISTICS"
  echo "LoggerPlugins := { JUnitLogger := \"/usr/lib/titan/libjunitlogger\" }"
  echo "*.JUnitLogger.filename_stem := \"$results/junit\""
  echo "*.JUnitLogger.testsuite_name := \"$module\""
  echo
  echo "[MAIN_CONTROLLER]"
  echo "LocalAddress := 127.0.0.1"
  echo "TCPPort := $mc_port"
  echo "NumHCs := ${#hcs[@]}"
  echo "KillTimer := 10"
  echo "UnixSocketsEnabled := No"
  echo
  echo "[EXECUTE]"
  if [ ${#cases[@]} -gt 0 ]; then
    for tc in "${cases[@]}"; do echo "$module.$tc"; done
  else
    echo "$module.control"
  fi
} > run.cfg

# The port was free when it was chosen, but another program may have taken it since (an
# ephemeral port of its own): then the main controller starts again on another.
for attempt in 1 2 3 4 5; do
  setsid mctr_cli run.cfg > mc.out 2>&1 &
  mc_pid=$!
  await "$mc_pid" 100 grep -q "Listening on" mc.out && break
  grep -q "Binding server socket .* failed: Address already in use" mc.out || break
  wait "$mc_pid" 2>/dev/null || true
  mc_port=$(free_tcp_port)
  sed -i "s/^TCPPort := .*/TCPPort := $mc_port/" run.cfg
done
pids+=("$mc_pid")
grep -q "Listening on" mc.out || { cat mc.out >&2; die "the main controller did not start (mc.out)"; }

# One host controller per name: the test program, under that host name where it differs from
# this host's (its own UTS namespace). The main controller creates the MTC on the host controller
# that connected first, so each is started once the one before it has connected: the MTC runs on
# the first name given, however the machine schedules their start.
hcs_connected() { [ "$(grep -c 'New HC connected' mc.out)" -gt "$1" ]; }
for i in "${!hcs[@]}"; do
  if [ "${hcs[i]}" = "$(hostname)" ]; then
    setsid "$program" 127.0.0.1 "$mc_port" > "hc$i.out" 2>&1 &
  else
    setsid unshare --uts sh -c 'hostname "$1" && exec "$2" 127.0.0.1 "$3"' hc "${hcs[i]}" "$program" "$mc_port" \
      > "hc$i.out" 2>&1 &
  fi
  pids+=("$!")
  if [ $((i + 1)) -lt ${#hcs[@]} ]; then
    await "$!" 300 hcs_connected "$i" || true
  fi
done

# Progress: the main controller prints the MTC's test case events as they come.
: > progress.tsv
n=0 started_at=$SECONDS now= current= status=completed
deadline=$((SECONDS + time_limit))
echo "run-suite: ${total} test case(s), time limit ${time_limit} s, results in $results"
partial=
read_progress() {
  local line tc verdict reason
  # A line the main controller has not ended yet waits for its end.
  while IFS= read -r line || { partial+=$line; false; }; do
    line=$partial$line partial=
    if [[ $line =~ Test\ case\ ([A-Za-z0-9_]+)\ started\. ]]; then
      current=${BASH_REMATCH[1]} started_at=$SECONDS
      printf 'started\t%s\n' "$current" >> progress.tsv
    elif [[ $line =~ Test\ case\ ([A-Za-z0-9_]+)\ finished\.\ Verdict:\ ([a-z]+)(\ reason:\ (.*))? ]]; then
      tc=${BASH_REMATCH[1]} verdict=${BASH_REMATCH[2]} reason=${BASH_REMATCH[4]}
      n=$((n + 1)) current=
      printf 'finished\t%s\t%s\t%s\t%s\n' "$tc" "$verdict" "$((SECONDS - started_at))" "${reason//$'\t'/ }" >> progress.tsv
      printf '[%d/%s] %-50s %-7s %4d s\n' "$n" "$total" "$tc" "$verdict" "$((SECONDS - started_at))"
    fi
  done
}
exec 3< mc.out
hcs_gone_at=
while kill -0 "$mc_pid" 2>/dev/null; do
  read_progress <&3
  if [ "$SECONDS" -ge "$deadline" ]; then
    status="time-limit $time_limit"
    echo "run-suite: the run did not end within ${time_limit} s${current:+ (in $current)}: ending it"
    break
  fi
  # Host controllers that all ended (crashed, or never connected) leave the main controller
  # waiting for them: give it a moment to end on its own.
  alive=
  for pid in "${pids[@]:1}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
  if [ -z "$alive" ]; then
    hcs_gone_at=${hcs_gone_at:-$SECONDS}
    if [ $((SECONDS - hcs_gone_at)) -ge 15 ]; then
      status="ended: the host controllers are gone"
      echo "run-suite: every host controller has ended, the main controller has not: ending it (hc*.out)"
      break
    fi
  fi
  sleep 0.2
done
if [ "$status" = completed ]; then
  wait "$mc_pid" && rc=0 || rc=$?
  read_progress <&3
  [ "$rc" = 0 ] || status="ended $rc"
  grep -q "Shutdown complete" mc.out || [ "$status" != completed ] || status="ended without completing"
fi
exec 3<&-
for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
for pid in "${pids[@]}"; do { wait "$pid"; } 2>/dev/null || true; done
pids=()
echo "$status" > status.txt
finish
gateway_pid=
trap - EXIT

# The JUnit logger writes junit-<pid>.log per process; the MTC's holds the test cases.
junit=()
for f in junit-*.log; do [ -e "$f" ] && junit+=(--junit "$f"); done
# A run that did not complete (its time limit) leaves the MTC's JUnit file cut: the judge then
# writes junit.xml itself, every test case in it, those that did not finish as errors saying why.
judge=(--expected "$expected" --progress progress.tsv --status status.txt --junit-out junit.xml --suite "$module"
       "${junit[@]}")
if [ ${#cases[@]} -gt 0 ]; then
  for tc in "${cases[@]}"; do judge+=(--case "$tc"); done
else
  judge+=(--whole)
fi
python3 "$root/scripts/suite_verdicts.py" "${judge[@]}" > verdicts.txt && rc=0 || rc=$?
cat verdicts.txt
exit "$rc"
