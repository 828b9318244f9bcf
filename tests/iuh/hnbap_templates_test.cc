// The HNBAP message templates against whole PDUs that Erlang's asn1 application encodes
// (hnbap_template_vectors.txt): each send template gives the octets of its ts- vector, and each
// receive template matches exactly the vectors it should, among them the replies of a
// conformant gateway with optional IEs and extensions, and what it must not take.
#include <gtest/gtest.h>

#include <vector>

#include "template_vectors.hh"
#include "zuvoz/iuh/HNBAP_Templates.hh"
#include "module_start.hh"

using namespace HNBAP__Templates;
using namespace template_vectors;
using HNBAP__IEs::CauseRadioNetwork;
using HNBAP__IEs::UE__Identity;
using HNBAP__PDU__Descriptions::HNBAP__PDU_template;

namespace {

// A namespace-scope constant, so start_modules is called while the program's static objects are
// set up, before main and so before a test body runs.
const ::testing::Environment* const modules = fixture::start_modules({&module_object});

// Assigning through iMSI() also selects that alternative of the choice, so the identity needs no
// separate selection step. Sixteen hex digits give the eight octets of the IMSI.
UE__Identity imsi(const char* hex) {
  UE__Identity id;
  id.iMSI() = fixture::octets(hex);
  return id;
}
const char kImsi[] = "62021032547698f0";
// Differs from kImsi only in the last octet, f1 for f0, so a receive template given this value
// must compare the IMSI to its end to turn the other down.
const char kOtherImsi[] = "62021032547698f1";

// The length comes from strlen, so the terminating zero stays out: "hnb-1" gives five octets.
OCTETSTRING text(const char* s) { return OCTETSTRING((int)strlen(s), (const unsigned char*)s); }

// Only the identity varies. The other values must stay equal to those in the ts-hnbreg-req vector
// and in the "all given" receive template below, so change them together.
HNBAP__PDU_template registration(const char* identity) {
  // int2bit needs a value that fits the length: 0x1234567 is seven hex digits, which fill 28 bits
  // exactly.
  return ts__HNBAP__HNBRegisterRequest(text(identity), fixture::octets("62f210"), int2bit(0x1234567, 28),
                                       fixture::octets("0001"), fixture::octets("01"), fixture::octets("0017"));
}

// Each entry pairs a vector's name with a function that builds the template. The lambdas put off
// the building until the check calls them; plain values would be built during static
// initialisation.
const std::vector<Send<HNBAP__PDU_template>> sends = {
    {"ts-hnbreg-req", [] { return registration("hnb-1"); }},
    {"ts-hnbreg-accept", [] { return ts__HNBAP__HNBRegisterAccept(23); }},
    {"ts-hnbreg-reject", [] { return ts__HNBAP__HNBRegisterReject(ts__HnbapCause(CauseRadioNetwork::overload)); }},
    {"ts-uereg-req", [] { return ts__HNBAP__UERegisterRequest(imsi(kImsi)); }},
    {"ts-uereg-accept", [] { return ts__HNBAP__UERegisterAccept(imsi(kImsi), int2bit(0xabcdef, 24)); }},
    {"ts-uereg-reject",
     [] { return ts__HNBAP__UERegisterReject(imsi(kImsi), ts__HnbapCause(CauseRadioNetwork::uE__unauthorised)); }},
    {"ts-hnbdereg", [] { return ts__HNBAP__HNBDe__Register(ts__HnbapCause(CauseRadioNetwork::normal)); }},
};

TEST(HnbapTemplates, SendTemplatesEncodeAsErlangDoes) {
  check_sends(HNBAP_TEMPLATE_VECTORS_FILE, &HNBAP__PDU__Descriptions::HNBAP__PDU_encoder, sends);
}

// The last member names the vectors the template must match, and an empty list means none. For
// example, the reject template without arguments takes peer-hnbreg-reject-diagnostics, while the
// one asking for overload must not. A vector added to the file also has to be listed at each
// template that takes it.
const std::vector<Receive<HNBAP__PDU_template>> receives = {
    {"tr_HNBAP_HNBRegisterRequest()", [] { return tr__HNBAP__HNBRegisterRequest(); }, {"ts-hnbreg-req"}},
    {"tr_HNBAP_HNBRegisterRequest(all given)",
     [] {
       return tr__HNBAP__HNBRegisterRequest(text("hnb-1"), fixture::octets("62f210"), int2bit(0x1234567, 28),
                                            fixture::octets("0001"), fixture::octets("01"), fixture::octets("0017"));
     },
     {"ts-hnbreg-req"}},
    {"tr_HNBAP_HNBRegisterRequest(another HNB)", [] { return tr__HNBAP__HNBRegisterRequest(text("hnb-2")); }, {}},
    {"tr_HNBAP_HNBRegisterAccept()",
     [] { return tr__HNBAP__HNBRegisterAccept(); },
     {"ts-hnbreg-accept", "peer-hnbreg-accept-mux"}},
    {"tr_HNBAP_HNBRegisterAccept(24)", [] { return tr__HNBAP__HNBRegisterAccept(24); }, {}},
    {"tr_HNBAP_HNBRegisterReject()",
     [] { return tr__HNBAP__HNBRegisterReject(); },
     {"ts-hnbreg-reject", "peer-hnbreg-reject-backoff", "peer-hnbreg-reject-diagnostics"}},
    {"tr_HNBAP_HNBRegisterReject(overload)",
     [] { return tr__HNBAP__HNBRegisterReject(ts__HnbapCause(CauseRadioNetwork::overload)); },
     {"ts-hnbreg-reject", "peer-hnbreg-reject-backoff"}},
    {"tr_HNBAP_UERegisterRequest(the IMSI)", [] { return tr__HNBAP__UERegisterRequest(imsi(kImsi)); }, {"ts-uereg-req"}},
    {"tr_HNBAP_UERegisterAccept(the IMSI)",
     [] { return tr__HNBAP__UERegisterAccept(imsi(kImsi)); },
     {"ts-uereg-accept", "peer-uereg-accept-csg"}},
    {"tr_HNBAP_UERegisterAccept(another IMSI)", [] { return tr__HNBAP__UERegisterAccept(imsi(kOtherImsi)); }, {}},
    {"tr_HNBAP_UERegisterReject(the IMSI)",
     [] { return tr__HNBAP__UERegisterReject(imsi(kImsi)); },
     {"ts-uereg-reject", "peer-uereg-reject-diagnostics"}},
    {"tr_HNBAP_UERegisterReject(another IMSI)", [] { return tr__HNBAP__UERegisterReject(imsi(kOtherImsi)); }, {}},
};

// Every receive template against every vector, decoded as a peer's PDU.
TEST(HnbapTemplates, ReceiveTemplatesMatchWhatTheyShouldAndNothingElse) {
  // A template that takes too much fails here just as one that takes too little.
  check_receives(HNBAP_TEMPLATE_VECTORS_FILE, &HNBAP__PDU__Descriptions::HNBAP__PDU_decoder, receives);
}

}  // namespace
