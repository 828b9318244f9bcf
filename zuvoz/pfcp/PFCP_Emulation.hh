// PFCP_Emulation: the PFCP endpoint of a user-plane function towards the gateway. One component
// PFCP_Emulation_CT owns the UDP socket, answers every Heartbeat Request itself, numbers the
// requests its clients send (where they left the sequence number 0), sends every client PDU to
// the gateway, and hands each PDU from the gateway to the one client waiting for it (a response
// by the sequence number of the client's request, else by its SEID) or to every broadcast
// subscriber. Clients are PFCP_ConnHdlr components: PDUs go over PFCPEM_PT, subscriptions and the
// recovery time stamp over the procedure port PFCPEM_PROC_PT.
//
// What the emulation guards against: datagrams come only from the configured gateway address
// (others are logged and dropped, and no stranger's heartbeat is answered); a datagram that does
// not decode is dropped by the codec port; a sequence number is held only for a request a client
// sent, until its response; a PDU for a client that has ended is logged and dropped. The recovery
// time stamp is one for the whole run (module parameter mp_pfcp_recovery_timestamp, whose default
// is the time the run started, in NTP seconds): every Heartbeat Response carries it and
// f_PFCPEM_get_recovery_timestamp returns it, so that an Association Setup Response can too.
#ifndef ZUVOZ_PFCP_PFCP_EMULATION_HH
#define ZUVOZ_PFCP_PFCP_EMULATION_HH

#include "kit/message_port.hh"
#include "kit/procedure_port.hh"
#include "zuvoz/pfcp/PFCP_CodecPort_CtrlFunct.hh"
#include "zuvoz/pfcp/PFCP_Emulation_types.hh"

