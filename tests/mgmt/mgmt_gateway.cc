// mgmt_gateway: the fixture gateway's management units (the VTY, the STP's VTY, CTRL and StatsD)
// over a model that this driver fills as the Iuh and Iu units would: CN links msc 0-2 and
// sgsn 0-1, HNB 0 registered with "iuh:established" at 1, the UPF associated and the links
// connected. It stands in for the later units in two things only: a RANAP RESET that the VTY
// requests on a link counts once in the link's counter "ranap:reset", and an ASP the STP shuts
// down takes every link's "connected" gauge to 0 (1 again when it is back).
//
//   mgmt_gateway [key=value ...]     the gateway's keys (vty.port, ctrl.port, statsd.remote_port ...)
//
// Prints "ready vty=<port> stpvty=<port> ctrl=<port> statsd=<port> mc=<free TCP port>"; ends on
// SIGTERM.
#include "config.hh"
#include "ctrl_server.hh"
#include "event_loop.hh"
#include "gateway.hh"
#include "ipv4_ports.hh"
#include "log.hh"
#include "model.hh"
#include "statsd_emitter.hh"
#include "vty_server.hh"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

gw::EventLoop* the_loop = nullptr;
void on_signal(int) {
  if (the_loop) the_loop->stop();
}

void fill(gw::Model& m) {
  for (int i = 0; i < 5; ++i) {
    gw::CnLink l;
    l.is_ps = i >= 3;
    l.index = i >= 3 ? i - 3 : i;
    m.cn_links.push_back(l);
  }
  gw::Hnb hnb;
  hnb.id = m.next_hnb_id++;
  hnb.assoc = 1;
  hnb.identity = "TTCN3-HNB-0";
  hnb.cell_id = 1;
  hnb.lac = 2342;
  hnb.rac = 11;
  hnb.sac = 55;
  m.hnbs[hnb.id] = hnb;
  m.stats.instances[{"hnb", 0}].statsd_name = "hnb.001-01-L2342-R11-S55-C1";
  m.stats.counter("hnb", 0, "iuh:established") = 1;
  m.stats.gauges["upf.0.pfcp_associated"] = 1;
  for (const gw::CnLink& l : m.cn_links) {
    const std::string kind = l.is_ps ? "sgsn" : "msc";
    m.stats.instances[{kind, l.index}].statsd_name = kind + "." + std::to_string(l.index);
    m.stats.gauges[kind + "." + std::to_string(l.index) + ".connected"] = 1;
  }
}

// What the Iu unit and the STP will do with the VTY's requests, reduced to their counters and
// gauges.
void follow(gw::EventLoop& loop, gw::Model& m, std::map<std::string, unsigned>& resets) {
  for (const gw::CnLink& l : m.cn_links) {
    unsigned& done = resets[l.name()];
    for (; done < l.ranap_resets_requested; ++done) ++m.stats.counter(l.is_ps ? "sgsn" : "msc", l.index, "ranap:reset");
  }
  bool any_down = false;
  for (const auto& [asp, down] : m.settings.stp_asp_shutdown) any_down = any_down || down;
  for (const gw::CnLink& l : m.cn_links)
    m.stats.gauges[(l.is_ps ? "sgsn." : "msc.") + std::to_string(l.index) + ".connected"] = any_down ? 0 : 1;
  loop.after(std::chrono::milliseconds(20), [&loop, &m, &resets] { follow(loop, m, resets); });
}

}  // namespace

int main(int argc, char** argv) {
  gw::Config cfg;
  std::string error;
  for (int i = 1; i < argc; ++i)
    if (!cfg.set(argv[i], error)) {
      std::fprintf(stderr, "mgmt_gateway: %s: %s\n", argv[i], error.c_str());
      return 2;
    }
  gw::EventLoop loop;
  gw::Model model;
  gw::Gateway g{loop, cfg, model};
  the_loop = &loop;
  std::signal(SIGTERM, on_signal);
  std::signal(SIGINT, on_signal);
  std::signal(SIGPIPE, SIG_IGN);
  fill(model);
  gw::VtyServer vty(g, gw::VtyCommands::Role::GATEWAY, "vty", 0, "VexoHNBGW");
  gw::VtyServer stp_vty(g, gw::VtyCommands::Role::STP, "stp_vty", 0, "VexoSTP");
  gw::CtrlServer ctrl(g);
  gw::StatsdEmitter statsd(g);
  if (!vty.start(error) || !stp_vty.start(error) || !ctrl.start(error) || !statsd.start(error)) {
    std::fprintf(stderr, "mgmt_gateway: %s\n", error.c_str());
    return 2;
  }
  std::map<std::string, unsigned> resets;
  follow(loop, model, resets);
  std::printf("ready vty=%d stpvty=%d ctrl=%d statsd=%ld mc=%d\n", vty.port(), stp_vty.port(), ctrl.port(),
              cfg.num("statsd.remote_port", 8125), fixture::free_port(SOCK_STREAM));
  std::fflush(stdout);
  loop.run();
  GW_LOG("main", "stopped");
  return 0;
}
