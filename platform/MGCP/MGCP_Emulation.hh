// MGCP_Emulation: the emulated media gateway (MGW) towards the gateway's MGCP call agent. One
// component MGCP_Emulation_CT owns the UDP socket (port MGCP, mapped by its creator to the system
// port "MGCP_CODEC_PT") and hands each command of the call agent to one handler, an
// MGCP_ConnHdlr, which answers it:
//   - a command of an endpoint, call (C) or connection (I) that a handler already holds goes to
//     that handler;
//   - else a new transaction goes to the handler that the create callback names
//     (ExpectedCreateCallback: the first registered expectation whose criteria match; it is used
//     up and the handler then holds the command's call and endpoint);
//   - else the unitdata callback decides (DummyUnitdataCallback logs it and answers nothing).
// A handler's answer goes back to the sender of the command it answers; an answer naming an
// endpoint (Z) or a connection (I) gives the handler that endpoint or connection too.
// As RFC 3435 asks of an MGW, a repeated command (the call agent retransmits) is not handed on a
// second time: while its answer is outstanding it is dropped, afterwards the answer is sent again.
//
// What the emulation guards against: datagrams only from the configured call agent (others are
// logged and dropped); a datagram that does not decode is dropped by the codec port; an answer
// for no command it handed on, and anything for a handler that has ended, is logged and dropped.
#ifndef PLATFORM_MGCP_MGCP_EMULATION_HH
#define PLATFORM_MGCP_MGCP_EMULATION_HH

#include "kit/message_port.hh"
#include "kit/procedure_port.hh"
#include "platform/MGCP/MGCP_CodecPort_CtrlFunct.hh"
#include "platform/MGCP/MGCP_Emulation_types.hh"

namespace MGCP__Emulation {

using MGCP__CodecPort::MGCP__CODEC__PT;
using namespace MGCP__Types;

// The handler's port: commands from the emulation, answers to it.
class MGCP__Conn__PT : public kit::MessagePort<MGCP__Conn__PT, PORT, kit::Messages<MgcpCommand, MgcpResponse>,
                                               kit::Messages<MgcpCommand, MgcpResponse>> {
public:
  using MessagePort::MessagePort;
};

// MGCPEM_register: the calling handler `hdlr` takes the next new transaction matching `cmd`.
struct MGCPEM__register_info {
  static constexpr const char* name = "@MGCP_Emulation.MGCPEM_register";
  using in = kit::Params<ExpectCriteria, COMPONENT>;
  using out = kit::Params<>;
  static constexpr const char* names[] = {"cmd", "hdlr"};
};
using MGCPEM__register = kit::Signature<MGCPEM__register_info>;

class MGCPEM__PROC__PT : public kit::ProcedurePort<MGCPEM__PROC__PT, kit::Signatures<MGCPEM__register_info>> {
public:
  using ProcedurePort::ProcedurePort;
};

// Component MGCP_ConnHdlr: a handler, ports MGCP and MGCP_PROC.
extern MGCP__Conn__PT MGCP__ConnHdlr_component_MGCP;
extern MGCPEM__PROC__PT MGCP__ConnHdlr_component_MGCP__PROC;

// Component MGCP_Emulation_CT: its ports (one set per process: every component runs in its own).
extern MGCP__CODEC__PT MGCP__Emulation__CT_component_MGCP;
extern MGCP__Conn__PT MGCP__Emulation__CT_component_MGCP__CLIENT;
extern MGCPEM__PROC__PT MGCP__Emulation__CT_component_MGCP__PROC;

// Runs on MGCP_Emulation_CT: serves until the component is stopped.
void main_(const MGCPOps& ops, const MGCP__conn__parameters& p, const CHARSTRING& id);
void start_main_(const COMPONENT& component_reference, const MGCPOps& ops, const MGCP__conn__parameters& p,
                 const CHARSTRING& id);

// The callbacks f_init_mgcp gives the emulation (they run on it).
COMPONENT ExpectedCreateCallback(const MgcpCommand& cmd, const CHARSTRING& id);
MgcpMessage_template DummyUnitdataCallback(const MgcpMessage& msg);

// Runs on an MGCP_ConnHdlr: registers it for the next new transaction matching `cmd`; returns
// once the emulation has taken the expectation.
void f__create__mgcp__expect(const ExpectCriteria& cmd);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace MGCP__Emulation

#endif
