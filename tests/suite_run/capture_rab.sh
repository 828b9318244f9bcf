#!/usr/bin/env bash
# The suite's CS and PS RAB assignment against the fixture gateway, captured on the loopback and
# read by tshark: every protocol of the exchange dissected (HNBAP, RUA, RANAP; M3UA, SCCP; MGCP
# with SDP; PFCP) without an expert note, and the addresses the gateway rewrites seen on the wire:
# the RAB Assignment Request at the HNB names the MGW's RAN-side address (CS) and the UPF's
# access-side F-TEID (PS), never the MSC's or the SGSN's own.
#   capture_rab.sh <results folder> <run-suite.sh> [run-suite options...]
# The SCTP of the suite and the gateway goes over UDP encapsulation (the suite's default
# sctpUdpEncapsRemotePort 9899): tshark is told to read that port as SCTP.
set -uo pipefail
results=$1 script=$2
shift 2
# The emulated peers' addresses (ConnHdlr's t_MgcpParams and t_PfcpParams).
MGW_RAN=127.1.2.1 MSC_RTP=127.1.3.1 UPF_ACCESS=127.0.0.5 SGSN_GTPU=127.1.5.1
rm -rf "$results" "$results.capture"
mkdir -p "$results.capture"
cap=$results.capture/rab.pcapng
. "$(dirname "$0")/capture_run.sh"
capture_run "$cap" "udp port 9899 or udp port 2427 or udp port 8805" "$script" --results "$results" "$@" \
  TC_rab_assignment TC_ps_rab_assignment

read_cap() { tshark -r "$cap" -d udp.port==9899,sctp "$@" 2> /dev/null; }
cd "$results.capture"
frames_of "$cap" -d udp.port==9899,sctp > frames.txt
ok=0
for proto in hnbap rua ranap m3ua sccp mgcp sdp pfcp; do
  n=$(awk -F'\t' -v p=":$proto" 'index($2 ":", p ":")' frames.txt | wc -l)
  echo "$proto: $n frames"
  [ "$n" -gt 0 ] || { echo "no $proto frame in the capture"; ok=1; }
done
if awk -F'\t' '$3 != "" || $4 != ""' frames.txt | grep -q .; then
  echo "expert notes:"; awk -F'\t' '$3 != "" || $4 != ""' frames.txt | sort -k3 | head -20; ok=1
fi
# The RAB Assignment Requests as the HNB got them (inside RUA) and as the CN sent them (inside SCCP).
read_cap -Y "rua && ranap.procedureCode == 0 && ranap.RAB_SetupOrModifyItemFirst_element" -T fields \
  -e ranap.transportLayerAddress_ipv4 > at_hnb.txt
read_cap -Y "sccp && ranap.procedureCode == 0 && ranap.RAB_SetupOrModifyItemFirst_element" -T fields \
  -e ranap.transportLayerAddress_ipv4 > at_cn.txt
echo "RAB Assignment Request addresses at the HNB: $(tr '\n' ' ' < at_hnb.txt); from the CN: $(tr '\n' ' ' < at_cn.txt)"
grep -qx "$MGW_RAN" at_hnb.txt || { echo "the HNB was not told the MGW's RAN-side address $MGW_RAN"; ok=1; }
grep -qx "$UPF_ACCESS" at_hnb.txt || { echo "the HNB was not told the UPF's access-side F-TEID $UPF_ACCESS"; ok=1; }
grep -qx "$MSC_RTP\|$SGSN_GTPU" at_hnb.txt && { echo "the HNB was told a CN node's own address"; ok=1; }
grep -qx "$MSC_RTP" at_cn.txt || { echo "the MSC's request with $MSC_RTP is not in the capture"; ok=1; }
# The UPF's access-side F-TEID as the PFCP Session Establishment Response gave it.
read_cap -Y "pfcp.msg_type == 51" -T fields -e pfcp.f_teid.ipv4_addr > upf_fteids.txt
grep -qx "$UPF_ACCESS" upf_fteids.txt || grep -q "$UPF_ACCESS" upf_fteids.txt ||
  { echo "no PFCP Session Establishment Response with the F-TEID $UPF_ACCESS"; ok=1; }
exit $ok
