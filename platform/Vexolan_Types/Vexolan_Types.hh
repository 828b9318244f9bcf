// Vexolan_Types: general helpers of the suite: random numbers and octets, pauses, the IMSI and
// TMSI of a test subscriber and the conversions of booleans.
#ifndef PLATFORM_VEXOLAN_TYPES_VEXOLAN_TYPES_HH
#define PLATFORM_VEXOLAN_TYPES_VEXOLAN_TYPES_HH

#include <TTCN3.hh>

namespace Vexolan__Types {

// A random integer from 0 to `max` - 1. A bound below 1 or above 2^63 is a dynamic test-case
// error (there is no such number to give).
INTEGER f__rnd__int(const INTEGER& max);

// `len` random octets; a negative length is a dynamic test-case error.
OCTETSTRING f__rnd__octstring(const INTEGER& len);

// '1'B for true, '0'B for false.
BITSTRING bool2bit(const BOOLEAN& b);

// "true" or "false".
CHARSTRING f__bool2str(const BOOLEAN& b);

// Pauses the component for `seconds` on a timer: meanwhile the component takes a stop or kill
// and its activated defaults are tried. A negative or non-finite duration is a dynamic test-case
// error.
void f__sleep(const FLOAT& seconds);

// The 15 IMSI digits of test subscriber `suffix`: the test network's MCC 001 and MNC 01, then
// the suffix in ten decimal digits. A suffix below 0 or of more than ten digits is a dynamic
// test-case error.
HEXSTRING f__gen__imsi(const INTEGER& suffix);

// The IMSI digits in the octet form of the RANAP/HNBAP IMSI (TBCD, TS 24.008): two digits to an
// octet, the first in the lower half; an odd count fills the upper half of the last octet with
// 'F'H.
OCTETSTRING imsi__hex2oct(const HEXSTRING& imsi);

// A TMSI of four octets: `base_tmsi` + `suffix`, and when `nri_v` is not negative its NRI in the
// `nri_bitlen` (1..10) bits from bit 23 down (TS 23.236). A value that does not fit its field is
// a dynamic test-case error.
OCTETSTRING f__gen__tmsi(const INTEGER& suffix, const INTEGER& nri_v, const INTEGER& nri_bitlen,
                         const INTEGER& base_tmsi);
// The defaults of f_gen_tmsi's last three parameters: no NRI (-1), ten NRI bits, base 0.
extern const INTEGER& f__gen__tmsi_nri__v_defval;
extern const INTEGER& f__gen__tmsi_nri__bitlen_defval;
extern const INTEGER& f__gen__tmsi_base__tmsi_defval;

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace Vexolan__Types

#endif
