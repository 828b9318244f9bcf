/*
 * Plays the CN's side against a live STP and Iu side in one process: the fixture builds the
 * gateway objects over an SCTP stack, then emulated peers connect to that same stack and speak
 * M3UA, SCCP and RANAP to it. Sending only hands octets to the stack. The waiting helpers run the
 * event loop until a peer's or the HNB recorder's queue has something, then take the front entry.
 * Messages must therefore be expected in the order they arrive, since one left unread is what the
 * next expectation gets.
 */
#include "iu_relay_fixture.hh"

#include "iu_ranap.hh"

#include <chrono>

namespace iu_test {

namespace {

// An IPv4 header (protocol SCTP) before the packet, so that a capture shows what the wire does.
std::string ipv4(uint32_t src, uint32_t dst, const std::string& sctp) {
  const size_t total = 20 + sctp.size();
  std::string h{0x45, 0, (char)(total >> 8), (char)(total & 0xff), 0, 0, 0x40, 0, 64, (char)132, 0, 0};
  for (uint32_t a : {src, dst}) h += std::string{(char)(a >> 24), (char)(a >> 16 & 0xff), (char)(a >> 8 & 0xff), (char)(a & 0xff)};
  uint32_t sum = 0;
  for (size_t i = 0; i < 20; i += 2) sum += (uint32_t)((unsigned char)h[i] << 8 | (unsigned char)h[i + 1]);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  sum = ~sum & 0xffff;
  h[10] = (char)(sum >> 8);
  h[11] = (char)(sum & 0xff);
  return h + sctp;
}

}  // namespace

void IuRelay::SetUp() {
  std::string error;
  // These times lie well below run_until's default 3000 ms, so a test can wait for a repeat or a
  // guard to expire.
  cfg.set("iu.reset_repeat_ms = 300", error);
  cfg.set("iu.release_guard_ms = 500", error);
  cfg.set("iu.connect_guard_ms = 800", error);
  sctp = std::make_unique<gw::SctpStack>(loop);
  gw::SctpConfig sctp_config;
  // Port 0 lets the system pick a free port; connect() asks encaps_port() for it.
  sctp_config.udp_port = 0;
  ASSERT_TRUE(sctp->start(sctp_config, error)) << error;
  sctp->set_tap([this](bool out, uint32_t peer, uint32_t own, const std::string& packet) {
    captured.push_back(out ? ipv4(own, peer, packet) : ipv4(peer, own, packet));
  });
  stp = std::make_unique<gw::Stp>(loop, *sctp, cfg);
  iu = std::make_unique<gw::IuSide>(gateway, *stp);
  ASSERT_TRUE(stp->start(error)) << error;
  ASSERT_TRUE(iu->start(error)) << error;
  stp->set_user(iu.get());
  gateway.iu = iu.get();
  gateway.iuh = &iuh;
  gateway_pc = stp->gateway_point_code();
}

// Users go before what they refer to: iu holds stp, and stp holds sctp. Doing it here also keeps
// `captured` alive meanwhile; as a later member it would be destroyed before the stack whose tap
// writes to it.
void IuRelay::TearDown() {
  iu.reset();
  stp.reset();
  sctp.reset();
}

// A condition that never holds makes this a plain delay during which the gateway keeps working.
bool IuRelay::run_until(const std::function<bool()>& done, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  bool result = done();
  std::function<void()> check = [&] {
    // The condition is tested before the deadline, so one that comes true at the last check still
    // counts. Stopping returns without re-arming, because `check` and `result` are locals that a
    // leftover timer would outlive.
    result = done();
    if (result || std::chrono::steady_clock::now() >= deadline) {
      loop.stop();
      return;
    }
    loop.after(std::chrono::milliseconds(2), check);
  };
  if (result) return true;
  loop.after(std::chrono::milliseconds(0), check);
  loop.run();
  return result;
}

gw::sccp::Address IuRelay::address(uint32_t pc) const {
  gw::sccp::Address a;
  a.pc = (uint16_t)pc;
  a.ssn = gw::sccp::SSN_RANAP;
  return a;
}

void IuRelay::connect(CnPeer& peer, bool is_ps, int index) {
  std::string error;
  // The CS links come first and the PS links start at 4: SGSN 0 is cn_links[4] with routing
  // context 20, MSC 1 is cn_links[1] with 11.
  const gw::CnLink& link = model.cn_links[(is_ps ? 4u : 0u) + (size_t)index];
  peer.pc = link.point_code;
  peer.rc = (is_ps ? 20u : 10u) + (uint32_t)index;
  // The stack gets the peer's address for its callbacks, so the peer must outlive its use there.
  peer.assoc = sctp->connect("127.0.0.1", sctp->encaps_port(), 2905, &peer, error);
  ASSERT_GE(peer.assoc, 0) << error;
  ASSERT_TRUE(run_until([&] { return peer.up; })) << "association not up";
}

void IuRelay::activate(CnPeer& peer) {
  using namespace gw::m3ua;
  send_m3ua(peer, encode({ASPSM, ASPSM_UP, {}}));
  expect_m3ua(peer, ASPSM, ASPSM_UP_ACK);
  send_m3ua(peer, encode({ASPTM, ASPTM_AC, {{TAG_TRAFFIC_MODE, u32(2)}, {TAG_ROUTING_CONTEXT, u32(peer.rc)}}}));
  expect_m3ua(peer, ASPTM, ASPTM_AC_ACK);
  // The notification is taken here so that the next expectation meets the gateway's Reset.
  expect_m3ua(peer, MGMT, MGMT_NTFY);
}

void IuRelay::bring_up(CnPeer& peer, bool is_ps, int index) {
  connect(peer, is_ps, index);
  activate(peer);
  const gw::sccp::Message reset = expect_sccp(peer, gw::sccp::UDT);
  ASSERT_TRUE(reset.data.has_value());
  EXPECT_EQ(*reset.data, gw::ranap::reset(is_ps));
  send_udt(peer, gw::ranap::reset_ack(is_ps));
  const std::string gauge = std::string(is_ps ? "sgsn." : "msc.") + std::to_string(index) + ".connected";
  // The acknowledgement brings no message back to wait for, so the gauge shows when the link is
  // usable.
  ASSERT_TRUE(run_until([&] { return model.stats.gauges[gauge] == 1; })) << gauge;
}

void IuRelay::send_m3ua(CnPeer& peer, const std::string& m) { sctp->send(peer.assoc, gw::m3ua::PPID, 0, m); }

std::string IuRelay::next_m3ua(CnPeer& peer) {
  if (!run_until([&] { return !peer.rx.empty(); })) return "";
  std::string m = peer.rx.front();
  peer.rx.pop_front();
  return m;
}

// The checks are non-fatal because gtest's ASSERT macros need a function returning void; the
// caller gets the message even after a mismatch.
gw::m3ua::Message IuRelay::expect_m3ua(CnPeer& peer, uint8_t cls, uint8_t type) {
  gw::m3ua::Message m;
  const std::string octets = next_m3ua(peer);
  std::string why;
  uint32_t code = 0;
  EXPECT_TRUE(gw::m3ua::decode(octets, m, why, code)) << why;
  EXPECT_EQ(m.cls, cls);
  EXPECT_EQ(m.type, type) << "class " << (int)m.cls;
  return m;
}

gw::sccp::Message IuRelay::expect_sccp(CnPeer& peer, uint8_t type) {
  using namespace gw::m3ua;
  const Message m = expect_m3ua(peer, TRANSFER, TRANSFER_DATA);
  uint32_t rc = 0;
  EXPECT_TRUE(read_u32(m.find(TAG_ROUTING_CONTEXT), rc));
  EXPECT_EQ(rc, peer.rc);
  ProtocolData pd;
  gw::sccp::Message s;
  // Without this early return, a missing parameter would be dereferenced.
  if (!m.find(TAG_PROTOCOL_DATA) || !decode_protocol_data(m.find(TAG_PROTOCOL_DATA)->value, pd)) {
    ADD_FAILURE() << "DATA without protocol data";
    return s;
  }
  EXPECT_EQ(pd.opc, gateway_pc);
  EXPECT_EQ(pd.dpc, peer.pc);
  EXPECT_EQ(pd.si, SI_SCCP);
  std::string why;
  EXPECT_TRUE(gw::sccp::decode(pd.data, s, why)) << why;
  EXPECT_EQ((int)s.type, (int)type) << gw::sccp::type_name(s.type);
  return s;
}

// Takes raw octets, so tests can send SCCP that the encoder would not produce.
void IuRelay::send_sccp_octets(CnPeer& peer, const std::string& sccp) {
  gw::m3ua::ProtocolData pd;
  pd.opc = peer.pc;
  pd.dpc = gateway_pc;
  pd.data = sccp;
  send_m3ua(peer, gw::m3ua::data(peer.rc, pd));
}

void IuRelay::send_sccp(CnPeer& peer, const gw::sccp::Message& m) {
  const std::string octets = gw::sccp::encode(m);
  ASSERT_FALSE(octets.empty());
  send_sccp_octets(peer, octets);
}

void IuRelay::send_udt(CnPeer& peer, const std::string& ranap) {
  gw::sccp::Message m;
  m.type = gw::sccp::UDT;
  m.called = address(gateway_pc);
  m.calling = address(peer.pc);
  m.data = ranap;
  send_sccp(peer, m);
}

// After a time-out the caller gets an empty event, and its own checks then run on that.
RecordingIuh::Event IuRelay::expect_hnb(const std::string& kind) {
  if (!run_until([&] { return !iuh.events.empty(); })) {
    ADD_FAILURE() << "nothing for the HNB, waiting for " << kind;
    return {};
  }
  RecordingIuh::Event e = iuh.events.front();
  iuh.events.pop_front();
  EXPECT_EQ(e.kind, kind);
  return e;
}

void IuRelay::register_hnb(uint32_t id) {
  gw::Hnb h;
  h.id = id;
  h.assoc = static_cast<int>(id);  // a live association: the record is not lost
  model.hnbs[id] = h;
}

}  // namespace iu_test
