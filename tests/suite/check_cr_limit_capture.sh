#!/usr/bin/env bash
# Judges raw.pcapng of TC_sccp_cr_limit (the working directory's), the gateway's SCTP over UDP on
# the port given: tshark must read every SCCP message with its RANAP and no expert note, and the
# twelve CRs, in order, must carry the RANAP octets of their rows (CS pass, then PS pass): the
# message itself when its length is within the limit ("standard" 128, then 100, then 200), none
# when it is one octet longer, and then that message alone in the connection's first DT1.
#   check_cr_limit_capture.sh <UDP port of the encapsulation>
set -u
port=$1
tshark -r raw.pcapng -d "udp.port==$port,sctp" -T pdml 2>/dev/null > capture.pdml
python3 - capture.pdml <<'PY'
import sys
import xml.etree.ElementTree as ET

CR, DT1 = 1, 6
rows = [(128, True), (129, False), (100, True), (101, False), (200, True), (201, False)]
messages = []  # (frame, SCCP message type, SCCP source or destination reference, RANAP octets or None)
notes = []
for packet in ET.parse(sys.argv[1]).getroot().iter("packet"):
    frame = next((f.get("show") for f in packet.iter("field") if f.get("name") == "frame.number"), "?")
    current = None
    for p in packet.findall("proto"):
        name = p.get("name")
        if name == "sccp":
            fields = {f.get("name"): f.get("show") for f in p.iter("field")}
            current = [frame, int(fields.get("sccp.message_type", "-1"), 0),
                       fields.get("sccp.slr") or fields.get("sccp.dlr"), None]
            messages.append(current)
        elif name == "ranap" and current is not None and current[3] is None:
            current[3] = int(p.get("size"))
        if name in ("m3ua", "sccp", "ranap"):
            for f in p.iter("field"):
                if f.get("name") == "_ws.expert":
                    notes.append("frame %s (%s): %s" % (frame, name, f.get("showname")))

crs = [m for m in messages if m[1] == CR]
print("SCCP messages: %d, CRs: %d, CR RANAP octets: %s" % (len(messages), len(crs),
      " ".join("-" if m[3] is None else str(m[3]) for m in crs)))
ok = True
if notes:
    print("expert notes:\n  " + "\n  ".join(notes))
    ok = False
expected = [(n if inside else None) for _ in range(2) for n, inside in rows]
got = [m[3] for m in crs]
if got != expected:
    print("the CRs carry %s, the rows ask for %s" % (got, expected))
    ok = False
# A CR without data: the connection's first DT1 (from the gateway, after the CC) holds the message.
dt1_lengths = [m[3] for m in messages if m[1] == DT1 and m[3] is not None]
for n, inside in rows:
    if not inside and dt1_lengths.count(n) < 2:
        print("no DT1 of %d octets of RANAP in each pass (DT1s: %s)" % (n, dt1_lengths))
        ok = False
sys.exit(0 if ok else 1)
PY
