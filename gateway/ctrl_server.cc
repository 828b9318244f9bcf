/*
 * Answers counter queries that arrive as frames on TCP connections. data() cuts the received
 * octets into frames, replies to pings itself and passes command text to answer(), which checks
 * the syntax and asks read_counter() for the number. The replies to one batch of octets are
 * gathered and sent together, in the order the frames came. Queries only read the shared model, so
 * no command changes a counter.
 */
#include "ctrl_server.hh"

#include "log.hh"
#include "output_corruption.hh"

#include <sstream>

namespace gw {

namespace {

constexpr unsigned char STREAM_CCM = 0xfe, STREAM_EXT = 0xee, EXT_CTRL = 0x00;
constexpr unsigned char CCM_PING = 0x00, CCM_PONG = 0x01;

// The length counts the payload alone, not the stream octet: a pong goes out as 00 01 fe 01.
std::string frame(unsigned char stream, const std::string& payload) {
  std::string f;
  f += (char)(payload.size() >> 8);
  f += (char)(payload.size() & 0xff);
  f += (char)stream;
  return f + payload;
}

// Fits peer text for one log line or an error reply: at most 200 octets, with control and
// non-ASCII octets as dots.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char ch : s.substr(0, 200)) out += (ch >= 32 && ch < 127) ? (char)ch : '.';
  return s.size() > 200 ? out + "..." : out;
}

// The counters each group has for every instance, read as 0 until they first count.
bool known_counter(const std::string& group, const std::string& name) {
  if (group == "hnb") return name == "iuh:established";
  if (group == "msc" || group == "sgsn") return name.rfind("cnpool:subscr:", 0) == 0 &&
                                                (name == "cnpool:subscr:new" || name == "cnpool:subscr:known" ||
                                                 name == "cnpool:subscr:reattach" ||
                                                 name == "cnpool:subscr:attach_lost" || name == "cnpool:subscr:paged");
  return false;
}

}  // namespace

CtrlServer::CtrlServer(Gateway& g)
    : g_(g), server_(g.loop, "ctrl", {nullptr, [this](TcpServer::Id id, std::string& in) { data(id, in); }, nullptr}) {}

bool CtrlServer::start(std::string& error) {
  const std::string ip = g_.cfg.str("ctrl.bind", "127.0.0.1");
  if (!server_.listen(ip, (int)g_.cfg.num("ctrl.port", 4262), error)) return false;
  GW_LOG("ctrl", "listening on %s:%d", ip.c_str(), server_.port());
  return true;
}

void CtrlServer::data(TcpServer::Id id, std::string& in) {
  size_t pos = 0;
  std::string out;
  while (in.size() - pos >= 3) {
    // The casts keep octets from 0x80 up from being sign-extended where char is signed; 01 2c
    // gives 300.
    const size_t len = ((unsigned char)in[pos] << 8) | (unsigned char)in[pos + 1];
    const unsigned char stream = in[pos + 2];
    if (in.size() - pos - 3 < len) break;  // the rest of the frame is still on its way
    const std::string payload = in.substr(pos + 3, len);
    pos += 3 + len;
    if (stream == STREAM_CCM && payload.size() == 1 && (unsigned char)payload[0] == CCM_PING) {
      out += frame(STREAM_CCM, std::string(1, (char)CCM_PONG));
      continue;
    }
    if (stream != STREAM_EXT || payload.empty() || (unsigned char)payload[0] != EXT_CTRL) {
      GW_LOG("ctrl", "connection %llu: dropped a frame of stream 0x%02x, %zu octets: %s", (unsigned long long)id,
             stream, len, Log::hex(payload.data(), payload.size(), 16).c_str());
      continue;
    }
    const std::string command = payload.substr(1);
    const std::string reply = answer(command);
    GW_LOG("ctrl", "connection %llu: \"%s\" -> \"%s\"", (unsigned long long)id, printable(command).c_str(),
           printable(reply).c_str());
    out += frame(STREAM_EXT, std::string(1, (char)EXT_CTRL) + reply);
  }
  // Drops the handled frames only; a partial one stays at the front of the buffer for the next
  // call.
  in.erase(0, pos);
  server_.send(id, output_corruption().stream(GatewayInterface::CTRL, out));
}

std::string CtrlServer::answer(const std::string& command) const {
  std::istringstream words(command);
  std::string verb, id, variable, extra;
  words >> verb >> id >> variable;
  // Checked before the verb so that the later errors can carry the id; a missing one is answered
  // as 0.
  const bool id_ok = !id.empty() && id.size() <= 10 && id.find_first_not_of("0123456789") == std::string::npos;
  if (!id_ok) return "ERROR " + (id.empty() ? std::string("0") : printable(id)) + " Command not parsable";
  if (verb == "SET") return "ERROR " + id + " Read Only attribute";
  // A fourth word makes a GET unparsable rather than being ignored.
  if (verb != "GET" || variable.empty() || (words >> extra)) return "ERROR " + id + " Command not parsable";
  long value = 0;
  if (!read_counter(variable, value)) return "ERROR " + id + " Command not found";
  return "GET_REPLY " + id + " " + variable + " " + std::to_string(value);
}

// "rate_ctr.abs.<group>.<instance>.<counter>": a counter of an instance the gateway has now. An
// HNB's instance is there while its record is; a CN link's while the link is configured.
bool CtrlServer::read_counter(const std::string& variable, long& value) const {
  const std::string head = "rate_ctr.abs.";
  if (variable.compare(0, head.size(), head) != 0) return false;
  // In "rate_ctr.abs.msc.0.cnpool:subscr:new" the dots at 16 and 18 give "msc", "0" and the rest
  // as the name, which may itself hold dots.
  const size_t dot1 = variable.find('.', head.size());
  if (dot1 == std::string::npos) return false;
  const size_t dot2 = variable.find('.', dot1 + 1);
  if (dot2 == std::string::npos) return false;
  const std::string group = variable.substr(head.size(), dot1 - head.size());
  const std::string index = variable.substr(dot1 + 1, dot2 - dot1 - 1);
  const std::string name = variable.substr(dot2 + 1);
  // Digits only and at most six of them, so stoi can neither throw nor overflow.
  if (index.empty() || index.size() > 6 || index.find_first_not_of("0123456789") != std::string::npos) return false;
  const int n = std::stoi(index);
  const auto& instances = g_.model.stats.instances;
  auto it = instances.find({group, n});
  // A configured link counts as present before it has any stats entry; an hnb needs one.
  const bool link = (group == "msc" || group == "sgsn") && g_.model.cn_link(group == "sgsn", n) != nullptr;
  if (it == instances.end() && !link) return false;
  if (it != instances.end()) {
    auto c = it->second.counters.find(name);
    if (c != it->second.counters.end()) {
      value = c->second;
      return true;
    }
  }
  // The instance exists but has not counted this yet: a listed name reads 0, another is an error.
  if (!known_counter(group, name)) return false;
  value = 0;
  return true;
}

}  // namespace gw
