#!/usr/bin/env bash
# Judges raw.pcapng of the working directory: every SCTP packet with a good CRC32c, DATA with the
# PPIDs 20 (HNBAP), HNBAP read by tshark without an expert note.
set -u
tshark -r raw.pcapng 2>/dev/null -o sctp.checksum:CRC-32C -T fields -e sctp.checksum.status -Y sctp > checksums.txt
tshark -r raw.pcapng 2>/dev/null -T fields -e sctp.data_payload_proto_id -Y sctp.data_payload_proto_id > ppids.txt
tshark -r raw.pcapng 2>/dev/null -T fields -e frame.protocols -e _ws.expert -e hnbap.procedureCode -Y hnbap > hnbap.txt
echo "captured $(wc -l < checksums.txt) SCTP packets; checksum states: $(sort checksums.txt | uniq -c | tr '\n' ' ')"
echo "HNBAP packets: $(wc -l < hnbap.txt), procedure codes: $(cut -f3 hnbap.txt | sort | uniq -c | tr '\n' ' ')"
ok=1
if [ ! -s checksums.txt ] || grep -qv '^1$' checksums.txt; then echo "a checksum is not valid"; ok=; fi
grep -q '^20$' ppids.txt || { echo "no DATA with PPID 20"; ok=; }
[ -s hnbap.txt ] || { echo "no HNBAP in the capture"; ok=; }
if awk -F'\t' '$2 != ""' hnbap.txt | grep -q .; then echo "an expert note:"; awk -F'\t' '$2 != ""' hnbap.txt; ok=; fi
[ -n "$ok" ]
