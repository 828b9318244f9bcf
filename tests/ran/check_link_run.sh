#!/usr/bin/env bash
# After the emulated CN link's run (in its work directory): sg_peer passed every step; the link
# logged what it dropped (malformed M3UA, undecodable SCCP, the DT1 for a reference it never
# gave, the segments of an XUDT with one lost) and what the gateway returned (its Reset at start,
# handler C's Paging, each with the return cause's number and text); tshark reads every captured
# message as M3UA, the DATA as SCCP with RANAP inside, without an expert note, among them the
# XUDT segments and the UDTS.
set -uo pipefail
ok=0
grep -q "sg_peer: all steps passed" peer.out || { echo "sg_peer's steps failed:"; cat peer.out; ok=1; }
for text in "dropped M3UA" "dropped SCCP" "for a local reference the link does not know" \
    "with 0 remaining where 1 was due (a segment lost or out of order)" \
    "the gateway returned the link's RANAP Reset (this attempt ends) in a UDTS, return cause 7: unqualified" \
    "the gateway returned the unitdata of handler" "in a UDTS, return cause 3: subsystem failure"; do
  grep -qF "$text" ./*.log || { echo "no \"$text\" in the logs"; ok=1; }
done
tshark -r sg_peer.pcap -o 'uat:user_dlts:"User 0 (DLT=147)","m3ua","0","","0",""' -T fields -E separator='|' \
  -e frame.protocols -e m3ua.message_class -e m3ua.message_type -e sccp.message_type -e sccp.slr -e sccp.dlr \
  -e ranap.procedureCode -e _ws.expert -e sccp.hops 2>/dev/null > dissected.txt
echo "tshark read $(wc -l < dissected.txt) messages"
[ "$(wc -l < dissected.txt)" -ge 20 ] || { echo "tshark read too few messages"; ok=1; }
# The malformed messages the peer sends on purpose (M3UA version 2, the XUDT cut before its hop
# counter) are left aside; every other message must dissect cleanly.
if awk -F'|' '$8 != "" && !($4 == "0x11" && $9 == "")' dissected.txt | grep -v "Version" | grep -q .; then
  echo "an expert note:"; awk -F'|' '$8 != ""' dissected.txt; ok=1
fi
grep -q '|0x01|0x000100||19|' dissected.txt || { echo "no CR with the Initial UE"; ok=1; }
grep -q 'sccp:ranap' dissected.txt || { echo "no RANAP inside SCCP"; ok=1; }
# The whole XUDT, the three segments and the two of the lost one's; the UDTS of the Reset and the
# Paging, with the RANAP they return.
[ "$(awk -F'|' '$4 == "0x11"' dissected.txt | wc -l)" -ge 7 ] || { echo "too few XUDTs"; ok=1; }
[ "$(awk -F'|' '$4 == "0x0a" && $7 != ""' dissected.txt | wc -l)" -eq 2 ] || { echo "not two UDTS with RANAP"; ok=1; }
exit $ok
