// RANAP_Types: the codec functions (see the header).
#include "platform/RANAP/RANAP_Types.hh"

#include "kit/module_frame.hh"

#include <climits>

namespace RANAP__Types {

using RANAP__PDU__Descriptions::RANAP__PDU_descr_;

OCTETSTRING enc__RANAP__PDU(const RANAP__PDU& pdu) {
  TTCN_Buffer buf;
  buf.clear();
  pdu.encode(RANAP__PDU_descr_, buf, TTCN_EncDec::CT_PER, 1);
  return OCTETSTRING(buf.get_len(), buf.get_data());
}

RANAP__PDU dec__RANAP__PDU(const OCTETSTRING& stream) {
  RANAP__PDU pdu;
  TTCN_Buffer buf;
  buf.clear();
  buf.put_os(stream);
  pdu.decode(RANAP__PDU_descr_, buf, TTCN_EncDec::CT_PER, 1);
  return pdu;
}

TTCN_Module module_object("RANAP_Types", __DATE__, __TIME__, NULL, pre_init_module, NULL, 0, UINT_MAX, UINT_MAX,
                          UINT_MAX, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
KIT_VERSION_CHECKER;

void pre_init_module() {
  TTCN_Location current_location("RANAP_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "RANAP_Types");
  RANAP__PDU__Descriptions::module_object.pre_init_module();
  module_object.add_function("enc_RANAP_PDU", (genericfunc_t)&enc__RANAP__PDU, NULL);
  module_object.add_function("dec_RANAP_PDU", (genericfunc_t)&dec__RANAP__PDU, NULL);
}

}  // namespace RANAP__Types
