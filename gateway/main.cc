// fixture-gateway: a small HNB gateway and signalling transfer point for the suite to run
// against, one process, one thread, one poll loop.
//
//   fixture-gateway [--config FILE] [--log FILE] [key=value ...]
//
// Prints "ready <key>=<value> ..." on standard output once every unit serves (iuh: the Iuh SCTP
// port, iuh_encaps: its UDP encapsulation port, iuh_stack: the SCTP lower layer); SIGTERM or
// SIGINT end it.
#include "config.hh"
#include "event_loop.hh"
#include "gateway.hh"
#include "iuh_unit.hh"
#include "log.hh"
#include "model.hh"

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

  gw::EventLoop loop;
  gw::Model model;
  gw::Gateway gateway{loop, cfg, model};
  the_loop = &loop;
  std::signal(SIGTERM, on_signal);
  std::signal(SIGINT, on_signal);
  std::signal(SIGPIPE, SIG_IGN);

  // The protocol units start here, each from its own keys of the configuration, and add their
  // ports to the ready line.
  std::string ready = "ready";
  gw::IuhUnit iuh(gateway);
  if (!iuh.start(error)) {
    std::fprintf(stderr, "fixture-gateway: Iuh: %s\n", error.c_str());
    return 1;
  }
  ready += " " + iuh.ready_fields();

  for (const std::string& k : cfg.unread()) GW_LOG("config", "unknown key %s (ignored)", k.c_str());
  std::printf("%s\n", ready.c_str());
  std::fflush(stdout);
  GW_LOG("main", "serving");
  loop.run();
  GW_LOG("main", "stopped");
  return 0;
}
