// MobileL3_Types: a whole layer 3 message from the mobile station (MobileL3_Types.types) and
// its encoders. The octets are those of TS 24.008: the skip indicator (bits 8-5) and protocol
// discriminator (bits 4-1), the message type (send sequence number 0), then the message's IEs.
#ifndef PLATFORM_MOBILEL3_MOBILEL3_TYPES_HH
#define PLATFORM_MOBILEL3_MOBILEL3_TYPES_HH

#include "platform/MobileL3/MobileL3_GMM_SM_Types.hh"
#include "platform/MobileL3/MobileL3_MM_Types.hh"
#include "platform/MobileL3/MobileL3_Types_types.hh"

namespace MobileL3__Types {

// A value that a field cannot hold is a dynamic test-case error naming the field.
OCTETSTRING enc__PDU__ML3__MS__NW(const PDU__ML3__MS__NW& pdu);
OCTETSTRING enc__PDU__L3__MS__SGSN(const PDU__L3__MS__SGSN& pdu);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace MobileL3__Types

#endif
