#!/usr/bin/env bash
# After the MGCP emulation's run (in its work directory): the call agent driver passed its checks;
# the emulation logged the malformed command as dropped with the decoder's reason, dropped the
# stranger's command and gave the unexpected one to the unitdata callback, and saw repeated
# commands (the call agent repeats after 1 ms), which the handlers did not get twice; tshark reads
# every captured datagram as MGCP (with SDP where there is a body) without an expert note.
set -uo pipefail
ready=$(grep '^ready' peer.out)
mgw=$(sed -n 's/.* mgw=\([0-9]*\).*/\1/p' <<<"$ready")
ok=0
grep -q "mgcp_ca_driver: all checks passed" peer.out || { echo "the call agent driver's checks failed"; cat peer.out; ok=1; }
for text in "MGCP: dropped a datagram from" "no protocol version (MGCP <version>)" "MGCP_Emulation: a repeated command" \
  "which is not the call agent" "no handler for"; do
  grep -q "$text" ./*.log || { echo "no \"$text\" in the logs"; ok=1; }
done
tshark -r mgcp.pcap -d "udp.port==$mgw,mgcp" -T fields -e frame.protocols -e mgcp.req.verb -e mgcp.rsp.rspcode \
  -e sdp.media.port -e _ws.expert 2>/dev/null > dissected.txt
echo "tshark read $(wc -l < dissected.txt) datagrams:"; cat dissected.txt
[ "$(wc -l < dissected.txt)" -ge 6 ] || { echo "tshark read too little"; ok=1; }
if grep -v ':mgcp' dissected.txt | grep -q .; then echo "a datagram not read as MGCP"; ok=1; fi
for verb in CRCX MDCX DLCX; do
  [ "$(awk -F'\t' -v v=$verb '$2 == v' dissected.txt | wc -l)" -ge 2 ] || { echo "no two ${verb}s"; ok=1; }
done
[ "$(awk -F'\t' '$3 == "200" && $1 ~ /sdp/' dissected.txt | wc -l)" -ge 4 ] || { echo "no four 200s with SDP"; ok=1; }
[ "$(awk -F'\t' '$3 == "250"' dissected.txt | wc -l)" -ge 2 ] || { echo "no two 250s"; ok=1; }
if awk -F'\t' '$5 != ""' dissected.txt | grep -q .; then echo "an expert note:"; awk -F'\t' '$5 != ""' dissected.txt; ok=1; fi
exit $ok
