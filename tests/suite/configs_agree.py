#!/usr/bin/env python3
"""The suite's default configuration and the fixture gateway's must name the same gateway: its
ports, its StatsD target and prefix, its SCCP point code and the STP, its PFCP addresses and the UPF's, the MGW's address and the call agent's, and for every CN link the
point code, subsystem and routing context the gateway expects of it.

    configs_agree.py <gateway/fixture-gateway.conf> <suite/hnbgw-tests.cfg>

Prints each difference and exits 1 when there is one."""
import re
import sys

# The suite's ports that open SCTP associations, and so take the IP test port's SCTP parameters.
SCTP_PORTS = ("Iuh", "M3UA")


def gateway_keys(path):
    keys = {}
    for line in open(path):
        line = line.split("#", 1)[0].strip()
        if "=" in line:
            k, v = line.split("=", 1)
            keys[k.strip()] = v.strip()
    return keys


def point_code(text):
    """An ITU point code "a.b.c" (3-8-3 bits) as its number."""
    a, b, c = (int(x) for x in text.split("."))
    return (a << 11) | (b << 3) | c


def suite_text(path):
    """The configuration without its comments."""
    text = re.sub(r"/\*.*?\*/", "", open(path).read(), flags=re.S)
    return "\n".join(l for l in text.splitlines() if not l.lstrip().startswith("#"))


def suite_values(path):
    text = suite_text(path)
    params = dict(re.findall(r"ROVAZ_Idade\.(\w+)\s*:=\s*(\"[^\"]*\"|[-\w.]+)", text))
    ports = {(p, k): v for p, k, v in re.findall(r"\*\.(\*|\w+)\.(\w+)\s*:=\s*\"([^\"]*)\"", text)}
    cn = re.search(r"mp_cn_cfg\s*:=\s*\{(.*)\}\s*\n\s*\[", text, flags=re.S)
    links = [dict(re.findall(r"(\w+)\s*:=\s*(\"[^\"]*\"|-?\w+)", entry))
             for entry in re.findall(r"\{[^{}]*\{[^{}]*\}[^{}]*\}", cn.group(1))] if cn else []
    return {k: v.strip('"') for k, v in params.items()}, ports, [{k: v.strip('"') for k, v in l.items()} for l in links]


def main(gateway_conf, suite_cfg):
    gw = gateway_keys(gateway_conf)
    params, ports, links = suite_values(suite_cfg)
    diffs = []

    def same(what, suite, gateway):
        if suite is None or gateway is None:
            diffs.append(f"{what}: not in {'the suite' if suite is None else 'the gateway'}'s configuration")
        elif str(suite) != str(gateway):
            diffs.append(f"{what}: the suite has {suite}, the gateway {gateway}")

    same("Iuh port", params.get("mp_zuvoz_iuh_port"), gw.get("iuh.port"))
    same("CTRL port", params.get("mp_zuvoz_ctrl_port"), gw.get("ctrl.port"))
    same("StatsD address", params.get("mp_local_statsd_ip"), gw.get("statsd.remote_ip"))
    same("StatsD port", params.get("mp_local_statsd_port"), gw.get("statsd.remote_port"))
    same("StatsD prefix", params.get("mp_statsd_prefix"), gw.get("statsd.prefix"))
    # The checker's reset waits one report interval of the gateway: a shorter wait lets a late
    # report of the previous test case count after the reset.
    interval = re.search(r"StatsD_Checker\.mp_statsd_report_interval\s*:=\s*([0-9.]+)", suite_text(suite_cfg))
    if interval is None:
        diffs.append("StatsD report interval: not in the suite's configuration")
    elif float(interval.group(1)) * 1000 < float(gw.get("statsd.interval_ms", "100")):
        diffs.append(f"StatsD report interval: the suite waits {interval.group(1)} s, the gateway reports every "
                     f"{gw.get('statsd.interval_ms', '100')} ms")
    # Both ports that open associations: each HNB's (Iuh) and each CN link's (M3UA).
    for port in SCTP_PORTS:
        same(f"UDP encapsulation port of {port}", ports.get((port, "sctpUdpEncapsRemotePort")), gw.get("sctp.udp_port"))
        same(f"SCTP stack of {port}", ports.get((port, "sctpStack")), gw.get("sctp.stack"))
    same("VTY port", ports.get(("HNBGWVTY", "port")), gw.get("vty.port"))
    same("STP VTY port", ports.get(("STPVTY", "port")), gw.get("stp_vty.port"))
    # MGCP: the suite's emulated MGW is where the gateway's call agent asks, and takes commands
    # from the gateway's address (mp_zuvoz_ip), any port.
    same("MGW address", params.get("mp_mgw_ip"), gw.get("mgcp.remote_ip"))
    same("MGW port", params.get("mp_mgw_port"), gw.get("mgcp.remote_port"))
    same("MGCP call agent address", params.get("mp_zuvoz_ip"), gw.get("mgcp.local_ip"))
    # PFCP: the suite's emulated UPF is at mp_pfcp_ip_local and takes datagrams from
    # mp_pfcp_ip_remote, both on the PFCP port 8805, which the suite does not configure.
    # The suite waits for an association and expects sessions exactly when the gateway speaks PFCP.
    same("PFCP side (1 on, 0 off)", {"true": "1", "false": "0"}.get(params.get("mp_enable_pfcp_tests", "")),
         gw.get("pfcp.enable", "1"))
    same("PFCP address of the UPF", params.get("mp_pfcp_ip_local"), gw.get("pfcp.remote_ip"))
    same("PFCP address of the gateway", params.get("mp_pfcp_ip_remote"), gw.get("pfcp.local_ip"))
    same("PFCP port of the UPF", 8805, gw.get("pfcp.remote_port"))
    same("PFCP port of the gateway", 8805, gw.get("pfcp.local_port"))
    if len(links) != 8:
        diffs.append(f"mp_cn_cfg has {len(links)} entries, not 8 (MSC 0-3, SGSN 0-3)")
    for i, link in enumerate(links[:8]):
        head = f"{'sgsn' if i >= 4 else 'msc'}.{i % 4}."
        name = head.rstrip(".")
        default_pc = f"0.{3 if i >= 4 else 2}.{i % 4}"
        same(f"{name} point code", link.get("own_pc"), point_code(gw.get(head + "point_code", default_pc)))
        same(f"{name} SSN", link.get("own_ssn"), gw.get(head + "ssn", "142"))
        same(f"{name} routing context", link.get("rctx"), gw.get(head + "routing_context", (20 if i >= 4 else 10) + i % 4))
        same(f"{name} gateway point code", link.get("peer_pc"), point_code(gw.get("cs7.point_code", "0.1.1")))
        same(f"{name} STP port", link.get("remote_port"), gw.get("stp.port"))
        same(f"{name} STP address", link.get("remote_ip"), gw.get("sctp.address"))
    for d in diffs:
        print(d)
    print(f"{len(diffs)} differences between {gateway_conf} and {suite_cfg}")
    return 1 if diffs else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
