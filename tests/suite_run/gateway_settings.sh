# Sourced by the suite runs that start the fixture gateway with keys of its configuration set.
#   gateway_starter <file> <key=value>...   writes the gateway's start for run-suite.sh's
#                                            --gateway: the default start with the keys set
#   settings_logged <gateway.log> <key=value>...  every test aid set (fault.*, variant.*) shows in
#                                            the gateway's log as on; says which does not and fails
#   fresh_results <results> <aside> <key=value>...  empties the run's results folder and the folder
#                                            aside it, and writes the gateway's start there (gateway.sh)
#   options_end <script> "$@"                the run's options follow "--": ends the script with
#                                            its usage error when they do not
gateway_starter() {
  local file=$1 root
  shift
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  {
    echo '#!/usr/bin/env bash'
    printf 'exec %q "$@"' "$root/gateway/run.sh"
    for s in "$@"; do printf ' %q' "$s"; done
    echo
  } > "$file"
  chmod +x "$file"
}

settings_logged() {
  local log=$1 s
  shift
  for s in "$@"; do
    case $s in
      fault.*|variant.*)
        grep -qF "test aid ${s%%=*} on" "$log" || { echo "FAILED: the gateway's log does not show ${s%%=*} on"; return 1; } ;;
    esac
  done
}

fresh_results() {
  local results=$1 aside=$2
  shift 2
  rm -rf "$results" "$aside"
  mkdir -p "$aside"
  gateway_starter "$aside/gateway.sh" "$@"
}

options_end() {
  [ "${2:-}" = -- ] || { echo "$1: -- and the run's options expected" >&2; exit 2; }
}
