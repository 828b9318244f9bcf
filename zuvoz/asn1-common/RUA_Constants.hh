// Module RUA-Constants: RUA procedure codes, protocol IE ids and the list limit.
#ifndef ZUVOZ_RUA_CONSTANTS_HH
#define ZUVOZ_RUA_CONSTANTS_HH

#include "RUA_CommonDataTypes.hh"

// Rows have the same form as in HNBAP_CONSTANTS, but the numbers belong to RUA alone:
// id-Context-ID is 3 here and 4 in HNBAP, so an id must come from the namespace of the protocol in
// use. IE id 8 is skipped, which is why each row states its value.
#define RUA_CONSTANTS(P, I, L)                                    \
  P(id__Connect, "id-Connect", 1)                                 \
  P(id__DirectTransfer, "id-DirectTransfer", 2)                   \
  P(id__Disconnect, "id-Disconnect", 3)                           \
  P(id__ConnectionlessTransfer, "id-ConnectionlessTransfer", 4)   \
  P(id__ErrorIndication, "id-ErrorIndication", 5)                 \
  P(id__privateMessage, "id-privateMessage", 6)                   \
  L(maxNrOfErrors, "maxNrOfErrors", 256)                          \
  I(id__Cause, "id-Cause", 1)                                     \
  I(id__CriticalityDiagnostics, "id-CriticalityDiagnostics", 2)   \
  I(id__Context__ID, "id-Context-ID", 3)                          \
  I(id__RANAP__Message, "id-RANAP-Message", 4)                    \
  I(id__IntraDomainNasNodeSelector, "id-IntraDomainNasNodeSelector", 5) \
  I(id__Establishment__Cause, "id-Establishment-Cause", 6)        \
  I(id__CN__DomainIndicator, "id-CN-DomainIndicator", 7)          \
  I(id__CSGMembershipStatus, "id-CSGMembershipStatus", 9)

// Namespace for the declarations below; it must match the CONST_NS that RUA_Constants.cc sets for
// the definitions.
#define CONST_NS RUA__Constants
#define CONST_LIST RUA_CONSTANTS
#include "constants_list.hh"
#undef CONST_NS
#undef CONST_LIST

#endif
