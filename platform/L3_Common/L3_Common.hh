// L3_Common: helpers shared by the layer 3 templates' callers.
#ifndef PLATFORM_L3_COMMON_L3_COMMON_HH
#define PLATFORM_L3_COMMON_L3_COMMON_HH

#include "platform/MobileL3/MobileL3_CommonIE_Types.hh"

namespace L3__Common {

// The routing area of an MCC (three digits), an MNC (two or three), a LAC (two octets) and a RAC
// (one octet), its PLMN in the TS 24.008 octet layout (GSM_Types' f_enc_mcc_mnc). Anything
// else is a dynamic test-case error.
MobileL3__CommonIE__Types::RoutingAreaIdentificationV f__RAI(const HEXSTRING& mcc, const HEXSTRING& mnc,
                                                            const OCTETSTRING& lac, const OCTETSTRING& rac);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace L3__Common

#endif
