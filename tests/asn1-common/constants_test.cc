// The constants and container modules: values after pre-initialisation, the pre-initialisation
// chain and the module registration.
#include "runtime_fixture.hh"
#include "zuvoz/asn1-common/HNBAP_Constants.hh"
#include "zuvoz/asn1-common/HNBAP_Containers.hh"
#include "zuvoz/asn1-common/RUA_Constants.hh"
#include "zuvoz/asn1-common/RUA_Containers.hh"

#include <gtest/gtest.h>

namespace {

// The first check needs a process in which nothing has pre-initialised HNBAP_Constants yet, as the
// constants are global and stay bound.
TEST(Constants, UnboundUntilPreInitThenTheStandardsValues) {
  EXPECT_FALSE(HNBAP__Constants::id__HNBRegister.is_bound());
  HNBAP__Constants::module_object.pre_init_module();
  RUA__Constants::module_object.pre_init_module();
  // The table refers to the constants themselves. id__Context__ID is 4 in HNBAP and 3 in RUA, so a
  // mix-up of the two modules would show.
  struct Case {
    const INTEGER& constant;
    int value;
  } cases[] = {
      {HNBAP__Constants::id__HNBRegister, 1},       {HNBAP__Constants::id__TNLUpdate, 9},
      {HNBAP__Constants::id__RelocationComplete, 11}, {HNBAP__Constants::maxNrOfErrors, 256},
      {HNBAP__Constants::maxnoofNeighbours, 32},    {HNBAP__Constants::maxnoofIurhAddresses, 3},
      {HNBAP__Constants::id__Context__ID, 4},       {HNBAP__Constants::id__CSGMembershipStatus, 21},
      {HNBAP__Constants::id__HNB__Cell__Identifier, 31}, {RUA__Constants::id__Context__ID, 3},
      {RUA__Constants::id__CSGMembershipStatus, 9}, {RUA__Constants::id__privateMessage, 6},
      {RUA__Constants::maxNrOfErrors, 256},
  };
  for (const Case& c : cases) EXPECT_EQ(c.constant, c.value);
}

// Calls only the containers module; the constant belongs to RUA_CommonDataTypes, whose own
// pre-initialisation is not called in this test.
TEST(Constants, PreInitReachesTheCommonDataTypes) {
  RUA__Containers::module_object.pre_init_module();
  EXPECT_EQ(RUA__CommonDataTypes::maxPrivateIEs, 65535);
}

// The lookup uses the hyphenated ASN.1 names, not the C++ spelling with underscores. No
// pre-initialisation is called here, since registration happens at load.
TEST(Constants, ModulesRegisterUnderTheirAsn1Names) {
  for (const char* name : {"HNBAP-CommonDataTypes", "RUA-CommonDataTypes", "HNBAP-Constants", "RUA-Constants",
                           "HNBAP-Containers", "RUA-Containers"})
    EXPECT_NE(Module_List::lookup_module(name), nullptr) << name;
  EXPECT_STREQ(HNBAP__Containers::HNBAP__PROTOCOL__EXTENSION_id_descr_.name,
               "@HNBAP-Containers.HNBAP-PROTOCOL-EXTENSION.&id");
}

}  // namespace
