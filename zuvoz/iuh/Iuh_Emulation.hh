// Iuh_Emulation: the transport side of one emulated home NodeB. Its component Iuh_Emulation_CT
// opens one SCTP association to the gateway (or listens for one when the remote port is -1,
// server mode), relays HNBAP between the association and its port HNBAP and RUA between the
// association and its port RUA, and reports the association going up and down as IUHEM_Event on
// HNBAP. The data types are the module's table (Iuh_Emulation.types).
#ifndef ZUVOZ_IUH_IUH_EMULATION_HH
#define ZUVOZ_IUH_IUH_EMULATION_HH

#include "kit/message_port.hh"
#include "zuvoz/iuh/Iuh_CodecPort_CtrlFunct.hh"
#include "zuvoz/iuh/Iuh_Emulation_types.hh"

namespace Iuh__Emulation {

using HNBAP__PDU__Descriptions::HNBAP__PDU;
using Iuh__CodecPort::Iuh__CODEC__PT;
using RUA__PDU__Descriptions::RUA__PDU;

// The user ports: connected to other components only.
class HNBAP__PT : public kit::MessagePort<HNBAP__PT, PORT, kit::Messages<HNBAP__PDU, IUHEM__Event>,
                                          kit::Messages<HNBAP__PDU, IUHEM__Event>> {
public:
  using MessagePort::MessagePort;
};

class RUA__PT
    : public kit::MessagePort<RUA__PT, PORT, kit::Messages<RUA__PDU, IUHEM__Event>, kit::Messages<RUA__PDU, IUHEM__Event>> {
public:
  using MessagePort::MessagePort;
};

// Component Iuh_ConnHdlr: the client side, ports HNBAP and RUA.
extern HNBAP__PT Iuh__ConnHdlr_component_HNBAP;
extern RUA__PT Iuh__ConnHdlr_component_RUA;

// Component Iuh_Emulation_CT: its ports and variables (one set per process, as every component
// runs in a process of its own).
extern Iuh__CODEC__PT Iuh__Emulation__CT_component_Iuh;
extern HNBAP__PT Iuh__Emulation__CT_component_HNBAP;
extern RUA__PT Iuh__Emulation__CT_component_RUA;
extern Iuh__conn__parameters Iuh__Emulation__CT_component_g__pars;
extern CHARSTRING Iuh__Emulation__CT_component_g__Iuh__id;
extern INTEGER Iuh__Emulation__CT_component_g__self__conn__id, Iuh__Emulation__CT_component_g__last__conn__id;

// The functions, each with its start entry (the component to start it on, then its arguments).
void main_(const Iuh__conn__parameters& p, const CHARSTRING& id);
void start_main_(const COMPONENT& component_reference, const Iuh__conn__parameters& p, const CHARSTRING& id);
BOOLEAN emu__is__server();
void start_emu__is__server(const COMPONENT& component_reference);
INTEGER f__iuh__conn__id();
void start_f__iuh__conn__id(const COMPONENT& component_reference);
void f__send__IUHEM__Event(const IUHEM__Event_template& ev);
void start_f__send__IUHEM__Event(const COMPONENT& component_reference, const IUHEM__Event_template& ev);
Iuh__CodecPort::Iuh__RecvFrom_template tr__Iuh__RecvFrom__R(const Iuh__Types::Iuh__PDU_template& msg);
void start_tr__Iuh__RecvFrom__R(const COMPONENT& component_reference, const Iuh__Types::Iuh__PDU_template& msg);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace Iuh__Emulation

#endif
