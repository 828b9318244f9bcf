// RAN_Emulation: one emulated CN link (an MSC or an SGSN) towards the gateway, RANAP over SCCP
// over M3UA. Its component RAN_Emulation_CT is the link's whole stack: the ASP side of M3UA over
// one SCTP association to the signalling transfer point (ASP Up, ASP Active with the link's
// routing context, DATA both ways, heartbeats answered, DUNA and DAVA logged), SCCP classes 0
// and 1 (UDT out; UDT and XUDT in, an XUDT's segments put back together, and UDTS and XUDTS,
// the gateway's return of a message it could not deliver) and class 2 (CR, CC, CREF, RLSD and
// RLC, DT1 with segmentation by the M bit) with local references of its own, and RANAP: at
// start the link sends its Reset in its domain and answers the gateway's Reset, then
// connectionless RANAP goes to the unitdata callback (an answer goes back as UDT) and each
// connection the gateway opens goes to a handler component.
//
// A returned message (UDTS, XUDTS) is logged with its return cause and handed to no callback.
// The link remembers the data of the last connectionless messages it sent and who sent them: a
// returned one that a handler still running sent is told to that handler
// (MSC_CONN_PRIM_UNITDATA_RETURNED, the return cause as reason); a returned Reset of the link's
// own at start ends that attempt at once.
//
// Handlers are RAN_ConnHdlr components. Over RAN_CONN_PROC a handler registers the NAS message
// it expects in an Initial UE (RAN_register); RanapExpectedCreateCallback, the usual create
// callback, hands a new connection to the handler whose NAS message the connection's first RANAP
// message carries. Over RAN_CONN the handler and the link exchange RANAP of the connection and
// the connection primitives (RAN_Conn_Prim); connectionless RANAP goes out as a
// RANAP_N_UNITDATA_req.
//
// What the link guards against: nothing the gateway or the STP sends ends it: M3UA, SCCP or
// RANAP that does not decode, a message for a local reference the link does not know (a
// connection of an earlier test case) and anything unexpected is logged and dropped. A
// connection whose handler has ended (or never was found) is released, and when the link
// itself is stopped it releases every connection it holds and takes its ASP down, so that the
// next test case starts clean.
#ifndef PLATFORM_RAN_RAN_EMULATION_HH
#define PLATFORM_RAN_RAN_EMULATION_HH

#include "kit/message_port.hh"
#include "kit/procedure_port.hh"
#include "platform/IPL4asp/IPL4asp_PortType.hh"
#include "platform/RAN/RAN_Emulation_types.hh"
#include "platform/RANAP/RANAP_CodecPort.hh"

#include <string>

