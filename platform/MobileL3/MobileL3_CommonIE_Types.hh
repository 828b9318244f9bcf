// MobileL3_CommonIE_Types: the information elements of TS 24.008 shared by the CS and the PS
// messages (MobileL3_CommonIE_Types.types), and their writers, which the message modules'
// writers call at each IE's place.
#ifndef PLATFORM_MOBILEL3_MOBILEL3_COMMONIE_TYPES_HH
#define PLATFORM_MOBILEL3_MOBILEL3_COMMONIE_TYPES_HH

#include "kit/l3_writer.hh"
#include "platform/MobileL3/MobileL3_CommonIE_Types_types.hh"

namespace MobileL3__CommonIE__Types {

// The types of identity of 10.5.1.4.
enum { IDENTITY_IMSI = 1, IDENTITY_IMEI = 2, IDENTITY_IMEISV = 3, IDENTITY_TMSI = 4 };

// The value part of a Mobile Identity: type of identity from the alternative, odd/even from the
// digit count, digits in BCD with 'F'H filling the last octet's upper half when their count is
// even. An IMSI has 1 to 15 digits, an IMEI 15 (14 and the check digit), an IMEISV 16, each a
// digit 0 to 9; a TMSI four octets.
void put_mobile_identity_v(kit::l3::Writer& w, const MobileIdentityV& v, const char* field);
void put_mobile_identity_lv(kit::l3::Writer& w, const MobileIdentityLV& v, const char* field);
void put_mobile_identity_tlv(kit::l3::Writer& w, int iei, const MobileIdentityTLV& v, const char* field);

void put_lai(kit::l3::Writer& w, const LocationAreaIdentification__V& v);
void put_rai(kit::l3::Writer& w, const RoutingAreaIdentificationV& v);
void put_rai_tlv(kit::l3::Writer& w, int iei, const RoutingAreaIdentificationTLV& v);

// Classmark 2 of three octets; classmark 3 of 1 to 32.
void put_classmark2_lv(kit::l3::Writer& w, const MobileStationClassmark2__LV& v);
void put_classmark2_tlv(kit::l3::Writer& w, int iei, const MobileStationClassmark2__TLV& v);
void put_classmark3_tlv(kit::l3::Writer& w, int iei, const MobileStationClassmark3__TLV& v);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace MobileL3__CommonIE__Types

#endif
