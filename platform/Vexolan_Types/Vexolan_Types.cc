#include "Vexolan_Types.hh"

#include "kit/alt.hh"
#include "kit/hand_written_module.hh"

#include <cerrno>
#include <climits>
#include <cmath>
#include <ctime>
#include <random>
#include <vector>

namespace Vexolan__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x56, 0x65, 0x78, 0x6f, 0x6c, 0x61, 0x6e, 0x5f,
                                                0x54, 0x79, 0x70, 0x65, 0x73, 0x00, 0x01, 0x00};

namespace {

// One generator per process (each test component is a process of its own), seeded from the
// system so that two components, or two runs, draw different numbers.
std::mt19937_64& generator() {
  static std::mt19937_64 engine(std::random_device{}());
  return engine;
}

INTEGER from_long_long(long long value) {
  INTEGER result;
  result.set_long_long_val(value);
  return result;
}

// The value as a number of `what`, which must lie in [low, high].
long long checked(const INTEGER& value, long long low, long long high, const char* what) {
  if (!value.is_bound()) TTCN_error("The %s is an unbound integer value.", what);
  if (value < from_long_long(low) || value > from_long_long(high)) {
    TTCN_Logger::begin_event_log2str();
    value.log();
    TTCN_error("The %s %s is outside the range %lld..%lld.", what,
               (const char*)TTCN_Logger::end_event_log2str(), low, high);
  }
  return value.get_long_long_val();
}

const INTEGER gen_tmsi_nri_v_defval(-1);
const INTEGER gen_tmsi_nri_bitlen_defval(10);
const INTEGER gen_tmsi_base_tmsi_defval(0);

}  // namespace

const INTEGER& f__gen__tmsi_nri__v_defval = gen_tmsi_nri_v_defval;
const INTEGER& f__gen__tmsi_nri__bitlen_defval = gen_tmsi_nri_bitlen_defval;
const INTEGER& f__gen__tmsi_base__tmsi_defval = gen_tmsi_base_tmsi_defval;

INTEGER f__rnd__int(const INTEGER& max) {
  TTCN_Location current_location("Vexolan_Types", 0, TTCN_Location::LOCATION_FUNCTION, "f_rnd_int");
  const long long bound = checked(max, 1, LLONG_MAX, "bound of f_rnd_int");
  std::uniform_int_distribution<long long> draw(0, bound - 1);
  return from_long_long(draw(generator()));
}

OCTETSTRING f__rnd__octstring(const INTEGER& len) {
  TTCN_Location current_location("Vexolan_Types", 0, TTCN_Location::LOCATION_FUNCTION, "f_rnd_octstring");
  const int n = (int)checked(len, 0, INT_MAX, "length of f_rnd_octstring");
  std::vector<unsigned char> out(n);
  std::uniform_int_distribution<int> octet(0, 255);
  for (unsigned char& o : out) o = (unsigned char)octet(generator());
  return OCTETSTRING(n, out.data());
}

BITSTRING bool2bit(const BOOLEAN& b) {
  return int2bit((bool)b ? 1 : 0, 1);
}

CHARSTRING f__bool2str(const BOOLEAN& b) {
  return CHARSTRING((bool)b ? "true" : "false");
}

void f__sleep(const FLOAT& seconds) {
  TTCN_Location current_location("Vexolan_Types", 0, TTCN_Location::LOCATION_FUNCTION, "f_sleep");
  if (!seconds.is_bound()) TTCN_error("The duration of f_sleep is an unbound float value.");
  const double s = (double)seconds;
  if (!std::isfinite(s) || s < 0) TTCN_error("The duration of f_sleep is %g s, not a finite number of at least 0.", s);
  // A timer the runtime waits for, not a sleep of the process: while it waits, the component
  // takes what the main controller tells it (a stop or kill ends it at once, where a sleeping
  // process would go on to write to components already gone) and its activated defaults are
  // tried, as at every TTCN-3 wait. The pause lasts its duration all the same.
  TIMER pause("T_sleep", s);
  pause.start();
  while (pause.running()) kit::await("timeout", [&] { return pause.timeout(); });
}

HEXSTRING f__gen__imsi(const INTEGER& suffix) {
  TTCN_Location current_location("Vexolan_Types", 0, TTCN_Location::LOCATION_FUNCTION, "f_gen_imsi");
  const long long n = checked(suffix, 0, 9999999999LL, "suffix of f_gen_imsi");
  char digits[16];
  snprintf(digits, sizeof digits, "00101%010lld", n);
  return str2hex(CHARSTRING(digits));
}

OCTETSTRING imsi__hex2oct(const HEXSTRING& imsi) {
  TTCN_Location current_location("Vexolan_Types", 0, TTCN_Location::LOCATION_FUNCTION, "imsi_hex2oct");
  const int digits = imsi.lengthof();
  std::vector<unsigned char> out((digits + 1) / 2);
  for (int i = 0; i < digits; i += 2) {
    const unsigned char low = imsi[i].get_nibble();
    const unsigned char high = i + 1 < digits ? imsi[i + 1].get_nibble() : 0x0f;
    out[i / 2] = (unsigned char)(high << 4 | low);
  }
  return OCTETSTRING((int)out.size(), out.data());
}

OCTETSTRING f__gen__tmsi(const INTEGER& suffix, const INTEGER& nri_v, const INTEGER& nri_bitlen,
                         const INTEGER& base_tmsi) {
  TTCN_Location current_location("Vexolan_Types", 0, TTCN_Location::LOCATION_FUNCTION, "f_gen_tmsi");
  const long long base = checked(base_tmsi, 0, 0xffffffffLL, "base TMSI of f_gen_tmsi");
  const long long n = checked(suffix, 0, 0xffffffffLL - base, "suffix of f_gen_tmsi");
  unsigned long long tmsi = (unsigned long long)(base + n);
  const long long nri = checked(nri_v, -1, 1023, "NRI of f_gen_tmsi");
  if (nri >= 0) {
    const int bits = (int)checked(nri_bitlen, 1, 10, "NRI bit length of f_gen_tmsi");
    if (nri >= 1LL << bits) TTCN_error("The NRI %lld of f_gen_tmsi does not fit in %d bits.", nri, bits);
    const int shift = 24 - bits;  // the NRI's lowest bit; its highest is bit 23
    const unsigned long long field = ((1ULL << bits) - 1) << shift;
    tmsi = (tmsi & ~field) | ((unsigned long long)nri << shift);
  }
  return int2oct(from_long_long((long long)tmsi), 4);
}

KIT_MODULE_OBJECT("Vexolan_Types");

void pre_init_module() {
  kit::pre_init(module_object, {},
                {{"f_rnd_int", (genericfunc_t)&f__rnd__int},
                 {"f_rnd_octstring", (genericfunc_t)&f__rnd__octstring},
                 {"bool2bit", (genericfunc_t)&bool2bit},
                 {"f_bool2str", (genericfunc_t)&f__bool2str},
                 {"f_sleep", (genericfunc_t)&f__sleep},
                 {"f_gen_imsi", (genericfunc_t)&f__gen__imsi},
                 {"imsi_hex2oct", (genericfunc_t)&imsi__hex2oct},
                 {"f_gen_tmsi", (genericfunc_t)&f__gen__tmsi}});
}

void post_init_module() {}

}  // namespace Vexolan__Types
