// GSM_Types: the location area of a cell, and the PLMN identity's three octets in the layout of
// TS 24.008 (10.5.1.3): MCC digit 2 | MCC digit 1, MNC digit 3 | MCC digit 3, MNC digit 2 | MNC
// digit 1, each octet's first-named digit in its upper half; a two-digit MNC has 'F'H as its
// third digit.
#ifndef PLATFORM_GSM_TYPES_GSM_TYPES_HH
#define PLATFORM_GSM_TYPES_GSM_TYPES_HH

#include "platform/GSM_Types/GSM_Types_types.hh"

namespace GSM__Types {

// The MCC (three digits) and MNC (two or three digits, the filler F dropped) of three PLMN
// octets. Octets other than three, or a digit above 9 where a digit must be, are a dynamic
// test-case error.
void f__dec__mcc__mnc(const OCTETSTRING& plmn, HEXSTRING& mcc, HEXSTRING& mnc);

// The three PLMN octets of an MCC of three digits and an MNC of two or three digits; anything
// else is a dynamic test-case error.
OCTETSTRING f__enc__mcc__mnc(const HEXSTRING& mcc, const HEXSTRING& mnc);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace GSM__Types

#endif
