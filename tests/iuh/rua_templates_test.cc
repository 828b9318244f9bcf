// The RUA message templates against whole PDUs that Erlang's asn1 application encodes
// (rua_template_vectors.txt): each send template gives the octets of its ts- vector, and each
// receive template matches exactly the vectors it should, among them what a conformant gateway
// sends (PDU criticality ignore) and what it must not take.
#include <gtest/gtest.h>

#include <vector>

#include "template_vectors.hh"
#include "zuvoz/iuh/RUA_Templates.hh"
#include "module_start.hh"

using namespace RUA__Templates;
using namespace template_vectors;
using RUA__IEs::CauseMisc;
using RUA__IEs::CauseRadioNetwork;
using RUA__IEs::CN__DomainIndicator;
using RUA__IEs::Establishment__Cause;
using RUA__PDU__Descriptions::RUA__PDU;

namespace {

// Initialised before main, ahead of the tables below. Those hold only lambdas, so no template is
// built until a test calls one.
const ::testing::Environment* const modules = fixture::start_modules({&module_object});

// The RANAP messages the vectors carry: an Initial UE Message, a Direct Transfer, an Iu Release
// Complete and a Reset.
const char kInitialUe[] =
    "001340400000060003400100000f40060062f2100001003a40080062f210000100010010400e0d052411035758a605f412345678004f40"
    "030000010056400562f2100017";
// Serves twice: as the payload of ts-dt and, in the last receive row, as the payload that must not
// match. It therefore has to differ from kReset.
const char kDirectTransfer[] = "0014400f0000020010400302051b003b400100";
const char kIuReleaseComplete[] = "20010003000000";
const char kReset[] = "0009000d00000200044001400003000100";

// int2bit raises a dynamic error when the number does not fit, so ids run from 0 to 0xffffff. The
// width is fixed: context(1) is 23 zero bits and then a one.
BITSTRING context(int id) { return int2bit(id, 24); }

// Accessing misc() on the fresh template selects that alternative of the union. ts-disc-no-ranap
// carries this cause, so the receive row that asks for radio network normal must leave that vector
// out.
Cause_template misc_unspecified() {
  Cause_template t;
  t.misc() = CauseMisc::unspecified;
  return t;
}

// Each row is tied to its vector by name. A name the file lacks is compared as "<no vector>" and
// fails.
const std::vector<Send<RUA__PDU_template>> sends = {
    {"ts-connect",
     [] {
       // The receive row with all arguments given repeats these four values, so change both
       // together.
       return ts__RUA__Connect(CN__DomainIndicator::cs__domain, context(0x123456), Establishment__Cause::normal__call,
                               fixture::octets(kInitialUe));
     }},
    {"ts-dt",
     [] {
       // The largest id that fits in 24 bits; it also differs from the context(1) that a receive
       // row uses to miss this vector.
       return ts__RUA__DirectTransfer(CN__DomainIndicator::ps__domain, context(0xffffff),
                                      fixture::octets(kDirectTransfer));
     }},
    {"ts-disc",
     [] {
       return ts__RUA__Disconnect(CN__DomainIndicator::cs__domain, context(0x123456),
                                  ts__RUA__Cause(CauseRadioNetwork::normal), fixture::octets(kIuReleaseComplete));
     }},
    {"ts-disc-no-ranap",
     [] { return ts__RUA__Disconnect__no__ranap(CN__DomainIndicator::ps__domain, context(1), misc_unspecified()); }},
    {"ts-clt", [] { return ts__RUA__ConnectionlessTransfer(fixture::octets(kReset)); }},
};

// Each template goes through valueof() before encoding, so a send template must be specific in
// every field.
TEST(RuaTemplates, SendTemplatesEncodeAsErlangDoes) {
  check_sends(RUA_TEMPLATE_VECTORS_FILE, &RUA__PDU__Descriptions::RUA__PDU_encoder, sends);
}

// Each set is a complete claim, checked against all vectors in the file: {} means the template
// matches none. A vector added to the file must also be added to every row whose template takes
// it.
const std::vector<Receive<RUA__PDU_template>> receives = {
    {"tr_RUA_Connect()", [] { return tr__RUA__Connect(); }, {"ts-connect", "peer-connect"}},
    {"tr_RUA_Connect(all given)",
     [] {
       return tr__RUA__Connect(CN__DomainIndicator::cs__domain, context(0x123456), Establishment__Cause::normal__call,
                               fixture::octets(kInitialUe));
     },
     {"ts-connect", "peer-connect"}},
    {"tr_RUA_Connect(ps_domain)", [] { return tr__RUA__Connect(CN__DomainIndicator::ps__domain); }, {}},
    {"tr_RUA_DirectTransfer()", [] { return tr__RUA__DirectTransfer(); }, {"ts-dt", "peer-dt"}},
    {"tr_RUA_DirectTransfer(?, another context)",
     [] { return tr__RUA__DirectTransfer(tr__RUA__DirectTransfer_domain_defval, context(1)); },
     {}},
    {"tr_RUA_Disconnect()", [] { return tr__RUA__Disconnect(); }, {"ts-disc", "peer-disc"}},
    {"tr_RUA_Disconnect_opt_ranap()",
     [] { return tr__RUA__Disconnect__opt__ranap(); },
     {"ts-disc", "peer-disc", "ts-disc-no-ranap", "peer-disc-no-ranap"}},
    {"tr_RUA_Disconnect_opt_ranap(?, ?, radio network normal)",
     [] {
       // The first two arguments are the template's own defaults, spelled out because C++ cannot
       // skip positional arguments. Only the cause narrows the match, which drops the two no-ranap
       // vectors the row above accepts.
       return tr__RUA__Disconnect__opt__ranap(tr__RUA__Disconnect__opt__ranap_domain_defval,
                                              tr__RUA__Disconnect__opt__ranap_context__id_defval,
                                              ts__RUA__Cause(CauseRadioNetwork::normal));
     },
     {"ts-disc", "peer-disc"}},
    {"tr_RUA_ConnectionlessTransfer()", [] { return tr__RUA__ConnectionlessTransfer(); }, {"ts-clt", "peer-clt"}},
    {"tr_RUA_ConnectionlessTransfer(a Reset)",
     [] { return tr__RUA__ConnectionlessTransfer(fixture::octets(kReset)); },
     {"ts-clt", "peer-clt"}},
    {"tr_RUA_ConnectionlessTransfer(other octets)",
     [] { return tr__RUA__ConnectionlessTransfer(fixture::octets(kDirectTransfer)); },
     {}},
};

// Every receive template against every vector, decoded as a peer's PDU.
TEST(RuaTemplates, ReceiveTemplatesMatchWhatTheyShouldAndNothingElse) {
  // A vector that does not decode with result 0 ends the check there, leaving the later vectors
  // unmatched against any template.
  check_receives(RUA_TEMPLATE_VECTORS_FILE, &RUA__PDU__Descriptions::RUA__PDU_decoder, receives);
}

}  // namespace
