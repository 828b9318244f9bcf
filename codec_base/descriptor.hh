// The kit's type descriptor: the runtime's descriptor plus the PER part the runtime lacks.
#ifndef CODEC_BASE_DESCRIPTOR_HH
#define CODEC_BASE_DESCRIPTOR_HH

#include <TTCN3.hh>

// PER part of a descriptor; defined by the PER layer (per/).
struct TTCN_PERdescriptor_t;

namespace kit {

// Every descriptor of our modules is one of these, so the PER part is reached through it.
// The runtime's own descriptors (INTEGER_descr_ ...) never reach the kit's coders.
struct Descriptor : TTCN_Typedescriptor_t {
  const TTCN_PERdescriptor_t* per;
};

// The element descriptor of a list descriptor; lists of our modules always point at one of ours.
inline const Descriptor& element_of(const TTCN_Typedescriptor_t& td) {
  return *static_cast<const Descriptor*>(td.oftype_descr);
}

inline const Descriptor& as_kit(const TTCN_Typedescriptor_t& td) { return static_cast<const Descriptor&>(td); }

}  // namespace kit

#endif
