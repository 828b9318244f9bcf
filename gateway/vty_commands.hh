// The VTY's command interpreter: the nodes an operator walks and the commands of each, for the
// gateway and for the STP it plays. Every command the suite sends is accepted and its effect
// stored in the model, where the unit it concerns reads it. Output lines end in CR LF, as a
// telnet peer expects.
#pragma once

#include "gateway.hh"
#include "model.hh"

#include <string>
#include <vector>

namespace gw {

enum class VtyNode { VIEW, ENABLE, CONFIG, CNLINK, CS7, SCCP_ADDRESS, ZUVOZ, ASP };

// Where one session stands.
struct VtySession {
  VtyNode node = VtyNode::VIEW;
  bool link_is_ps = false;  // CNLINK: which link
  int link_index = 0;
  std::string sccp_address;  // SCCP_ADDRESS: its name
  std::string asp;           // ASP: its name
  bool close = false;        // "exit" or "quit" at the top: the session ends
};

class VtyCommands {
 public:
  enum class Role { GATEWAY, STP };
  VtyCommands(Model& model, Role role, std::string name) : model_(model), role_(role), name_(std::move(name)) {}
  // The units whose behaviour a command changes at once (the Iu side's Reset and CR data limit,
  // the STP's ASPs); without them the commands are only stored.
  void attach(Gateway* gateway) { gateway_ = gateway; }
  // Test aid fault.vty_number_out_of_range: the running configuration shows X35 as a number
  // no integer holds.
  void show_number_out_of_range() { number_out_of_range_ = true; }

  // Runs one command line; answers its output (possibly empty), each line ending in CR LF.
  std::string run(VtySession& s, const std::string& line);
  // "<name>> ", "<name># ", "<name>(config-msc)# ", ...
  std::string prompt(const VtySession& s) const;

  std::string running_config() const;

 private:
  Model& model_;
  Gateway* gateway_ = nullptr;
  bool number_out_of_range_ = false;
  Role role_;
  std::string name_;

  std::string in_enable(VtySession& s, const std::vector<std::string>& w, const std::string& line);
  std::string in_config(VtySession& s, const std::vector<std::string>& w);
  std::string in_node(VtySession& s, const std::vector<std::string>& w);
  std::string memory_query(const std::string& object) const;
  bool leave(VtySession& s, const std::vector<std::string>& w);
};

}  // namespace gw
