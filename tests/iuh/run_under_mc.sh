#!/usr/bin/env bash
# Runs an Iuh test program under the main controller against the fixture gateway: starts
# iuh_peer (dialling the server-mode HNB's port too), writes the .cfg with the peer's and free
# local port numbers, runs mctr_cli in batch mode with the test program as its host controller,
# stops the peer and judges the verdict statistics.
#   run_under_mc.sh <iuh_peer> <test program> <cfg template> <module> <stack> <expected passes> <test case>...
# usrsctp-udp: the gateway also sends its bad messages (--garbage). usrsctp-raw needs CAP_NET_RAW
# (it answers 77, skipped, without root) and captures the loopback: tshark must dissect it as SCTP
# with valid checksums, DATA with PPIDs 20 and 19, HNBAP and RUA without an expert note.
# From the environment: PEER_ARGS (more options of the peer), EXTRA_PARAMS (more module
# parameter lines), EXPECT_PEER (lines the peer must print, separated by "|"), EXPECT_FAILS (the
# number of test cases that must fail, default 0) and EXPECT_LOG (a text the logs must hold).
set -euo pipefail
. "$(dirname "$0")/../fixtures/mc_run.sh"
peer=$1 exe=$2 template=$3 module=$4 stack=$5 expected=$6
shift 6
work=$(mktemp -d "${TMPDIR:-/tmp}/iuh.XXXXXX")
peer_pid= capture_pid=
cleanup() {
  [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null || true
  [ -n "$capture_pid" ] && kill "$capture_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

mapfile -t free < <("$peer" --free-ports 4)
local_sctp=${free[0]} local_encaps=${free[1]} mc_port=${free[2]}
peer_args=(--lifetime 240 --dial "$local_sctp:$local_encaps")
read -r -a extra_peer_args <<<"${PEER_ARGS:-}"
peer_args+=("${extra_peer_args[@]}")
garbage=true
if [ "$stack" = usrsctp-raw ]; then
  [ "$(id -u)" = 0 ] || { echo "usrsctp-raw needs CAP_NET_RAW: skipped"; exit 77; }
  peer_args+=(--raw)
  garbage=false  # the capture must hold only well-formed HNBAP and RUA
  tshark -q -i lo -f sctp -w "$work/raw.pcapng" > capture.out 2>&1 &
  capture_pid=$!
  for _ in $(seq 50); do grep -q "Capturing on" capture.out && break; sleep 0.1; done
else
  peer_args+=(--garbage)
fi
"$peer" "${peer_args[@]}" > peer.out 2> peer.err &
peer_pid=$!
for _ in $(seq 100); do grep -q '^ready' peer.out && break; sleep 0.1; done
ready=$(grep '^ready' peer.out) || { echo "the peer did not start"; cat peer.err; exit 1; }
field() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" <<<"$ready"; }

execute=""
for tc in "$@"; do execute+="$module.$tc"$'\n'; done
sed -e "s/@PEER_SCTP@/$(field sctp)/g" -e "s/@PEER_ENCAPS@/$(field encaps)/g" -e "s/@LOCAL_SCTP@/$local_sctp/g" \
    -e "s/@LOCAL_ENCAPS@/$local_encaps/g" -e "s/@MC_PORT@/$mc_port/g" -e "s/@STACK@/$stack/g" \
    -e "s/@GARBAGE@/$garbage/g" -e "s/@MODULE@/$module/g" "$template" > run.cfg
printf '%s' "$execute" > execute.txt
sed -i -e '/@EXECUTE@/{r execute.txt' -e 'd}' run.cfg
if [ -n "${EXTRA_PARAMS:-}" ]; then
  printf '%s\n' "$EXTRA_PARAMS" > extra.txt
  sed -i -e '/^\[MODULE_PARAMETERS\]/r extra.txt' run.cfg
fi

mc_run run.cfg "$exe"

passed=
mc_verdicts "$expected" "${EXPECT_FAILS:-0}" && passed=1
if [ -n "$passed" ] && [ -n "${EXPECT_LOG:-}" ] && ! grep -qF "$EXPECT_LOG" ./*.log; then
  echo "the logs do not hold: $EXPECT_LOG"
  passed=
fi
if [ -n "$passed" ] && [ -n "${EXPECT_PEER:-}" ]; then
  IFS='|' read -r -a peer_lines <<<"$EXPECT_PEER"
  for line in "${peer_lines[@]}"; do
    grep -qxF "$line" peer.out || { echo "the peer did not print: $line"; passed=; }
  done
fi
if [ -n "$passed" ] && [ -n "$capture_pid" ]; then
  sleep 0.5
  kill -INT "$capture_pid"
  wait "$capture_pid" || true
  # Every SCTP packet with a checked, good CRC32c; DATA with the PPIDs 20 and 19; HNBAP and RUA
  # read without an expert note (the RANAP message inside RUA is the tests' filler: not read).
  tshark -r raw.pcapng 2>/dev/null -o sctp.checksum:CRC-32C -T fields -e sctp.checksum.status -Y sctp > checksums.txt
  tshark -r raw.pcapng 2>/dev/null -T fields -e sctp.data_payload_proto_id -Y sctp.data_payload_proto_id > ppids.txt
  tshark -r raw.pcapng 2>/dev/null --disable-protocol ranap -T fields -e frame.protocols -e _ws.expert \
    -Y "hnbap || rua" > iuh.txt
  echo "captured $(wc -l < checksums.txt) SCTP packets; checksum states: $(sort checksums.txt | uniq -c | tr '\n' ' ')"
  echo "HNBAP packets: $(grep -c ':hnbap' iuh.txt || true), RUA packets: $(grep -c ':rua' iuh.txt || true)"
  if [ ! -s checksums.txt ] || grep -qv '^1$' checksums.txt; then echo "a checksum is not valid"; passed=; fi
  for ppid in 20 19; do
    grep -q "^$ppid$" ppids.txt || { echo "no DATA with PPID $ppid in the capture"; passed=; }
  done
  for proto in hnbap rua; do grep -q ":$proto" iuh.txt || { echo "no $proto in the capture"; passed=; }; done
  if awk -F'\t' '$2 != ""' iuh.txt | grep -q .; then echo "an expert note:"; awk -F'\t' '$2 != ""' iuh.txt; passed=; fi
fi
[ -n "$passed" ] && exit 0
mc_report peer.err
exit 1
