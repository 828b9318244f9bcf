#!/usr/bin/env bash
# Runs the suite's program under the main controller against fixture-gateway, both on ports of
# their own (so that the run does not meet another fixture gateway of a test running beside it):
# the gateway starts with its default configuration and free ports for its VTYs, CTRL and UDP
# encapsulation, reports to a free StatsD port, asks the run's emulated MGW on a free port, speaks PFCP on an address of its own to the run's
# emulated UPF on another; the run's configuration is the suite's default
# one with the same ports set after it, and the main controller runs the test cases.
#   run_against_fixture.sh <fixture-gateway> <gateway conf> <suite cfg> <program> <mode>
# registration:   the registration test cases of hnbgw-tests, in the control part's order, in one
#                 run: every one must pass, and the X35 the gateway had (7 s here) must be set back.
# wrong-iuh-port: TC_hnb_register with the HNBs pointed at an SCTP port the gateway does not
#                 serve: it must fail, with the reason in the log, well inside its timer.
# TC_<name>:      that test case alone: it must pass.
# harness:        the control part of Harness_Tests: five passes, and two fails with their
#                 reasons: an Error Indication in the registration wait, and a handler's connection
#                 that the gateway gave to another CN link than the handler's (the link named).
# Every mode also requires logs without a warning of a port parameter given to a port that does
# not take it.
# KEEP_WORK=1 keeps the work directory (logs, configuration) and says where it is.
# CAPTURE_CHECK=<script> captures the loopback's UDP of the gateway's SCTP encapsulation port with
# tshark into raw.pcapng for the run, then runs the script in the work directory with that port:
# the run passes only when the script does too.
set -euo pipefail
. "$(dirname "$0")/../fixtures/mc_run.sh"
gateway=$(realpath "$1") gateway_conf=$(realpath "$2") suite_cfg=$(realpath "$3") exe=$(realpath "$4") mode=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/suite.XXXXXX")
gw_pid= capture_pid=
cleanup() {
  [ -n "$gw_pid" ] && kill "$gw_pid" 2>/dev/null || true
  [ -n "$capture_pid" ] && kill "$capture_pid" 2>/dev/null || true
  if [ -n "${KEEP_WORK:-}" ]; then echo "work directory: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
cd "$work"

# The gateway takes its own free TCP ports and UDP encapsulation port (its ready line names
# them); the StatsD receiver's and the MGW's UDP ports and the main controller's are chosen here.
read -r mc statsd mgw < <(python3 - <<'PY'
import socket
socks = []
for kind in [socket.SOCK_STREAM] + [socket.SOCK_DGRAM] * 2:
    s = socket.socket(socket.AF_INET, kind)
    s.bind(("127.0.0.1", 0))
    socks.append(s)
print(" ".join(str(s.getsockname()[1]) for s in socks))
PY
)
# The emulated UPF and the gateway bind the PFCP port 8805: each on an address of this run's own.
pfcp_ip=127.0.$((RANDOM % 200 + 20)).$((RANDOM % 200 + 20))
gw_pfcp_ip=127.1.$((RANDOM % 200 + 20)).$((RANDOM % 200 + 20))

"$gateway" --config "$gateway_conf" timer.x35=7 sctp.udp_port=0 vty.port=0 stp_vty.port=0 ctrl.port=0 statsd.remote_port="$statsd" \
  pfcp.local_ip="$gw_pfcp_ip" pfcp.remote_ip="$pfcp_ip" mgcp.remote_port="$mgw" > gateway.out 2> gateway.log &
gw_pid=$!
for _ in $(seq 100); do grep -q '^ready' gateway.out && break; sleep 0.1; done
ready=$(grep '^ready' gateway.out) || { echo "the gateway did not start"; cat gateway.log; exit 1; }
field() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" <<<"$ready"; }
encaps=$(field encaps) vty=$(field vty) stpvty=$(field stpvty) ctrl=$(field ctrl)

case "$mode" in
registration)
  iuh_port=29169 passes=8 fails=0 reasons=()
  execute=$(printf 'ROVAZ_Idade.%s\n' TC_hnb_register TC_hnb_register_duplicate TC_hnb_register_duplicate_reuse_sctp_assoc \
    TC_hnb_disconnected_timeout TC_ue_register TC_ue_register_tmsi_lai TC_ue_register_before_hnb_register \
    TC_hnb_reregister_reuse_sctp_assoc)
  reasons=('Sent on HNBGWVTY to system charstring : "timer zuvoz X35 7"')
  ;;
