// The cross-checked vectors of the RUA messages: what our side encodes and decodes for each
// (every IE value through the open type to the alternative its id selects), and which decoder
// reads each vector's truncations.
#include "rua_message_values.hh"

namespace rua_test {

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

PrefixDecoders message_decoders() {
  using namespace RUA__PDU__Contents;
  RUA__PDU__Contents::module_object.pre_init_module();
  return {
      {"msg-connect", result_of(&Connect_decoder)},
      {"msg-dt", result_of(&DirectTransfer_decoder)},
      {"msg-disc", result_of(&Disconnect_decoder)},
      {"msg-clt", result_of(&ConnectionlessTransfer_decoder)},
      {"msg-ei", result_of(&ErrorIndication_decoder)},
  };
}

}  // namespace rua_test
