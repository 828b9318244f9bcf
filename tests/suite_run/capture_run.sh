# Sourced by the capture tests: the suite's run with the loopback captured.
#   capture_run <pcapng file> <dumpcap capture filter> <run-suite.sh> [run-suite arguments...]
# Starts dumpcap on lo, runs the suite, stops the capture. Exits 77 where the machine has no
# dumpcap or does not allow capturing on lo, and with the run's status when its verdicts differ.
capture_run() {
  local cap=$1 filter=$2 script=$3
  shift 3
  local out
  out=$(dirname "$cap")/dumpcap.out
  command -v dumpcap > /dev/null || { echo "no dumpcap: skipped"; exit 77; }
  dumpcap -q -i lo -f "$filter" -w "$cap" > "$out" 2>&1 &
  local capture=$!
  for _ in $(seq 50); do grep -q "Capturing on\|File:" "$out" && break; sleep 0.1; done
  if ! kill -0 "$capture" 2> /dev/null; then
    echo "the machine does not allow capturing on lo: skipped"; cat "$out"; exit 77
  fi
  local rc=0
  bash "$script" "$@" || rc=$?
  sleep 0.5
  kill -INT "$capture"; wait "$capture"
  [ "$rc" = 0 ] || { echo "the run's verdicts differ"; exit "$rc"; }
}

# frames_of <pcapng file> [tshark options...]: a line per frame, its number, protocols, expert notes
# ("|" between them) and malformed mark, tab-separated; UDP's "Possible traceroute" is left out:
# tshark guesses it from the port number alone, when the system gives a socket a port in
# 33434-33534.
frames_of() {
  local cap=$1
  shift
  tshark -r "$cap" "$@" -T fields -E occurrence=a -E aggregator='|' -e frame.number -e frame.protocols \
    -e _ws.expert.message -e _ws.malformed 2> /dev/null |
    awk -F'\t' -v OFS='\t' '{n = split($3, m, "|"); $3 = ""
      for (i = 1; i <= n; i++) if (m[i] !~ /^Possible traceroute/) $3 = $3 (($3 == "") ? "" : "|") m[i]
      print}'
}
