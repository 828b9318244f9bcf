#!/usr/bin/env bash
# Runs a command (the fixture gateway) while tshark captures the loopback's SCTP into
# raw.pcapng of the working directory; SIGTERM ends the command, then the capture.
set -u
tshark -q -i lo -f sctp -w raw.pcapng > capture.out 2>&1 &
capture=$!
for _ in $(seq 50); do grep -q "Capturing on" capture.out && break; sleep 0.1; done
"$@" &
cmd=$!
trap 'kill -TERM "$cmd" 2>/dev/null; wait "$cmd"; sleep 0.5; kill -INT "$capture"; wait "$capture"; exit 0' TERM
wait "$cmd"
