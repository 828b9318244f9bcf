#!/usr/bin/env bash
# Runs IPL4asp_Tests under the main controller against the SCTP peer: starts the peer, writes
# the .cfg with the peer's and free local port numbers, runs mctr_cli in batch mode with the
# test program as its host controller, stops the peer and judges the verdict statistics.
#   run_under_mc.sh <sctp_peer> <ipl4asp_tests> <cfg template> <stack> <expected passes> <test case>...
# With the stack usrsctp-raw the run needs CAP_NET_RAW (it answers 77, skipped, without root) and
# captures the loopback to a pcap that tshark must dissect as SCTP with valid checksums and the
# PPIDs 20 and 19.
set -euo pipefail
. "$(dirname "$0")/../fixtures/mc_run.sh"
peer=$1 exe=$2 template=$3 stack=$4 expected=$5
shift 5
work=$(mktemp -d "${TMPDIR:-/tmp}/ipl4asp.XXXXXX")
peer_pid=
cleanup() {
  [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null || true
  [ -n "$capture_pid" ] && kill "$capture_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

peer_args=(--lifetime 240)
capture_pid=
if [ "$stack" = usrsctp-raw ]; then
  [ "$(id -u)" = 0 ] || { echo "usrsctp-raw needs CAP_NET_RAW: skipped"; exit 77; }
  peer_args+=(--raw)
  tshark -q -i lo -f sctp -w "$work/raw.pcapng" > capture.out 2>&1 &
  capture_pid=$!
  for _ in $(seq 50); do grep -q "Capturing on" capture.out && break; sleep 0.1; done
fi
"$peer" "${peer_args[@]}" > peer.out 2> peer.err &
peer_pid=$!
for _ in $(seq 100); do grep -q '^ready' peer.out && break; sleep 0.1; done
ready=$(grep '^ready' peer.out) || { echo "the peer did not start"; cat peer.err; exit 1; }
field() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" <<<"$ready"; }
mapfile -t free < <("$peer" --free-ports 4)

execute=""
for tc in "$@"; do execute+="IPL4asp_Tests.$tc"$'\n'; done
sed -e "s/@PEER_SCTP@/$(field sctp)/g" -e "s/@PEER_ENCAPS@/$(field encaps)/g" -e "s/@PEER_ECHO@/$(field echo)/g" \
    -e "s/@LOCAL_SCTP@/${free[0]}/g" -e "s/@LOCAL_ENCAPS@/${free[1]}/g" -e "s/@UNUSED@/${free[2]}/g" \
    -e "s/@MC_PORT@/${free[3]}/g" -e "s/@STACK@/$stack/g" "$template" > run.cfg
printf '%s' "$execute" > execute.txt
sed -i -e '/@EXECUTE@/{r execute.txt' -e 'd}' run.cfg

mc_run run.cfg "$exe"

passed=
mc_verdicts "$expected" && passed=1
if [ -n "$passed" ] && [ -n "$capture_pid" ]; then
  sleep 0.5
  kill -INT "$capture_pid"
  wait "$capture_pid" || true
  # Every SCTP packet with a checked, good CRC32c; DATA with the PPIDs 20 and 19.
  tshark -r raw.pcapng 2>/dev/null -o sctp.checksum:CRC-32C -T fields -e sctp.checksum.status -Y sctp > checksums.txt
  tshark -r raw.pcapng 2>/dev/null -T fields -e sctp.data_payload_proto_id -Y sctp.data_payload_proto_id > ppids.txt
  echo "captured $(wc -l < checksums.txt) SCTP packets; checksum states: $(sort checksums.txt | uniq -c | tr '\n' ' ')"
  if [ ! -s checksums.txt ] || grep -qv '^1$' checksums.txt; then echo "a checksum is not valid"; passed=; fi
  for ppid in 20 19 4242; do
    grep -q "^$ppid$" ppids.txt || { echo "no DATA with PPID $ppid in the capture"; passed=; }
  done
fi
[ -n "$passed" ] && exit 0
mc_report peer.err
exit 1
