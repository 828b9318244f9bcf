// The Iuh codec functions and the codec port's translations: PDUs to octets and back, the PPID
// each alternative goes out with, the alternative each PPID comes in as, and the payloads a peer
// may send that do not decode, which are dropped (never an error of the owning component).
#include "iuh_wire.hh"
#include "runtime_fixture.hh"
#include "zuvoz/iuh/HNBAP_Types.hh"
#include "zuvoz/iuh/Iuh_CodecPort.hh"
#include "zuvoz/iuh/RUA_Types.hh"
#include "module_start.hh"

#include <gtest/gtest.h>

using namespace Iuh__CodecPort;
using fixture::hex;
using fixture::ttcn_error;

namespace {

// The procedure codes that choose a message's type are set at pre-initialisation, which the
// codec port's module runs down its imports.
const ::testing::Environment* const environment =
    fixture::start_modules({&Iuh__CodecPort::module_object}, fixture::ModuleStart::pre_init_only);

OCTETSTRING bytes(const std::string& s) { return OCTETSTRING((int)s.size(), (const unsigned char*)s.data()); }

const std::string& accept() {
  static const std::string octets = iuh_wire::hnb_register_accept(23);
  return octets;
}

const std::string& direct_transfer() {
  using namespace iuh_wire;
  static const std::string octets =
      encode({INITIATING, RUA_DIRECT_TRANSFER, IGNORE,
              {{RUA_ID_CN_DOMAIN, REJECT, std::string(1, '\0')},
               {RUA_ID_CONTEXT_ID, REJECT, std::string("\x00\x00\x2a", 3)},
               {RUA_ID_RANAP_MESSAGE, REJECT, std::string("\x04\x00\x11\x22\x33", 5)}}});
  return octets;
}

ASP__RecvFrom received(long long ppid, const std::string& octets) {
  ASP__RecvFrom m;
  m.connId() = 7;
  m.remName() = "10.0.0.1";
  m.remPort() = 29169;
  m.locName() = "127.0.0.1";
  m.locPort() = 40000;
  m.proto().sctp() = SctpTuple(OMIT_VALUE, INTEGER(ppid), OMIT_VALUE, OMIT_VALUE);
  m.userData() = 0;
  m.msg() = bytes(octets);
  return m;
}

// The codec functions agree with the fixture gateway's hand-written octets (checked by tshark in
// iuh_wire_test): decoding them and encoding again gives them back, and octets after a PDU are
// not looked at.
TEST(IuhCodecFunctions, TakeBackTheGatewaysOctets) {
  EXPECT_EQ(hex(HNBAP__Types::enc__HNBAP__PDU(HNBAP__Types::dec__HNBAP__PDU(bytes(accept())))), hex(bytes(accept())));
  EXPECT_EQ(hex(RUA__Types::enc__RUA__PDU(RUA__Types::dec__RUA__PDU(bytes(direct_transfer())))),
            hex(bytes(direct_transfer())));
  EXPECT_EQ(HNBAP__Types::dec__HNBAP__PDU(bytes(accept() + "\x01\x02")), HNBAP__Types::dec__HNBAP__PDU(bytes(accept())));
  EXPECT_EQ(ttcn_error([] { HNBAP__Types::enc__HNBAP__PDU(HNBAP__PDU__Descriptions::HNBAP__PDU()); }),
            "While PER-encoding type '@HNBAP-PDU-Descriptions.HNBAP-PDU': Encoding an unbound CHOICE value.");
}

// Out: the PPID by the alternative, the PDU's own encoding, and no other SCTP particulars.
TEST(IuhCodecPort, SendsEachAlternativeWithItsPpid) {
  const struct {
    const char* what;
    Iuh__Types::Iuh__PDU msg;
    int ppid;
    std::string wire;
  } cases[] = {
      {"HNBAP", [] { Iuh__Types::Iuh__PDU m; m.hnbap() = HNBAP__Types::dec__HNBAP__PDU(bytes(accept())); return m; }(),
       PPID_HNBAP, accept()},
      {"RUA", [] { Iuh__Types::Iuh__PDU m; m.rua() = RUA__Types::dec__RUA__PDU(bytes(direct_transfer())); return m; }(),
       PPID_RUA, direct_transfer()},
      {"raw octets", [] { Iuh__Types::Iuh__PDU m; m.payload() = bytes("\x01\x02\x03"); return m; }(), 0, "\x01\x02\x03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASP__Send out;
    Iuh__to__IPL4__Send(Iuh__Send(5, c.msg), out);
    EXPECT_EQ(out.connId(), 5);
    EXPECT_EQ(hex(out.msg()), hex(bytes(c.wire)));
    const SctpTuple& sctp = ((const ProtoTuple&)out.proto()).sctp();
    EXPECT_EQ(sctp, SctpTuple(OMIT_VALUE, c.ppid, OMIT_VALUE, OMIT_VALUE));
  }
}

// In: 19 and 20 decode, any other PPID keeps the octets; the addresses are copied.
TEST(IuhCodecPort, ReceivesByPpid) {
  const struct {
    long long ppid;
    std::string octets;
    Iuh__Types::Iuh__PDU_info::union_selection_type alternative;
  } cases[] = {
      {20, accept(), Iuh__Types::Iuh__PDU_info::ALT_hnbap}, {19, direct_transfer(), Iuh__Types::Iuh__PDU_info::ALT_rua},
      {0, accept(), Iuh__Types::Iuh__PDU_info::ALT_payload},  {18, "\xde\xad", Iuh__Types::Iuh__PDU_info::ALT_payload},
      {21, accept(), Iuh__Types::Iuh__PDU_info::ALT_payload},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ppid);
    Iuh__RecvFrom r;
    ASSERT_TRUE(IPL4__to__Iuh__RecvFrom(received(c.ppid, c.octets), r));
    EXPECT_EQ(r.connId(), 7);
    EXPECT_EQ(r.remName(), "10.0.0.1");
    EXPECT_EQ(r.remPort(), 29169);
    EXPECT_EQ(r.locName(), "127.0.0.1");
    EXPECT_EQ(r.locPort(), 40000);
    ASSERT_EQ(r.msg().get_selection(), c.alternative);
    if (c.alternative == Iuh__Types::Iuh__PDU_info::ALT_payload) {
      EXPECT_EQ(hex(r.msg().payload()), hex(bytes(c.octets)));
    } else if (c.alternative == Iuh__Types::Iuh__PDU_info::ALT_hnbap) {
      EXPECT_EQ(hex(HNBAP__Types::enc__HNBAP__PDU(r.msg().hnbap())), hex(bytes(c.octets)));
    } else {
      EXPECT_EQ(hex(RUA__Types::enc__RUA__PDU(r.msg().rua())), hex(bytes(c.octets)));
    }
  }
}

// A payload a peer sends that is no PDU of its PPID is dropped without an error, whatever the
// runtime's error behaviour; the behaviour is as it was afterwards.
TEST(IuhCodecPort, DropsPayloadsThatDoNotDecode) {
  const struct {
    const char* what;
    long long ppid;
    std::string octets;
  } cases[] = {
      {"no octets", 20, ""},
      {"not a PDU", 20, "\xde\xad\xbe\xef"},
      {"a cut-off HNBAP PDU", 20, accept().substr(0, accept().size() - 3)},
      {"a cut-off RUA PDU", 19, direct_transfer().substr(0, 6)},
      {"an extension alternative of the PDU", 19, std::string("\x80\x00", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Iuh__RecvFrom r;
    EXPECT_EQ(ttcn_error([&] { EXPECT_FALSE(IPL4__to__Iuh__RecvFrom(received(c.ppid, c.octets), r)); }), "<no error>");
  }
  EXPECT_EQ(TTCN_EncDec::get_error_behavior(TTCN_EncDec::ET_INCOMPL_MSG), TTCN_EncDec::EB_ERROR);
}

}  // namespace
