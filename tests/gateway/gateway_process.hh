// The fixture gateway as a child process of a test: started with the default configuration and
// the test's overrides, its ready line read, its log kept in a file, ended with SIGTERM (it must
// then exit cleanly).
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class GatewayProcess {
 public:
  // `args`: "key=value" overrides of the default configuration.
  bool start(const std::vector<std::string>& args, const std::string& log_path) {
    log_path_ = log_path;
    int out[2];
    if (pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      // GATEWAY_WRAPPER (say "valgrind --error-exitcode=9") runs the gateway under a tool.
      std::vector<std::string> all;
      std::istringstream wrapper(getenv("GATEWAY_WRAPPER") ? getenv("GATEWAY_WRAPPER") : "");
      for (std::string w; wrapper >> w;) all.push_back(w);
      if (!all.empty() && all[0].find('/') == std::string::npos) all[0] = "/usr/bin/" + all[0];
      for (const char* a : {FIXTURE_GATEWAY, "--config", FIXTURE_GATEWAY_CONF, "--log"}) all.push_back(a);
      all.push_back(log_path);
      // The management planes listen on fixed TCP ports by default: tests that run side by side
      // take free ones (a test's own args come after and win). PFCP's port is fixed too, and these
      // tests have no UPF.
      for (const char* a : {"vty.port=0", "stp_vty.port=0", "ctrl.port=0", "pfcp.enable=0"}) all.push_back(a);
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 20000) == 1) {
      char c[256];
      const ssize_t n = read(out[0], c, sizeof c);
      if (n <= 0) break;
      line.append(c, (size_t)n);
    }
    close(out[0]);
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    if (word != "ready") return false;
    while (fields >> word) {
      const auto eq = word.find('=');
      if (eq != std::string::npos) ready_[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return true;
  }

  int port(const std::string& key) const { return ready_.count(key) ? std::atoi(ready_.at(key).c_str()) : -1; }
  bool alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  std::string log() const {
    std::ifstream in(log_path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // SIGTERM; the exit status (0: ended cleanly).
  int stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  ~GatewayProcess() {
    if (pid_ > 0) stop();
  }

 private:
  pid_t pid_ = -1;
  std::string log_path_;
  std::map<std::string, std::string> ready_;
};
