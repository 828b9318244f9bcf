#!/usr/bin/env bash
# scripts/run-suite.sh on a test program that exists (GatewayIuh_Tests against the fixture
# gateway), one behaviour per call:
#   run_suite_test.sh <case> <program> <fixture-gateway> <work dir>
# Cases: several (named test cases against the fixture), control (the control part: a table entry
# that does not run), differs (a verdict the table does not expect), hung (a program that stops:
# the time limit ends it), user-config (the user's gateway: no fixture started), bad-name (a test
# case name refused), two-hcs (the emulations on a second host controller; root).
set -euo pipefail
case_=$1 program=$(realpath "$2") gateway_exe=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
run=(bash "$root/scripts/run-suite.sh" --no-build --program "$program" --module GatewayIuh_Tests
     --config "$here/gateway_iuh.cfg" --expected "$here/gateway_iuh.expected")
fixture=(--gateway "$root/gateway/run.sh")

fail() { echo "FAILED: $*"; echo "--- output"; cat "$work/out" 2>/dev/null; exit 1; }
# expect <exit status> <command...>: runs it, its output in $work/out.
expect() {
  local want=$1 rc
  shift
  "$@" > "$work/out" 2>&1 && rc=0 || rc=$?
  cat "$work/out"
  [ "$rc" = "$want" ] || fail "exit status $rc, expected $want"
}
has() { grep -qF -- "$1" "$work/out" || fail "the output does not say: $1"; }
# The JUnit file parses and names each test case given with the verdict given (name=verdict).
junit_has() {
  python3 - "$@" <<'PY' || fail "junit.xml"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
got = {}
for tc in root.iter("testcase"):
    kids = [k.tag for k in tc]
    got[tc.get("name")] = "fail" if "failure" in kids else "error" if "error" in kids else "skipped" if "skipped" in kids else "pass"
want = dict(a.split("=") for a in sys.argv[2:])
if got != want:
    sys.exit("junit.xml holds %s, expected %s" % (got, want))
PY
}
# Without --config the script starts the fixture gateway; the .cfg of GatewayIuh_Tests matches
# its default configuration.
against_fixture() {
  local r=$1
  shift
  "${run[@]/#--config/--fixture-config}" "${fixture[@]}" --results "$r" "$@"
}

case $case_ in
  several)
    expect 0 against_fixture "$work/r" tc_hnb_register tc_ue_register_imsi tc_hnb_register_duplicate
    has "[1/3] tc_hnb_register " && has "[3/3] tc_hnb_register_duplicate "
    has "result: every verdict as"
    grep -q "^ready" "$work/r/gateway.out" && [ -s "$work/r/gateway.log" ] || fail "the gateway's log is not kept"
    junit_has "$work/r/junit.xml" tc_hnb_register=pass tc_ue_register_imsi=pass tc_hnb_register_duplicate=pass
    grep -qx "tc_ue_register_imsi  *pass .*" "$work/r/verdicts.txt" || fail "verdicts.txt"
    ls "$work/r"/*-mtc.log > /dev/null || fail "no MTC log in the results folder"
    expect 0 against_fixture "$work/one" tc_ue_register_tmsi_lai
    has "[1/1] tc_ue_register_tmsi_lai "
    ;;
  control)
    # The table holds one test case more than the module: the control part does not run it.
    { cat "$here/gateway_iuh.expected"; echo "tc_not_in_the_module pass"; } > "$work/expected"
    expect 1 against_fixture "$work/r" --expected "$work/expected"
    has "[6/7] tc_hnb_reregister_reuse_sctp_assoc "
    has "DIFFERS: tc_not_in_the_module: did not run (expected pass)"
    # The control part ran once: the [EXECUTE] of the .cfg given is not run besides it.
    [ "$(grep -c "finished. Verdict" "$work/r/mc.out")" = 6 ] || fail "the control part did not run exactly once"
    ;;
  differs)
    sed 's/^tc_ue_register_imsi .*/tc_ue_register_imsi fail the table says so/' "$here/gateway_iuh.expected" > "$work/expected"
    expect 1 against_fixture "$work/r" --expected "$work/expected" tc_hnb_register tc_ue_register_imsi
    has "DIFFERS: tc_ue_register_imsi: verdict pass, expected fail (the table says so)"
    has "result: 1 difference(s)"
    ;;
  hung)
    # The program (the host controller) stops as soon as it starts, before it reaches the main
    # controller: whatever the machine's load, nothing runs and only the time limit ends the run.
    # (Stopping it once the MTC had opened its log raced with test cases that take milliseconds.)
    cat > "$work/stopping-program" <<EOF
