// TCCConversion_Functions declares f_strstr, its default and its module object.
#include "platform/TCCConversion_Functions/TCCConversion_Functions.hh"

#include "module_reach.hh"

ModuleReach reach_tccconversion_functions() {
  return {"TCCConversion_Functions", &TCCConversion__Functions::module_object, nullptr, nullptr,
          &TCCConversion__Functions::f__strstr_offset_defval, nullptr};
}
