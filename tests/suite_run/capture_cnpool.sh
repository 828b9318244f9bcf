#!/usr/bin/env bash
# A CN pool paging and an STP shutdown against the fixture gateway, captured on the loopback and
# read by tshark: TC_mscpool_paging_tmsi (MSC link 0 pages by IMSI and TMSI, the subscriber
# answers with a Paging Response by TMSI) and TC_stat_stp_sctp_disconnected (the STP shuts the
# gateway's ASP down and brings it back). On the wire there must be:
#   - the RANAP Paging from the CN (in SCCP) with its IMSI and TMSI, and relayed to the HNB (in RUA);
#   - the DTAP Paging Response inside the RANAP Initial UE Message, from the HNB (RUA Connect) and
#     to the CN (SCCP), its TMSI that of the Paging;
#   - the CN links' M3UA ASP management (ASPUP, ASPAC and their acknowledgements);
#   - around the shutdown: DUNA for the gateway's point code while its ASP is down, DAVA once it is
#     back, and the RANAP Reset the gateway sends the links then, with its Reset Acknowledge;
#   - no expert note and no malformed frame anywhere.
#   capture_cnpool.sh <results folder> <run-suite.sh> [run-suite options...]
# Every SCTP association of the run (the HNBs' Iuh, the CN links' M3UA to the STP) goes over the
# UDP encapsulation port 9899 (the suite's sctpUdpEncapsRemotePort, the gateway's sctp.udp_port):
# tshark is told to read that port as SCTP. Exit 77 where capturing on lo is not allowed.
set -uo pipefail
results=$1 script=$2
shift 2
ENCAPS=9899
IMSI=001010000000124          # the Paging's subscriber in TC_mscpool_paging_tmsi
GATEWAY_PC=9                  # the gateway's SCCP point code 0.1.1 (cs7.point_code)
rm -rf "$results" "$results.capture"
mkdir -p "$results.capture"
cap=$results.capture/cnpool.pcapng
command -v tshark > /dev/null || { echo "no tshark: skipped"; exit 77; }
. "$(dirname "$0")/capture_run.sh"
capture_run "$cap" "udp port $ENCAPS" "$script" --results "$results" "$@" TC_mscpool_paging_tmsi TC_stat_stp_sctp_disconnected

read_cap() { tshark -r "$cap" -d udp.port==$ENCAPS,sctp "$@" 2> /dev/null; }
cd "$results.capture"
ok=0
fail() { echo "$*"; ok=1; }
# count FILTER: the frames that match.
count() { read_cap -Y "$1" -T fields -e frame.number | wc -l; }

frames_of "$cap" -d udp.port==$ENCAPS,sctp > frames.txt
echo "$(wc -l < frames.txt) frames"
[ -s frames.txt ] || fail "nothing captured on udp port $ENCAPS"
for proto in hnbap rua ranap m3ua sccp gsm_a.dtap; do
  n=$(awk -F'\t' -v p=":$proto" 'index($2 ":", p ":")' frames.txt | wc -l)
  echo "$proto: $n frames"
  [ "$n" -gt 0 ] || fail "no $proto frame in the capture"
done
if awk -F'\t' '$3 != "" || $4 != ""' frames.txt | grep -q .; then
  echo "expert notes or malformed frames:"; awk -F'\t' '$3 != "" || $4 != ""' frames.txt | head -20; ok=1
fi

# The Paging: from the CN in SCCP, to the HNB in RUA, with the IMSI and a TMSI.
read_cap -Y "ranap.procedureCode == 14 && sccp" -T fields -e e212.imsi -e ranap.tMSI > paging_cn.txt
read_cap -Y "ranap.procedureCode == 14 && rua" -T fields -e e212.imsi -e ranap.tMSI > paging_hnb.txt
echo "Paging from the CN (IMSI, TMSI): $(tr '\n\t' '; ' < paging_cn.txt)"
echo "Paging to the HNB (IMSI, TMSI): $(tr '\n\t' '; ' < paging_hnb.txt)"
tmsi=$(awk -F'\t' -v i="$IMSI" 'index($1, i) && $2 != "" {print $2; exit}' paging_cn.txt | tr -d ':' | tr A-F a-f)
[ -n "$tmsi" ] || fail "no RANAP Paging from the CN with IMSI $IMSI and a TMSI"
awk -F'\t' -v i="$IMSI" 'index($1, i) && $2 != ""' paging_hnb.txt | grep -q . ||
  fail "the Paging of IMSI $IMSI with its TMSI did not reach the HNB"