#!/usr/bin/env bash
"$program" "\$@" &
pid=\$!
kill -STOP \$pid
wait \$pid
EOF
    chmod +x "$work/stopping-program"
    start=$SECONDS
    expect 1 against_fixture "$work/r" --program "$work/stopping-program" --time-limit 20 tc_hnb_register tc_ue_register_imsi
    [ $((SECONDS - start)) -lt 60 ] || fail "the run took $((SECONDS - start)) s"
    has "run-suite: the run did not end within 20 s"
    has "DIFFERS: the run did not end within its time limit of 20 s and was ended"
    grep -qE "DIFFERS: tc_ue_register_imsi: (did not run \(expected pass\)|started but did not finish)" "$work/out" ||
      fail "the test case the stop held is not reported"
    # The JUnit file is still written, every test case in it, as an error that names the limit.
    junit_has "$work/r/junit.xml" tc_hnb_register=error tc_ue_register_imsi=error
    [ "$(grep -o "time limit of 20 s" "$work/r/junit.xml" | wc -l)" = 2 ] || fail "junit.xml does not name the time limit"
    ;;
  user-config)
    # The user's own gateway (started here on free ports), named in the user's configuration.
    "$gateway_exe" --config "$root/gateway/fixture-gateway.conf" sctp.udp_port=0 vty.port=0 stp_vty.port=0 \
      ctrl.port=0 statsd.enable=0 pfcp.enable=0 > "$work/gw.out" 2> "$work/gw.err" &
    gw=$!
    trap 'kill "$gw" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do grep -q '^ready' "$work/gw.out" && break; sleep 0.1; done
    ready=$(grep '^ready' "$work/gw.out") || fail "the gateway did not start"
    field() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" <<<"$ready"; }
    sed -e "s/29169/$(field iuh)/" -e "s/\"9899\"/\"$(field encaps)\"/" "$here/gateway_iuh.cfg" > "$work/user.cfg"
    expect 0 "${run[@]}" --config "$work/user.cfg" --gateway /nonexistent --results "$work/r" tc_hnb_register
    has "no fixture gateway started"
    [ ! -e "$work/r/gateway.out" ] || fail "a fixture gateway was started"
    grep -q "HNB Register" "$work/gw.err" || fail "the user's gateway saw no registration"
    ;;
  bad-name)
    expect 2 "${run[@]}" --results "$work/r" 'tc_x;touch${IFS}/tmp/owned'
    has "not a test case name"
    expect 2 "${run[@]}" --results "$work/r" --hc 'a b'
    has "not a host name"
    ;;
  two-hcs)
    [ "$(id -u)" = 0 ] || { echo "a second host name needs root (a UTS namespace): skipped"; exit 77; }
    expect 0 against_fixture "$work/r" --include "$root/.ci/two-hcs.cfg" --hc hnbgw-main --hc hnbgw-emulations \
      tc_hnb_register tc_ue_register_imsi
    # Every Iuh emulation ran on the second host controller, the MTC on the first.
    grep -l "component type: Iuh_Emulation.Iuh_Emulation_CT" "$work/r"/*.log > "$work/emulations"
    [ -s "$work/emulations" ] || fail "no Iuh emulation log"
    grep -v "hnbgw-emulations" "$work/emulations" && fail "an Iuh emulation ran elsewhere"
    ls "$work/r"/*.hnbgw-main-mtc.log > /dev/null || fail "the MTC did not run on hnbgw-main"
    ;;
  *) echo "unknown case $case_"; exit 2 ;;
esac
echo "PASSED: $case_"
