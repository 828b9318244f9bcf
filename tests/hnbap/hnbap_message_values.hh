// Values of the HNB and UE registration messages that the HNBAP tests build: a container of IE
// fields made of (id, criticality, a setter that chooses the value's alternative).
#ifndef TESTS_HNBAP_HNBAP_MESSAGE_VALUES_HH
#define TESTS_HNBAP_HNBAP_MESSAGE_VALUES_HH

#include "hnbap_registration_values.hh"
#include "ie_builders.hh"
#include "zuvoz/hnbap/HNBAP_PDU_Contents.hh"

namespace hnbap_test {

namespace pdu = HNBAP__PDU__Contents;
using RequestIEs = pdu::_root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst1;
using RequestExtensions = pdu::_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__PDU__Contents_inst1;
using AcceptIEs = pdu::_root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst2;
using AcceptExtensions = pdu::_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__PDU__Contents_inst2;
using RejectIEs = pdu::_root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst3;
using DeRegisterIEs = pdu::_root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst4;
using UeRequestIEs = pdu::_root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst5;
using UeAcceptIEs = pdu::_root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst6;
using UeAcceptExtensions = pdu::_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__PDU__Contents_inst6;
using UeRejectIEs = pdu::_root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst7;
using UeDeRegisterIEs = pdu::_root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst8;

using fixture::add;
using fixture::extension;
using fixture::ie;
using fixture::ies;

}  // namespace hnbap_test

#endif