namespace RAN__Emulation {

using RANAP__CodecPort::RANAP__N__UNITDATA__req;
using RANAP__PDU__Descriptions::RANAP__PDU;
using RANAP__PDU__Descriptions::RANAP__PDU_template;

// The handlers' connection port: connected to other components only.
class RAN__Conn__PT
    : public kit::MessagePort<RAN__Conn__PT, PORT, kit::Messages<RANAP__PDU, RAN__Conn__Prim, RANAP__N__UNITDATA__req>,
                              kit::Messages<RANAP__PDU, RAN__Conn__Prim, RANAP__N__UNITDATA__req>> {
public:
  using MessagePort::MessagePort;
};

// A handler expects the connection whose first RANAP message is an Initial UE with this NAS
// message.
struct RAN__register_info {
  static constexpr const char* name = "@RAN_Emulation.RAN_register";
  using in = kit::Params<OCTETSTRING, COMPONENT>;
  using out = kit::Params<>;
  static constexpr const char* names[] = {"l3_enc", "hdlr"};
};
using RAN__register = kit::Signature<RAN__register_info>;

class RAN__PROC__PT : public kit::ProcedurePort<RAN__PROC__PT, kit::Signatures<RAN__register_info>> {
public:
  using ProcedurePort::ProcedurePort;
};

// Component RAN_ConnHdlr: a handler, ports RAN_CONN and RAN_CONN_PROC.
extern RAN__Conn__PT RAN__ConnHdlr_component_RAN__CONN;
extern RAN__PROC__PT RAN__ConnHdlr_component_RAN__CONN__PROC;

// Component RAN_Emulation_CT: the link's SCTP association (mapped to the system port "M3UA"),
// its handlers' ports and what its user configured (f_ran_configure).
extern IPL4asp__PortType::IPL4asp__PT RAN__Emulation__CT_component_M3UA;
extern RAN__Conn__PT RAN__Emulation__CT_component_CLIENT;
extern RAN__PROC__PT RAN__Emulation__CT_component_PROC;
extern RanOps RAN__Emulation__CT_component_g__ran__ops;
extern RAN__Link RAN__Emulation__CT_component_g__ran__link;
extern CHARSTRING RAN__Emulation__CT_component_g__ran__id;

// The connection primitives.
RAN__Conn__Prim_template ts__MSC__CONN__PRIM__CONNECT__RES();
RAN__Conn__Prim_template ts__MSC__CONN__PRIM__DISC__REQ(const INTEGER& reason);
RAN__Conn__Prim_template tr__MSC__CONN__PRIM__DISC__IND();
RAN__Conn__Prim_template tr__MSC__CONN__PRIM__CR__WITHOUT__DATA();
RAN__Conn__Prim_template tr__MSC__CONN__PRIM__UNITDATA__RETURNED();

// The text of an SCCP return cause (ITU-T Q.713 3.12), "spare" for a number it gives none.
std::string sccp_return_cause_text(int cause);

// The CN domain a RANAP Reset names: its CN-DomainIndicator IE, wherever it stands among the
// Reset's IEs (cs-domain when it has none).
RANAP__IEs::CN__DomainIndicator f__ranap__reset__domain(const RANAP__PDU& reset);

// The NAS message of an Initial UE, found by its IE id: FALSE for any other message.
BOOLEAN f__ranap__initial__ue__nas(const RANAP__PDU& pdu, OCTETSTRING& nas);

// The create callback of every user: the handler that registered the NAS message of the
// connection's Initial UE (the registration is used up), else null.
COMPONENT RanapExpectedCreateCallback(const RANAP__PDU& ranap, const CHARSTRING& id);

// Runs on a RAN_ConnHdlr: registers with the link (blocks until the link has taken it).
void f__ran__register__l3(const OCTETSTRING& l3_enc);

// Runs on a RAN_ConnHdlr registered (f_ran_register_l3) at a link that must not get the
// connection: the first RANAP message the link hands it ends the test, verdict fail, with
// `reason` (the message is logged). Notices of CRs without data are passed over; it never returns.
void f__ran__watch(const CHARSTRING& reason);

// The options of a CN node's link that speaks RANAP over Iu-CS: new connections by the expected
// create callback, connectionless RANAP answered by `unitdata_cb`, incoming connections confirmed
// by the link itself, no DTAP decoding, one Reset attempt, the SCCP addresses from the link's
// configuration. Callers change what differs for them (the domain, the confirmation).
RanOps ranap_cn_ops(const RanapUnitdataCallback& unitdata_cb);

// Runs on RAN_Emulation_CT: keeps the link's options, particulars and id for `main`.
void f__ran__configure(const RanOps& ops, const RAN__Link& link, const CHARSTRING& id);
// The link's behaviour: brings the link up, runs its Reset, then serves it; never returns.
void main_();

void start_f__ran__configure(const COMPONENT& c, const RanOps& ops, const RAN__Link& link, const CHARSTRING& id);
void start_main_(const COMPONENT& c);
void start_f__ran__register__l3(const COMPONENT& c, const OCTETSTRING& l3_enc);
void start_f__ran__watch(const COMPONENT& c, const CHARSTRING& reason);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace RAN__Emulation

#endif
