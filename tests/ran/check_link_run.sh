#!/usr/bin/env bash
# After the emulated CN link's run (in its work directory): sg_peer passed every step; the link
# logged what it dropped (malformed M3UA, undecodable SCCP, the DT1 for a reference it never
# gave); tshark reads every captured message as M3UA, the DATA as SCCP with RANAP inside,
# without an expert note.
set -uo pipefail
ok=0
grep -q "sg_peer: all steps passed" peer.out || { echo "sg_peer's steps failed:"; cat peer.out; ok=1; }
for text in "dropped M3UA" "dropped SCCP" "for a local reference the link does not know"; do
  grep -q "$text" ./*.log || { echo "no \"$text\" in the logs"; ok=1; }
done
tshark -r sg_peer.pcap -o 'uat:user_dlts:"User 0 (DLT=147)","m3ua","0","","0",""' -T fields -E separator='|' \
  -e frame.protocols -e m3ua.message_class -e m3ua.message_type -e sccp.message_type -e sccp.slr -e sccp.dlr \
  -e ranap.procedureCode -e _ws.expert 2>/dev/null > dissected.txt
echo "tshark read $(wc -l < dissected.txt) messages"
[ "$(wc -l < dissected.txt)" -ge 20 ] || { echo "tshark read too few messages"; ok=1; }
# The one malformed message the peer sends on purpose (M3UA version 2) and the SCCP of a type the
# link does not speak are left aside; every other message must dissect cleanly.
if awk -F'|' '$8 != "" && $4 != "0x11"' dissected.txt | grep -v "Version" | grep -q .; then
  echo "an expert note:"; awk -F'|' '$8 != ""' dissected.txt; ok=1
fi
grep -q '|0x01|0x000100||19|' dissected.txt || { echo "no CR with the Initial UE"; ok=1; }
grep -q 'sccp:ranap' dissected.txt || { echo "no RANAP inside SCCP"; ok=1; }
exit $ok
