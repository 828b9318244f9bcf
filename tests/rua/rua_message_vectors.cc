// The cross-checked vectors of the RUA messages: what our side encodes and decodes for each
// (every IE value through the open type to the alternative its id selects), and which decoder
// reads each vector's truncations.
#include "rua_message_values.hh"
#include "zuvoz/rua/RUA_PDU_Descriptions.hh"

namespace rua_test {

// Keys are vector names, and each entry ties one name to the encoder and decoder of a bare
// message, with no PDU around it. A variant such as "msg-connect-full" differs from "msg-connect"
// only in the value, since both use the Connect codec pair.
std::map<std::string, Case> message_cases() {
  using namespace RUA__PDU__Contents;
  // The open types choose by the sets' id constants, which pre-initialisation fills.
  RUA__PDU__Contents::module_object.pre_init_module();
  const Messages m = messages();
  return {
      {"msg-connect", both_ways(&Connect_encoder, &Connect_decoder, m.connect)},
      {"msg-connect-full", both_ways(&Connect_encoder, &Connect_decoder, m.connect_full)},
      {"msg-dt", both_ways(&DirectTransfer_encoder, &DirectTransfer_decoder, m.direct_transfer)},
      {"msg-disc-ranap", both_ways(&Disconnect_encoder, &Disconnect_decoder, m.disconnect_ranap)},
      {"msg-disc", both_ways(&Disconnect_encoder, &Disconnect_decoder, m.disconnect)},
      {"msg-clt", both_ways(&ConnectionlessTransfer_encoder, &ConnectionlessTransfer_decoder, m.connectionless)},
      {"msg-clt-reset",
       both_ways(&ConnectionlessTransfer_encoder, &ConnectionlessTransfer_decoder, m.connectionless_reset)},
      {"msg-ei", both_ways(&ErrorIndication_encoder, &ErrorIndication_decoder, m.error_indication)},
      {"msg-ei-diagnostics",
       both_ways(&ErrorIndication_encoder, &ErrorIndication_decoder, m.error_indication_diagnostics)},
  };
}

// A message as the initiating message of a whole PDU, with its procedure code and criticality.
template <class Message>
RUA__PDU__Descriptions::RUA__PDU initiating(int procedure, Criticality::enum_type criticality, const Message& message,
                                             Message& (RUA__PDU__Descriptions::InitiatingMessage_value___type::*choose)()) {
  RUA__PDU__Descriptions::RUA__PDU pdu;
  // Calling the accessor on a non-const PDU selects this alternative and returns a reference into
  // it, so the assignments that follow fill the PDU that is returned.
  RUA__PDU__Descriptions::InitiatingMessage& im = pdu.initiatingMessage();
  // The code has to belong to the alternative that `choose` selects: a decoder picks the type of
  // the open value from the code, so a Connect sent under code 2 would be read as a
  // DirectTransfer.
  im.procedureCode() = procedure;
  im.criticality() = criticality;
  (im.value__().*choose)() = message;
  return pdu;
}

// Wraps the same nine messages that message_cases() encodes bare, so a "pdu-" vector and its
// "msg-" namesake differ by the PDU around the message.
std::map<std::string, Case> pdu_cases() {
  using namespace RUA__PDU__Descriptions;
  using Value = InitiatingMessage_value___type;
  // Each function that builds a table does its own pre-initialisation, so none of them depends on
  // another having run first.
  RUA__PDU__Descriptions::module_object.pre_init_module();
  const Messages m = messages();
  // Eight of the nine PDUs carry this criticality; only "pdu-clt" is sent with reject.
  const auto i = Criticality::ignore;
  const auto pdu = [](const RUA__PDU& value) { return both_ways(&RUA__PDU_encoder, &RUA__PDU_decoder, value); };
  // The numbers are procedure codes: 1 Connect, 2 DirectTransfer, 3 Disconnect, 4
  // ConnectionlessTransfer, 5 ErrorIndication. For "pdu-dt" the encoding therefore opens with the
  // octets 00 02 40: the choice, code 2, then ignore.
  return {
      {"pdu-connect", pdu(initiating(1, i, m.connect, &Value::connect__))},
      {"pdu-connect-full", pdu(initiating(1, i, m.connect_full, &Value::connect__))},
      {"pdu-dt", pdu(initiating(2, i, m.direct_transfer, &Value::directTransfer))},
      {"pdu-disc-ranap", pdu(initiating(3, i, m.disconnect_ranap, &Value::disconnect__))},
      {"pdu-disc", pdu(initiating(3, i, m.disconnect, &Value::disconnect__))},
      {"pdu-clt", pdu(initiating(4, Criticality::reject, m.connectionless, &Value::connectionlessTransfer))},
      {"pdu-clt-reset", pdu(initiating(4, i, m.connectionless_reset, &Value::connectionlessTransfer))},
      {"pdu-ei", pdu(initiating(5, i, m.error_indication, &Value::errorIndication))},
      {"pdu-ei-diagnostics", pdu(initiating(5, i, m.error_indication_diagnostics, &Value::errorIndication))},
  };
}

// The keys are beginnings of vector names, not whole names: "msg-disc" also covers
// "msg-disc-ranap", and "pdu-" covers every PDU vector, so six entries serve all eighteen. No key
// is the beginning of another, so a name matches at most one. A vector with a new beginning needs
// its own entry here.
PrefixDecoders message_decoders() {
  using namespace RUA__PDU__Contents;
  RUA__PDU__Contents::module_object.pre_init_module();
  return {
      {"msg-connect", result_of(&Connect_decoder)},
      {"msg-dt", result_of(&DirectTransfer_decoder)},
      {"msg-disc", result_of(&Disconnect_decoder)},
      {"msg-clt", result_of(&ConnectionlessTransfer_decoder)},
      {"msg-ei", result_of(&ErrorIndication_decoder)},
      {"pdu-", result_of(&RUA__PDU__Descriptions::RUA__PDU_decoder)},
  };
}

}  // namespace rua_test
