/*
 * Converts between three packed PLMN octets and separate MCC and MNC digit strings, and registers
 * both conversions by name with the runtime. Decoding splits the octets into nibbles, checks them
 * and packs them again as hexstrings; encoding checks the hexstrings and puts their nibbles back
 * in PLMN order. Neither direction keeps state. TTCN_error does not return, so the code after a
 * check relies on that check having passed.
 */
#include "platform/GSM_Types/GSM_Types.hh"

#include "kit/hand_written_module.hh"

namespace GSM__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x47, 0x53, 0x4d, 0x5f, 0x54, 0x79, 0x70, 0x65,
                                                0x73, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

namespace {

constexpr unsigned char FILLER = 0x0f;

// The bound check comes first because the length and the digits of an unbound value cannot be
// read. The range is inclusive at both ends: 2 to 3 accepts an MNC of either length.
void check_digits(const HEXSTRING& digits, int low, int high, const char* what, const char* function) {
  if (!digits.is_bound()) TTCN_error("The %s of %s is an unbound hexstring value.", what, function);
  const int n = digits.lengthof();
  if (n < low || n > high) TTCN_error("The %s of %s has %d digits, not %d to %d.", what, function, n, low, high);
  for (int i = 0; i < n; ++i)
    if (digits[i].get_nibble() > 9) TTCN_error("The %s of %s has a digit above 9.", what, function);
}

}  // namespace

// For example, 62 F2 10 gives MCC 262 and MNC 01: the F in the upper half of the second octet
// marks the MNC as having two digits.
void f__dec__mcc__mnc(const OCTETSTRING& plmn, HEXSTRING& mcc, HEXSTRING& mnc) {
  TTCN_Location current_location("GSM_Types", 0, TTCN_Location::LOCATION_FUNCTION, "f_dec_mcc_mnc");
  if (!plmn.is_bound()) TTCN_error("The PLMN of f_dec_mcc_mnc is an unbound octetstring value.");
  if (plmn.lengthof() != 3) TTCN_error("The PLMN of f_dec_mcc_mnc has %d octets, not 3.", plmn.lengthof());
  const unsigned char* o = (const unsigned char*)plmn;
  const unsigned char mcc_digits[3] = {(unsigned char)(o[0] & 0x0f), (unsigned char)(o[0] >> 4),
                                       (unsigned char)(o[1] & 0x0f)};
  const unsigned char mnc3 = o[1] >> 4;
  const unsigned char mnc_digits[3] = {(unsigned char)(o[2] & 0x0f), (unsigned char)(o[2] >> 4), mnc3};
  // F alone shortens the MNC; A to E in that place count as a third digit and fail the check
  // below.
  const int mnc_count = mnc3 == FILLER ? 2 : 3;
  for (unsigned char d : mcc_digits)
    if (d > 9) TTCN_error("The PLMN of f_dec_mcc_mnc has an MCC digit above 9.");
  for (int i = 0; i < mnc_count; ++i)
    if (mnc_digits[i] > 9) TTCN_error("The PLMN of f_dec_mcc_mnc has an MNC digit above 9.");
  // HEXSTRING keeps two digits to an octet, the first in the lower half.
  unsigned char packed[2];
  packed[0] = (unsigned char)(mcc_digits[0] | mcc_digits[1] << 4);
  packed[1] = mcc_digits[2];
  mcc = HEXSTRING(3, packed);
  packed[0] = (unsigned char)(mnc_digits[0] | mnc_digits[1] << 4);
  // With two digits the string ends within the first octet, so the zero here is not part of the
  // value.
  packed[1] = mnc_count == 3 ? mnc_digits[2] : 0;
  mnc = HEXSTRING(mnc_count, packed);
}

OCTETSTRING f__enc__mcc__mnc(const HEXSTRING& mcc, const HEXSTRING& mnc) {
  TTCN_Location current_location("GSM_Types", 0, TTCN_Location::LOCATION_FUNCTION, "f_enc_mcc_mnc");
  check_digits(mcc, 3, 3, "MCC", "f_enc_mcc_mnc");
  check_digits(mnc, 2, 3, "MNC", "f_enc_mcc_mnc");
  // MCC 310 with MNC 410 gives 13 00 14; with MNC 41 the middle octet becomes F0. The checks above
  // guarantee that the digits indexed here exist.
  const unsigned char mnc3 = mnc.lengthof() == 3 ? mnc[2].get_nibble() : FILLER;
  const unsigned char out[3] = {(unsigned char)(mcc[1].get_nibble() << 4 | mcc[0].get_nibble()),
                                (unsigned char)(mnc3 << 4 | mcc[2].get_nibble()),
                                (unsigned char)(mnc[1].get_nibble() << 4 | mnc[0].get_nibble())};
  return OCTETSTRING(3, out);
}

KIT_MODULE_OBJECT("GSM_Types");

void pre_init_module() {
  kit::pre_init(module_object, {},
                {{"f_dec_mcc_mnc", (genericfunc_t)&f__dec__mcc__mnc},
                 {"f_enc_mcc_mnc", (genericfunc_t)&f__enc__mcc__mnc}});
}

void post_init_module() {}

}  // namespace GSM__Types