# The Paging Response (DTAP, RR message type 0x27) inside the Initial UE Message (procedure 19),
# at the HNB (RUA) and at the CN (SCCP), by the Paging's TMSI.
for where in rua sccp; do
  read_cap -Y "ranap.procedureCode == 19 && gsm_a.dtap.msg_rr_type == 0x27 && $where" -T fields -e 3gpp.tmsi \
    > "response_$where.txt"
  echo "Paging Response in the Initial UE ($where), TMSI: $(tr '\n' ' ' < "response_$where.txt")"
  [ -s "response_$where.txt" ] || fail "no Paging Response inside an Initial UE Message ($where)"
  if [ -n "$tmsi" ]; then
    awk -v t="$tmsi" '{v = tolower($1); if (v ~ /^0x/) v = substr(v, 3); else v = sprintf("%08x", v + 0)
                       while (length(v) < 8) v = "0" v; if (v == t) f = 1} END {exit !f}' \
      "response_$where.txt" || fail "the Paging Response ($where) does not carry the Paging's TMSI $tmsi"
  fi
done

# M3UA: the CN links' ASP state management (class 3 ASPSM: ASPUP 1, ASPUP ACK 4; class 4 ASPTM:
# ASPAC 1, ASPAC ACK 3), and the STP's DUNA (class 2 type 1) and DAVA (type 2) for the gateway's
# point code around the shutdown, DUNA first.
read_cap -Y "m3ua" -T fields -e frame.number -e m3ua.message_class -e m3ua.message_type \
  -e m3ua.affected_point_code_pc > m3ua.txt
for pair in "3 1 ASPUP" "3 4 ASPUP ACK" "4 1 ASPAC" "4 3 ASPAC ACK"; do
  set -- $pair
  n=$(awk -F'\t' -v c="$1" -v t="$2" '$2 == c && $3 == t' m3ua.txt | wc -l)
  shift 2
  echo "M3UA $*: $n"
  [ "$n" -gt 0 ] || fail "no M3UA $* in the capture"
done
duna=$(awk -F'\t' -v pc=$GATEWAY_PC '$2 == 2 && $3 == 1 && index("," $4 ",", "," pc ",") {print $1; exit}' m3ua.txt)
dava=$(awk -F'\t' -v pc=$GATEWAY_PC -v d="${duna:-0}" '$2 == 2 && $3 == 2 && $1 > d && index("," $4 ",", "," pc ",") {print $1; exit}' m3ua.txt)
echo "DUNA for point code $GATEWAY_PC: frame ${duna:-none}; DAVA after it: frame ${dava:-none}"
[ -n "$duna" ] || fail "no DUNA for the gateway's point code $GATEWAY_PC"
[ -n "$dava" ] || fail "no DAVA for the gateway's point code $GATEWAY_PC after the DUNA"

# RANAP Reset (procedure 9) and its Reset Acknowledge: the gateway resets the links once its ASP
# is back (after the DAVA), and each is answered.
resets=$(count "ranap.procedureCode == 9 && ranap.initiatingMessage_element && frame.number > ${dava:-0}")
acks=$(count "ranap.procedureCode == 9 && ranap.successfulOutcome_element && frame.number > ${dava:-0}")
echo "RANAP Reset after the DAVA: $resets, Reset Acknowledge: $acks"
[ "$resets" -gt 0 ] || fail "no RANAP Reset after the gateway's ASP came back"
[ "$acks" -gt 0 ] || fail "no RANAP Reset Acknowledge after the gateway's ASP came back"
exit $ok
