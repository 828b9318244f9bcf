// PFCP_Types, second unit: coder entry points and the module's pre- and post-initialisation,
// which the first unit's module object hands to the runtime.
#include "PFCP_Types_part_1.hh"

namespace PFCP__Types {

// Does no work on this module's own objects; it passes the call on to General_Types, whose
// descriptors the IE headers here use.
void pre_init_module() {
  // The object must be a named local: it marks the current position for the runtime's error
  // messages until the function returns.
  TTCN_Location current_location("PFCP_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "PFCP_Types");
  // The qualifier matters. Plain module_object would name this module's own object, and
  // General_Types would be left out.
  General__Types::module_object.pre_init_module();
}

// The counterpart for the later phase, with the same forwarding.
void post_init_module() {
  TTCN_Location current_location("PFCP_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "PFCP_Types");
  General__Types::module_object.post_init_module();
}

// The codings given here must agree with the codings member of the type's info struct, and the
// descriptor with its descr.
KIT_DEFINE_CODERS(Cause, Cause, Cause_descr_, kit::RAW_CODINGS, Cause_descr_.name)
KIT_DEFINE_CODERS(Source__Interface, Source__Interface, Source__Interface_descr_, kit::RAW_CODINGS,
                  Source__Interface_descr_.name)
KIT_DEFINE_CODERS(F__TEID, F__TEID, F__TEID_descr_, kit::RAW_CODINGS, F__TEID_descr_.name)
KIT_DEFINE_CODERS(Network__Instance, Network__Instance, Network__Instance_descr_, kit::RAW_CODINGS,
                  Network__Instance_descr_.name)
KIT_DEFINE_CODERS(SDF__Filter, SDF__Filter, SDF__Filter_descr_, kit::RAW_CODINGS, SDF__Filter_descr_.name)
KIT_DEFINE_CODERS(SDF__Filter__list, SDF__Filter__list, SDF__Filter__list_descr_, kit::RAW_CODINGS,
                  SDF__Filter__list_descr_.name)
KIT_DEFINE_CODERS(Application__ID, Application__ID, Application__ID_descr_, kit::RAW_CODINGS,
                  Application__ID_descr_.name)
KIT_DEFINE_CODERS(Gate__Status, Gate__Status, Gate__Status_descr_, kit::RAW_CODINGS, Gate__Status_descr_.name)
KIT_DEFINE_CODERS(MBR, MBR, MBR_descr_, kit::RAW_CODINGS, MBR_descr_.name)
KIT_DEFINE_CODERS(GBR, GBR, GBR_descr_, kit::RAW_CODINGS, GBR_descr_.name)

}  // namespace PFCP__Types
