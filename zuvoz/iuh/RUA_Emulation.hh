// RUA_Emulation: the RUA side of one emulated home NodeB. Its component RUA_Emulation_CT sits
// between the HNB's Iuh emulation (port RUA: RUA PDUs) and any number of connection handlers
// (port CLIENT: plain RANAP and the connection primitives), ties each RUA context id to its
// handler in a 16-entry connection table, hands connections the gateway opens to a create
// callback and connectionless RANAP to a unitdata callback, and runs the RANAP reset towards the
// gateway. The data types are the module's table (RUA_Emulation.types).
#ifndef ZUVOZ_IUH_RUA_EMULATION_HH
#define ZUVOZ_IUH_RUA_EMULATION_HH

#include "kit/message_port.hh"
#include "zuvoz/iuh/Iuh_Emulation.hh"
#include "zuvoz/iuh/RUA_Emulation_types.hh"

namespace RUA__Emulation {

using RANAP__PDU__Descriptions::RANAP__PDU;
using RANAP__PDU__Descriptions::RANAP__PDU_template;

// The handlers' port: connected to other components only, every message type both ways.
class RUA__Conn__PT : public kit::MessagePort<RUA__Conn__PT, PORT,
                                              kit::Messages<RANAP__PDU, RUA__Conn__Req, RUA__Disc__Req, RUA__Disc__Ind>,
                                              kit::Messages<RANAP__PDU, RUA__Conn__Req, RUA__Disc__Req, RUA__Disc__Ind>> {
public:
  using MessagePort::MessagePort;
};

// The connections one emulation serves at once.
constexpr int CONNECTION_TABLE_SIZE = 16;

// Component RUA_ConnHdlr: the handler side, port RUA.
extern RUA__Conn__PT RUA__ConnHdlr_component_RUA;

// Component RUA_Emulation_CT: its ports and variables (one set per process, as every component
// runs in a process of its own).
extern Iuh__Emulation::RUA__PT RUA__Emulation__CT_component_RUA;
extern RUA__Conn__PT RUA__Emulation__CT_component_CLIENT;
extern ConnectionData RUA__Emulation__CT_component_ConnectionTable[CONNECTION_TABLE_SIZE];
extern CHARSTRING RUA__Emulation__CT_component_g__rua__id;
extern RuaOps RUA__Emulation__CT_component_g__rua__ops;

// Context ids are drawn from 0 to this value minus 1 (at most 2^24: they travel as 24 bits).
extern INTEGER mp__max__context__id;

// The connection table.
BOOLEAN f__context__id__known(const BITSTRING& context_id);
BOOLEAN f__comp__known(const COMPONENT& client);
BITSTRING f__context__id__by__comp(const COMPONENT& client);
INTEGER f__idx__by__comp(const COMPONENT& client);
BITSTRING f__gen__context__id();
void f__conn__table__init();
void f__conn__table__add(const COMPONENT& comp_ref, const RUA__IEs::CN__DomainIndicator& domain,
                         const BITSTRING& context_id);
void f__conn__table__del(const BITSTRING& context_id);
COMPONENT f__comp__by__context__id(const BITSTRING& context_id);

// Connectionless RANAP: what the user's unitdata callback answers.
RANAP__PDU_template CommonRanapUnitdataCallback(const RANAP__PDU& ranap);
void f__handle__userData__RANAP(const COMPONENT& client, const RANAP__PDU& ranap);

// The altsteps: the instance form (one evaluation against the current snapshot), the statement
// form and the activation form.
alt_status as__reset__ack_instance();
void as__reset__ack();
DEFAULT activate_as__reset__ack();
alt_status as__main__rua_instance();
void as__main__rua();
DEFAULT activate_as__main__rua();

// The RANAP reset towards the gateway; returns on its acknowledge or after answering the
// gateway's own reset.
void f__ranap__reset(const RANAP__IEs::CN__DomainIndicator& domain, const RANAP__IEs::GlobalRNC__ID_template& grnc_id);
void f__ranap__reset(const RANAP__IEs::CN__DomainIndicator& domain);

// The component's behaviour: never returns.
void main_(const RuaOps& ops, const CHARSTRING& id);

// Start entries: the component to start the function on, then its arguments.
void start_f__context__id__known(const COMPONENT& c, const BITSTRING& context_id);
void start_f__comp__known(const COMPONENT& c, const COMPONENT& client);
void start_f__context__id__by__comp(const COMPONENT& c, const COMPONENT& client);
void start_f__idx__by__comp(const COMPONENT& c, const COMPONENT& client);
void start_f__gen__context__id(const COMPONENT& c);
void start_f__conn__table__init(const COMPONENT& c);
void start_f__conn__table__add(const COMPONENT& c, const COMPONENT& comp_ref, const RUA__IEs::CN__DomainIndicator& domain,
                               const BITSTRING& context_id);
void start_f__conn__table__del(const COMPONENT& c, const BITSTRING& context_id);
void start_f__comp__by__context__id(const COMPONENT& c, const BITSTRING& context_id);
void start_CommonRanapUnitdataCallback(const COMPONENT& c, const RANAP__PDU& ranap);
void start_f__handle__userData__RANAP(const COMPONENT& c, const COMPONENT& client, const RANAP__PDU& ranap);
void start_f__ranap__reset(const COMPONENT& c, const RANAP__IEs::CN__DomainIndicator& domain,
                           const RANAP__IEs::GlobalRNC__ID_template& grnc_id);
void start_main_(const COMPONENT& c, const RuaOps& ops, const CHARSTRING& id);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace RUA__Emulation

#endif
