#!/usr/bin/env bash
# The peer of the management tests: picks free ports for the VTYs, CTRL and StatsD, captures what
# crosses them on the loopback into mgmt.pcapng (dumpcap; dumpcap.err says why when it cannot)
# and runs the gateway on them until it is told to end (SIGTERM), then lets the capture end. The
# gateway's ready line gains "statsd=<port>" where it does not say it.
#   mgmt_peer.sh <gateway> [its arguments ...]
set -uo pipefail
read -r vty stpvty ctrl statsd < <(python3 - <<'PY'
import socket
socks = []
for kind in (socket.SOCK_STREAM, socket.SOCK_STREAM, socket.SOCK_STREAM, socket.SOCK_DGRAM):
    s = socket.socket(socket.AF_INET, kind)
    s.bind(("127.0.0.1", 0))
    socks.append(s)
print(" ".join(str(s.getsockname()[1]) for s in socks))
PY
)
dumpcap -q -i lo -f "tcp port $vty or tcp port $stpvty or tcp port $ctrl or udp port $statsd" -w mgmt.pcapng \
  2> dumpcap.err &
cap=$!
for _ in $(seq 50); do [ -s mgmt.pcapng ] && break; sleep 0.1; done
sleep 0.5
"$@" vty.port="$vty" stp_vty.port="$stpvty" ctrl.port="$ctrl" statsd.remote_port="$statsd" \
  > >(sed -u "/^ready/{/ statsd=/!s/\$/ statsd=$statsd/}") &
gw=$!
stop() {
  kill -TERM "$gw" 2>/dev/null
  wait "$gw"
  sleep 0.5
  kill -TERM "$cap" 2>/dev/null
  wait "$cap"
  exit 0
}
trap stop TERM INT
wait "$gw"
