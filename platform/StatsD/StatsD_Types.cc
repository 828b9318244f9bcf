/*
 * Builds one template, a StatsD metric key matching exactly the given name and type, and registers
 * that function with the runtime under its TTCN-3 name, which has a single underscore.
 */
#include "StatsD_Types.hh"

#include "kit/hand_written_module.hh"

namespace StatsD__Types {

static const unsigned char module_checksum[] = {0x53, 0x74, 0x61, 0x74, 0x73, 0x44, 0x5f, 0x54,
                                                0x79, 0x70, 0x65, 0x73, 0x00, 0x01, 0x00, 0x00};

StatsDMetricKey_template ts__StatsDMetricKey(const CHARSTRING& name, const CHARSTRING& mtype) {
  return StatsDMetricKey_template(StatsDMetricKey(name, mtype));
}

KIT_MODULE_OBJECT("StatsD_Types");

// The empty list means no imported modules, so post_init_module has nothing to pass on.
void pre_init_module() { kit::pre_init(module_object, {}, {{"ts_StatsDMetricKey", (genericfunc_t)&ts__StatsDMetricKey}}); }

void post_init_module() {}

}  // namespace StatsD__Types