harness)
  iuh_port=29169 execute="Harness_Tests.control" passes=5 fails=2
  reasons=("unexpected HNBAP while waiting for HNB Register response: \{ initiatingMessage := \{ procedureCode := 5"
    "the gateway released the connection at the HNB \(RUA Disconnect .*\) instead of delivering its Complete Layer 3 at CN link msc 1")
  ;;
wrong-iuh-port)
  iuh_port=29170 execute="ROVAZ_Idade.TC_hnb_register" passes=0 fails=1
  reasons=("Could not connect Iuh socket|Timeout waiting for HNB Register response")
  ;;
TC_*)
  iuh_port=29169 execute="ROVAZ_Idade.$mode" passes=1 fails=0 reasons=()
  ;;
*)
  echo "unknown mode $mode"; exit 2
  ;;
esac

# The suite's configuration, then what this run changes: a later line of a parameter wins (an
# [INCLUDE]d file's lines would come after the including file's own).
cp "$suite_cfg" run.cfg
cat >> run.cfg <<EOF

[MODULE_PARAMETERS]
ROVAZ_Idade.mp_zuvoz_iuh_port := $iuh_port
ROVAZ_Idade.mp_zuvoz_ctrl_port := $ctrl
ROVAZ_Idade.mp_local_statsd_port := $statsd
ROVAZ_Idade.mp_mgw_port := $mgw
ROVAZ_Idade.mp_pfcp_ip_local := "$pfcp_ip"
ROVAZ_Idade.mp_pfcp_ip_remote := "$gw_pfcp_ip"

[TESTPORT_PARAMETERS]
*.Iuh.sctpUdpEncapsRemotePort := "$encaps"
*.M3UA.sctpUdpEncapsRemotePort := "$encaps"
*.HNBGWVTY.port := "$vty"
*.STPVTY.port := "$stpvty"

[MAIN_CONTROLLER]
LocalAddress := 127.0.0.1
TCPPort := $mc
NumHCs := 1
KillTimer := 10

[EXECUTE]
$execute
EOF

if [ -n "${CAPTURE_CHECK:-}" ]; then
  tshark -q -i lo -f "udp port $encaps" -w raw.pcapng > capture.out 2>&1 &
  capture_pid=$!
  for _ in $(seq 100); do grep -q "Capturing on" capture.out && break; sleep 0.1; done
fi

start=$(date +%s.%N)
mc_run run.cfg "$exe"
end=$(date +%s.%N)
if [ -n "$capture_pid" ]; then
  sleep 0.5
  kill -INT "$capture_pid"
  wait "$capture_pid" || true
  capture_pid=
fi
echo "wall time: $(python3 -c "print(f'{$end - $start:.1f}')") s"
grep -h -E "^.*Test case .* finished\. Verdict:" mc.out ./*.log 2>/dev/null | sed 's/^.*Test case/Test case/' | sort -u || true

passed=
mc_verdicts "$passes" "$fails" && passed=1
for reason in "${reasons[@]}"; do
  if [ -n "$passed" ] && ! grep -qE "$reason" ./*.log; then
    echo "the logs do not give the reason ($reason)"
    passed=
  fi
done
# Every port parameter of the configuration goes to a port that takes it: a warning of a port
# that does not (the runtime's) or of a parameter a port does not know (the test ports') is a
# mistake of the configuration, in every test case's log.
unfit=$(grep -hoE "Test port parameter [A-Za-z0-9_]+ is not supported on port [A-Za-z0-9_]+|unknown port parameter [A-Za-z0-9_]+" ./*.log |
  sort | uniq -c || true)
if [ -n "$passed" ] && [ -n "$unfit" ]; then
  echo "the logs warn of port parameters the ports do not take:"
  echo "$unfit"
  passed=
fi
if [ -n "$passed" ] && [ -n "${CAPTURE_CHECK:-}" ] && ! "$CAPTURE_CHECK" "$encaps"; then
  echo "the capture does not show what the run must"
  passed=
fi
[ -n "$passed" ] && exit 0
mc_report gateway.log
exit 1
