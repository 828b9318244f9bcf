// PFCP_Types in two libraries, linked together: the module registers once under its name, with
// the second unit's hooks, and builds its start-up objects.
#include "runtime_fixture.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gtest/gtest.h>

#include <string>

using namespace PFCP__Types;
using fixture::ttcn_error;

namespace {

TEST(PfcpTypesModule, RegistersOnceWithTheSecondUnitsHooks) {
  // Addresses are compared, so another module object registered under the same name would fail
  // too; ASSERT then ends the test before the hooks below run.
  ASSERT_EQ(Module_List::lookup_module("PFCP_Types"), &module_object);
  EXPECT_EQ(Module_List::lookup_module("General_Types"), &General__Types::module_object);
  EXPECT_EQ(ttcn_error([] {
              module_object.pre_init_module();
              module_object.post_init_module();
            }),
            "<no error>");
}

TEST(PfcpTypesModule, StartUpObjects) {
  EXPECT_EQ(bs_0, int2bit(1, 1));
  // Paired by index with values, so both arrays and the literal bound 5 must change together. The
  // values are not simply i + 1: at i = 4, bs_5 must equal int2bit(8, 8), which is '00001000'B.
  const BITSTRING* eight[] = {&bs_1, &bs_2, &bs_3, &bs_4, &bs_5};
  const int values[] = {1, 2, 3, 4, 8};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(*eight[i], int2bit(values[i], 8));
  for (const UNIVERSAL_CHARSTRING* name : {&Cause_elementIdentifier_default_coding, &PDN__Instance_default_coding,
                                           &SDF__Filter__list_0_default_coding, &GBR_default_coding,
                                           &Reporting__Triggers_start___default_coding,
                                           &FQ__CSID_node__address_addr_default_coding,
                                           &FQ__CSID_pdn__id__list_0_default_coding, &FQ__CSID__list_default_coding})
    EXPECT_EQ(*name, "RAW");
  // UNBOUND_ELEM is a static object shared by its whole list type, so a value bound into it would
  // stay visible to every later user.
  EXPECT_FALSE(SDF__Filter__list_info::UNBOUND_ELEM.is_bound());
  EXPECT_FALSE(FQ__CSID__list_info::UNBOUND_ELEM.is_bound());
}

}  // namespace
