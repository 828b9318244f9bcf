#!/usr/bin/env bash
# After the PFCP emulation's run (in its work directory): the fixture gateway passed its checks;
# the emulation logged the garbage datagram, the stranger's datagram and the PDU for the client
# that had ended as dropped, the Association Setup Request it accepted itself and the repeated
# request it answered from the client's answer; tshark reads
# every captured datagram as PFCP without an expert note.
set -uo pipefail
ready=$(grep '^ready' peer.out)
emu=$(sed -n 's/.* emu=\([0-9]*\).*/\1/p' <<<"$ready") gw=$(sed -n 's/.* gw=\([0-9]*\).*/\1/p' <<<"$ready")
ok=0
grep -q "pfcp_peer: all checks passed" peer.out || { echo "the fixture gateway's checks failed"; ok=1; }
for text in "PFCP: dropped a datagram from" "which is not the gateway" "which has ended" \
  "with no broadcast subscriber, accepted by the emulation" "a repeated request answered again"; do
  grep -q "$text" ./*.log || { echo "no \"$text\" in the logs"; ok=1; }
done
tshark -r pfcp_peer.pcap -d "udp.port==$emu,pfcp" -d "udp.port==$gw,pfcp" -T fields -e frame.protocols \
  -e pfcp.msg_type -e _ws.expert 2>/dev/null > dissected.txt
echo "tshark read $(wc -l < dissected.txt) datagrams; message types: $(cut -f2 dissected.txt | tr '\n' ' ')"
[ -s dissected.txt ] || { echo "tshark read nothing"; ok=1; }
if grep -v ':pfcp' dissected.txt | grep -q .; then echo "a datagram not read as PFCP"; ok=1; fi
if awk -F'\t' '$3 != ""' dissected.txt | grep -q .; then echo "an expert note:"; awk -F'\t' '$3 != ""' dissected.txt; ok=1; fi
exit $ok
