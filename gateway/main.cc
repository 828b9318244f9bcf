// fixture-gateway: a small HNB gateway and signalling transfer point for the suite to run
// against, one process, one thread, one poll loop.
//
//   fixture-gateway [--config FILE] [--log FILE] [key=value ...]
//
// Prints "ready <key>=<value> ..." on standard output once every unit serves (iuh: the Iuh SCTP
// port, stp: the STP's SCTP port, encaps: the UDP encapsulation port of both (0 over raw IP),
// sctp_stack: the SCTP lower layer); SIGTERM or SIGINT end it.
#include "config.hh"
#include "ctrl_server.hh"
#include "statsd_emitter.hh"
#include "vty_server.hh"
#include "event_loop.hh"
#include "gateway.hh"
#include "iu_side.hh"
#include "iuh_unit.hh"
#include "log.hh"
#include "mgcp_call_agent.hh"
#include "model.hh"
#include "output_corruption.hh"
#include "pfcp_client.hh"
#include "rab_assignment.hh"
#include "rab_ranap.hh"
#include "sctp_stack.hh"
#include "stp_server.hh"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

gw::EventLoop* the_loop = nullptr;

void on_signal(int) {
  if (the_loop) the_loop->stop();
}

int usage() {
  std::fprintf(stderr, "usage: fixture-gateway [--config FILE] [--log FILE] [key=value ...]\n");
  return 2;
}

int failed(const std::string& error) {
  std::fprintf(stderr, "fixture-gateway: %s\n", error.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gw::Config cfg;
  std::string log_path, error;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--config" && i + 1 < argc) {
      if (!cfg.load(argv[++i], error)) {
        std::fprintf(stderr, "fixture-gateway: %s\n", error.c_str());
        return 2;
      }
    } else if (a == "--log" && i + 1 < argc) {
      log_path = argv[++i];
    } else if (a.find('=') != std::string::npos) {
      if (!cfg.set(a, error)) {
        std::fprintf(stderr, "fixture-gateway: %s: %s\n", a.c_str(), error.c_str());
        return 2;
      }
    } else {
      return usage();
    }
  }
  if (!gw::log().open(log_path)) {
    std::fprintf(stderr, "fixture-gateway: cannot open log %s\n", log_path.c_str());
    return 2;
  }

  if (!gw::output_corruption().configure(cfg, error)) return failed(error);

  gw::EventLoop loop;
  gw::Model model;
  gw::Gateway gateway{loop, cfg, model};
  the_loop = &loop;
  std::signal(SIGTERM, on_signal);
  std::signal(SIGINT, on_signal);
  std::signal(SIGPIPE, SIG_IGN);

  // The protocol units start here, each from its own keys of the configuration. One SCTP stack
  // serves every SCTP server: the Iuh side and the STP with the Iu side behind it.
  gw::SctpConfig sctp_config;
  gw::SctpStack sctp(loop);
  gw::IuhUnit iuh(gateway, sctp);
  gw::Stp stp(loop, sctp, cfg);
  gw::IuSide iu(gateway, stp);
  if (!gw::read_config(cfg, sctp_config, error) || !sctp.start(sctp_config, error) || !iuh.start(error) ||
      !stp.start(error) || !iu.start(error)) {
    std::fprintf(stderr, "fixture-gateway: %s\n", error.c_str());
    return 1;
  }
  stp.set_user(&iu);
  gateway.iu = &iu;
  gateway.iu_side = &iu;
  gateway.stp = &stp;
  std::string ready = "ready iuh=" + std::to_string(iuh.port()) + " stp=" + std::to_string(stp.port()) +
                      " encaps=" + std::to_string(sctp.encaps_port()) + " sctp_stack=" + sctp.stack_name();
  gw::VtyServer vty(gateway, gw::VtyCommands::Role::GATEWAY, "vty", 4261, "VexoHNBGW");
  if (!vty.start(error)) return failed(error);
  gw::VtyServer stp_vty(gateway, gw::VtyCommands::Role::STP, "stp_vty", 4239, "VexoSTP");
  if (!stp_vty.start(error)) return failed(error);
  gw::CtrlServer ctrl(gateway);
  if (!ctrl.start(error)) return failed(error);
  ready += " vty=" + std::to_string(vty.port()) + " stpvty=" + std::to_string(stp_vty.port()) +
           " ctrl=" + std::to_string(ctrl.port());
  gw::StatsdEmitter statsd(gateway);
  if (!statsd.start(error)) return failed(error);
  // The PFCP side towards the UPF: it associates by itself and serves sessions on request.
  gw::PfcpClient pfcp(gateway);
  if (!pfcp.start(error)) return failed(error);
  if (pfcp.enabled())
    GW_LOG("main", "PFCP on port %u, associating with the UPF", ntohs(pfcp.local_address().sin_port));
  // The MGCP call agent towards the MGW, and the RAB logic that uses it and the UPF for the RAB
  // Assignments passing between the CN links and the HNBs.
  gw::MgcpCallAgent mgcp(loop, cfg);
  if (!mgcp.start(error)) return failed(error);
  gw::rab::start_runtime("fixture-gateway");
  gw::RabAssignment rab(gateway, &mgcp, &pfcp);
  if (!rab.start(error)) return failed(error);
  rab.set_path(&iu);
  iu.set_rab(&rab);

  for (const std::string& k : cfg.unread()) GW_LOG("config", "unknown key %s (ignored)", k.c_str());
  std::printf("%s\n", ready.c_str());
  std::fflush(stdout);
  GW_LOG("main", "serving");
  loop.run();
  GW_LOG("main", "stopped");
  return 0;
}