namespace PFCP__Emulation {

using PFCP__CodecPort::PFCP__PT;
using PFCP__Types::PDU__PFCP;
using PFCP__Types::PDU__PFCP_template;

// The PFCP UDP port, on both sides.
extern INTEGER PFCP__PORT;

// The recovery time stamp of this run.
extern INTEGER mp__pfcp__recovery__timestamp;

// The client message port: PDUs between the emulation and its clients.
class PFCPEM__PT : public kit::MessagePort<PFCPEM__PT, PORT, kit::Messages<PDU__PFCP>, kit::Messages<PDU__PFCP>> {
public:
  using MessagePort::MessagePort;
};

// The signatures of the client procedure port.
struct PFCPEM__subscribe__bcast_info {
  static constexpr const char* name = "@PFCP_Emulation.PFCPEM_subscribe_bcast";
  using in = kit::Params<>;
  using out = kit::Params<BOOLEAN>;
  static constexpr const char* names[] = {"success"};
};
struct PFCPEM__unsubscribe__bcast_info {
  static constexpr const char* name = "@PFCP_Emulation.PFCPEM_unsubscribe_bcast";
  using in = kit::Params<>;
  using out = kit::Params<BOOLEAN>;
  static constexpr const char* names[] = {"success"};
};
struct PFCPEM__subscribe__seid_info {
  static constexpr const char* name = "@PFCP_Emulation.PFCPEM_subscribe_seid";
  using in = kit::Params<OCTETSTRING>;
  using out = kit::Params<BOOLEAN>;
  static constexpr const char* names[] = {"seid", "success"};
};
struct PFCPEM__unsubscribe__seid_info {
  static constexpr const char* name = "@PFCP_Emulation.PFCPEM_unsubscribe_seid";
  using in = kit::Params<OCTETSTRING>;
  using out = kit::Params<BOOLEAN>;
  static constexpr const char* names[] = {"seid", "success"};
};
struct PFCPEM__get__recovery__timestamp_info {
  static constexpr const char* name = "@PFCP_Emulation.PFCPEM_get_recovery_timestamp";
  using in = kit::Params<>;
  using out = kit::Params<INTEGER>;
  static constexpr const char* names[] = {"rts"};
};
using PFCPEM__subscribe__bcast = kit::Signature<PFCPEM__subscribe__bcast_info>;
using PFCPEM__unsubscribe__bcast = kit::Signature<PFCPEM__unsubscribe__bcast_info>;
using PFCPEM__subscribe__seid = kit::Signature<PFCPEM__subscribe__seid_info>;
using PFCPEM__unsubscribe__seid = kit::Signature<PFCPEM__unsubscribe__seid_info>;
using PFCPEM__get__recovery__timestamp = kit::Signature<PFCPEM__get__recovery__timestamp_info>;

class PFCPEM__PROC__PT
    : public kit::ProcedurePort<PFCPEM__PROC__PT,
                                kit::Signatures<PFCPEM__subscribe__bcast_info, PFCPEM__unsubscribe__bcast_info,
                                                PFCPEM__subscribe__seid_info, PFCPEM__unsubscribe__seid_info,
                                                PFCPEM__get__recovery__timestamp_info>> {
public:
  using ProcedurePort::ProcedurePort;
};

// Component PFCP_ConnHdlr: a client, ports PFCP and PFCP_PROC.
extern PFCPEM__PT PFCP__ConnHdlr_component_PFCP;
extern PFCPEM__PROC__PT PFCP__ConnHdlr_component_PFCP__PROC;

// Component PFCP_Emulation_CT: its ports and variables (one set per process, as every component
// runs in a process of its own). The routing tables are the unit's own.
extern PFCP__PT PFCP__Emulation__CT_component_PFCP;
extern PFCPEM__PT PFCP__Emulation__CT_component_CLIENT;
extern PFCPEM__PROC__PT PFCP__Emulation__CT_component_CLIENT__PROC;
extern PFCP__Emulation__Cfg PFCP__Emulation__CT_component_g__pfcp__cfg;
extern INTEGER PFCP__Emulation__CT_component_g__pfcp__conn__id;
extern INTEGER PFCP__Emulation__CT_component_g__recovery__timestamp;
extern INTEGER PFCP__Emulation__CT_component_g__next__sequence__nr__state;

// Runs on PFCP_Emulation_CT.
void f__init(const PFCP__Emulation__Cfg& cfg);
void start_f__init(const COMPONENT& component_reference, const PFCP__Emulation__Cfg& cfg);
void main_(const PFCP__Emulation__Cfg& cfg);
void start_main_(const COMPONENT& component_reference, const PFCP__Emulation__Cfg& cfg);
INTEGER f__PFCPEM__next__sequence__nr();
COMPONENT f__PFCPEM__conn__by__seqnr(const INTEGER& seqnr);
COMPONENT f__PFCPEM__conn__by__seid(const OCTETSTRING& seid);
COMPONENT f__PFCPEM__conn__for__pdu(const PDU__PFCP& pdu);
BOOLEAN f__PFCPEM__conns__bcast__add(const COMPONENT& vc);
BOOLEAN f__PFCPEM__conns__bcast__del(const COMPONENT& vc);
BOOLEAN f__PFCPEM__conns__seqnr__add(const COMPONENT& vc, const INTEGER& seqnr);
BOOLEAN f__PFCPEM__conns__seqnr__del(const INTEGER& seqnr);
BOOLEAN f__PFCPEM__conns__seid__add(const COMPONENT& vc, const OCTETSTRING& seid);
BOOLEAN f__PFCPEM__conns__seid__del(const OCTETSTRING& seid);

// Run on a PFCP_ConnHdlr: each call blocks until the emulation replies; a refusal ends the test
// (verdict fail, then f_shutdown).
void f__PFCPEM__subscribe__bcast();
void f__PFCPEM__unsubscribe__bcast();
void f__PFCPEM__subscribe__seid(const OCTETSTRING& seid);
void f__PFCPEM__unsubscribe__seid(const OCTETSTRING& seid);
INTEGER f__PFCPEM__get__recovery__timestamp();

// The UP function features the emulated UPF advertises in its Association Setup Responses (the
// emulation's own and a client's): FTUP, for it allocates F-TEIDs when a PDR asks it to CHOOSE;
// no other feature.
PFCP__Types::UP__Function__Features f__PFCPEM__up__function__features();

// Whether a PDU is a request (the peer answers it with the same sequence number).
bool f__PFCPEM__is__request(const PDU__PFCP& pdu);

// Altstep as_pfcp_ignore: takes a PDU matching pfcp_expect (default any) on the port, logs it
// and repeats the alt it serves. The instance form is a branch of an alt; the stand-alone form
// an alt of its own; the activated form a default.
extern const PDU__PFCP_template& as__pfcp__ignore_pfcp__expect_defval;
alt_status as__pfcp__ignore_instance(PFCPEM__PT& pt, const PDU__PFCP_template& pfcp_expect);
void as__pfcp__ignore(PFCPEM__PT& pt, const PDU__PFCP_template& pfcp_expect = as__pfcp__ignore_pfcp__expect_defval);
Default_Base* activate_as__pfcp__ignore(PFCPEM__PT& pt,
                                        const PDU__PFCP_template& pfcp_expect = as__pfcp__ignore_pfcp__expect_defval);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace PFCP__Emulation

#endif
