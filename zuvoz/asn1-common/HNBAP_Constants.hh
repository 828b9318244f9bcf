// Module HNBAP-Constants: HNBAP procedure codes, protocol IE ids and list limits.
#ifndef ZUVOZ_HNBAP_CONSTANTS_HH
#define ZUVOZ_HNBAP_CONSTANTS_HH

#include "HNBAP_CommonDataTypes.hh"

// Each row becomes one call of the macro passed for its kind, so one list can serve several
// expansions: with CONST_DECLARE, the id-Cause row yields "extern const INTEGER& id__Cause;". A
// hyphen in the ASN.1 name becomes a double underscore in the code identifier. Numbers are unique
// only within a kind, as procedure code 1 and IE id 1 both exist. They cannot be derived from a
// row's position either, because procedure code 8 and IE id 24 are skipped. Each row but the last
// must end in a backslash, or the macro stops there.
#define HNBAP_CONSTANTS(P, I, L)                                          \
  P(id__HNBRegister, "id-HNBRegister", 1)                                 \
  P(id__HNBDe__Register, "id-HNBDe-Register", 2)                          \
  P(id__UERegister, "id-UERegister", 3)                                   \
  P(id__UEDe__Register, "id-UEDe-Register", 4)                            \
  P(id__ErrorIndication, "id-ErrorIndication", 5)                         \
  P(id__privateMessage, "id-privateMessage", 6)                           \
  P(id__CSGMembershipUpdate, "id-CSGMembershipUpdate", 7)                 \
  P(id__TNLUpdate, "id-TNLUpdate", 9)                                     \
  P(id__HNBConfigTransfer, "id-HNBConfigTransfer", 10)                    \
  P(id__RelocationComplete, "id-RelocationComplete", 11)                  \
  L(maxNrOfErrors, "maxNrOfErrors", 256)                                  \
  L(maxnoofRABs, "maxnoofRABs", 256)                                      \
  L(maxnoofNeighbours, "maxnoofNeighbours", 32)                           \
  L(maxnoofIurhAddresses, "maxnoofIurhAddresses", 3)                      \
  I(id__Cause, "id-Cause", 1)                                             \
  I(id__CriticalityDiagnostics, "id-CriticalityDiagnostics", 2)           \
  I(id__HNB__Identity, "id-HNB-Identity", 3)                              \
  I(id__Context__ID, "id-Context-ID", 4)                                  \
  I(id__UE__Identity, "id-UE-Identity", 5)                                \
  I(id__LAC, "id-LAC", 6)                                                 \
  I(id__RAC, "id-RAC", 7)                                                 \
  I(id__HNB__Location__Information, "id-HNB-Location-Information", 8)     \
  I(id__PLMNidentity, "id-PLMNidentity", 9)                               \
  I(id__SAC, "id-SAC", 10)                                                \
  I(id__CellIdentity, "id-CellIdentity", 11)                              \
  I(id__Registration__Cause, "id-Registration-Cause", 12)                 \
  I(id__UE__Capabilities, "id-UE-Capabilities", 13)                       \
  I(id__RNC__ID, "id-RNC-ID", 14)                                         \
  I(id__CSG__ID, "id-CSG-ID", 15)                                         \
  I(id__BackoffTimer, "id-BackoffTimer", 16)                              \
  I(id__HNB__Internet__Information, "id-HNB-Internet-Information", 17)    \
  I(id__HNB__Cell__Access__Mode, "id-HNB-Cell-Access-Mode", 18)           \
  I(id__MuxPortNumber, "id-MuxPortNumber", 19)                            \
  I(id__Service__Area__For__Broadcast, "id-Service-Area-For-Broadcast", 20) \
  I(id__CSGMembershipStatus, "id-CSGMembershipStatus", 21)                \
  I(id__RABList, "id-RABList", 22)                                        \
  I(id__HNBConfigInfo, "id-HNBConfigInfo", 23)                            \
  I(id__AccessResult, "id-AccessResult", 25)                              \
  I(id__Update__cause, "id-Update-cause", 26)                             \
  I(id__NeighbourInfoList, "id-NeighbourInfoList", 27)                    \
  I(id__NeighbourInfoRequestList, "id-NeighbourInfoRequestList", 28)      \
  I(id__Iurh__Signalling__TNL__Address, "id-Iurh-Signalling-TNL-Address", 29) \
  I(id__PSC, "id-PSC", 30)                                                \
  I(id__HNB__Cell__Identifier, "id-HNB-Cell-Identifier", 31)

// Both macros are undefined again after the include, so that one source file can include this
// header and the RUA one, which sets the same two names to other values.
#define CONST_NS HNBAP__Constants
// Only the list's name is given here; the arguments follow where constants_list.hh writes
// CONST_LIST(...), which then expands as HNBAP_CONSTANTS(...). The list macro itself stays
// defined, since HNBAP_Constants.cc names it again.
#define CONST_LIST HNBAP_CONSTANTS
#include "constants_list.hh"
#undef CONST_NS
#undef CONST_LIST

#endif
