// The frame every module unit shares: version check, descriptor parts, value constants and the
// location a module reports while it pre-initialises.
#ifndef KIT_MODULE_FRAME_HH
#define KIT_MODULE_FRAME_HH

#include "codec_base/descriptor.hh"

#include <TTCN3.hh>

// The runtime names the fields of its version object after the version it was built as.
#define KIT_VERSION_FIELD_(f, x) requires_##f##_##x
#define KIT_VERSION_FIELD(f, x) KIT_VERSION_FIELD_(f, x)

// The check that the module runs on the runtime it was built against (one per module unit).
#define KIT_VERSION_CHECKER                                                                      \
  static const RuntimeVersionChecker ver_checker(                                                \
      current_runtime_version.KIT_VERSION_FIELD(major_version, TTCN3_MAJOR),                     \
      current_runtime_version.KIT_VERSION_FIELD(minor_version, TTCN3_MINOR),                     \
      current_runtime_version.KIT_VERSION_FIELD(patch_level, TTCN3_PATCHLEVEL),                  \
      current_runtime_version.KIT_VERSION_FIELD(runtime, 1))

// A JSON part with every option unset (every ASN.1 type of ours has such a part).
#define KIT_JSON_PLAIN \
  { FALSE, NULL, FALSE, {JD_UNSET, NULL, NULL}, FALSE, FALSE, FALSE, 0, NULL, FALSE, ESCAPE_AS_SHORT }

// An OER part: fixed octet count (-1 for none) and signedness; no extensions, no reordering.
#define KIT_OER(bytes, is_signed) \
  { bytes, is_signed, -1, FALSE, 0, 0, NULL, 0, NULL }

// The OER part of a string of fixed size (octets of an OCTET STRING, bits of a BIT STRING): no
// length determinant goes before it.
#define KIT_OER_LENGTH(length) \
  { -1, FALSE, length, FALSE, 0, 0, NULL, 0, NULL }

namespace kit {

// For the duration of a pre-initialisation, errors are reported at the module.
inline TTCN_Location module_location(const char* source_name, const char* module_name) {
  return TTCN_Location(source_name, 0, TTCN_Location::LOCATION_UNKNOWN, module_name);
}

}  // namespace kit

#endif
