#!/usr/bin/env bash
# After Mgmt_Tests' run (in its work directory): the failing test cases failed for the reasons
# they must name; the gateway served on through it all; tshark reads the captured CTRL as IPA
# with CTRL inside and the VTY as telnet, without an expert note.
set -uo pipefail
ready=$(grep '^ready' peer.out)
port() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" <<<"$ready"; }
vty=$(port vty) stpvty=$(port stpvty) ctrl=$(port ctrl)
ok=0
for text in "metric TTCN3.upf.0.pfcp_associated (g) is 1, expected 5..5" \
            "metric TTCN3.no.such.metric (g) is not reported, expected 0..0" \
            "metric TTCN3.dropped.counter (c) is 0, expected 1..1 (its report \"TTCN3.dropped.counter:12x|c\" was dropped: not <name>:<value>|<type> with a value of at most 2^53)" \
            "metric TTCN3.big.gauge (g) is 9214364837600034816, expected 0..0 (its report \"TTCN3.big.gauge:+9007199254740992|g\" was dropped: the gauge's change takes it beyond 64 bits)" \
            "f_statsd_reset: the StatsD checker did not answer within" \
            "\"msc 3 ranap reset\" refused: % No such link: msc 3" \
            "f_verify_talloc_count: \"struct hnb_context\" hold 1 objects, as expected"; do
  grep -qF "$text" ./*.log || { echo "not in the logs: $text"; ok=1; }
done
[ -s mgmt.pcapng ] || { echo "no capture:"; cat dumpcap.err; exit 1; }
tshark -r mgmt.pcapng -d "tcp.port==$ctrl,gsm_ipa" -d "tcp.port==$vty,telnet" -d "tcp.port==$stpvty,telnet" \
  -Y "gsm_ipa || telnet" -T fields -e frame.protocols -e gsm_ipa.ctrl.data -e telnet.cmd -e _ws.expert \
  2>/dev/null > dissected.txt
echo "tshark: $(grep -c ':gsm_ipa' dissected.txt) IPA segments, $(grep -c ':telnet' dissected.txt) telnet segments"
grep -q 'GET_REPLY [0-9]* rate_ctr.abs.hnb.0.iuh:established 1' dissected.txt ||
  { echo "no CTRL GET_REPLY of hnb 0 iuh:established read by tshark"; ok=1; }
grep -q 'ERROR [0-9]* Command not found' dissected.txt || { echo "no CTRL ERROR read by tshark"; ok=1; }
# The gateway offers two options (WILL, 251), the suite refuses both (DON'T, 254), in every session.
grep -qP '\t251,251\t' dissected.txt || { echo "no telnet WILL of the gateway read by tshark"; ok=1; }
grep -qP '\t254,254\t' dissected.txt || { echo "no telnet DON'T of the suite read by tshark"; ok=1; }
if awk -F'\t' '$4 != ""' dissected.txt | grep -q .; then echo "expert notes:"; awk -F'\t' '$4 != ""' dissected.txt | sort | uniq -c | head; ok=1; fi
exit $ok
