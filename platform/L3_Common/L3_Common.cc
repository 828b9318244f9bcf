/*
 * Joins a PLMN, a location area code and a routing area code into one routing area identification,
 * and registers that function with the TTCN-3 runtime along with the modules it builds on.
 */
#include "platform/L3_Common/L3_Common.hh"

#include "kit/hand_written_module.hh"
#include "platform/GSM_Types/GSM_Types.hh"

namespace L3__Common {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4c, 0x33, 0x5f, 0x43, 0x6f, 0x6d, 0x6d, 0x6f,
                                                0x6e, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

MobileL3__CommonIE__Types::RoutingAreaIdentificationV f__RAI(const HEXSTRING& mcc, const HEXSTRING& mnc,
                                                            const OCTETSTRING& lac, const OCTETSTRING& rac) {
  TTCN_Location current_location("L3_Common", 0, TTCN_Location::LOCATION_FUNCTION, "f_RAI");
  // Boundness is tested first because taking the length of an unbound octet string is itself a
  // runtime error, which would hide this message.
  if (!lac.is_bound() || lac.lengthof() != 2) TTCN_error("The LAC of f_RAI is not two octets.");
  if (!rac.is_bound() || rac.lengthof() != 1) TTCN_error("The RAC of f_RAI is not one octet.");
  // The digits are not measured here; f_enc_mcc_mnc turns them into the PLMN octets.
  return MobileL3__CommonIE__Types::RoutingAreaIdentificationV(GSM__Types::f__enc__mcc__mnc(mcc, mnc), lac, rac);
}

KIT_MODULE_OBJECT("L3_Common");

void pre_init_module() {
  kit::pre_init(module_object, {&GSM__Types::module_object, &MobileL3__CommonIE__Types::module_object},
                {{"f_RAI", (genericfunc_t)&f__RAI}});
}

void post_init_module() {
  kit::post_init(module_object, {&GSM__Types::module_object, &MobileL3__CommonIE__Types::module_object});
}

}  // namespace L3__Common
