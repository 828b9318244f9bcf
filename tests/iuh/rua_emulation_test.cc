// RUA_Emulation on the single-mode runtime: its function references (identity, invocation,
// transfer by name), its record of callbacks, the connection table and the context-id draw,
// decoded-content matching of RANAP inside RUA, and altsteps activated as defaults.
#include "zuvoz/iuh/RUA_Emulation.hh"
#include "kit/alt.hh"
#include "kit/decoded_match.hh"
#include "kit/default_altstep.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/RANAP/RANAP_Types.hh"
#include "iuh_wire.hh"
#include "counted_timeouts.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

#include <set>

using namespace RUA__Emulation;
using fixture::logged;
using fixture::ttcn_error;

namespace {

COMPONENT created_handler;
COMPONENT create_cb(const BITSTRING&, const RUA__IEs::CN__DomainIndicator&, const CHARSTRING&) {
  return created_handler;
}
COMPONENT other_create_cb(const BITSTRING&, const RUA__IEs::CN__DomainIndicator&, const CHARSTRING&) {
  return COMPONENT(NULL_COMPREF);
}

class RuaEmulation : public testing::Test {
protected:
  static void SetUpTestSuite() {
    RUA__Emulation::module_object.pre_init_module();
    RUA__Emulation::module_object.post_init_module();
  }
};

// The verdict of `body` run as a test case: the emulation ends a test it cannot go on with by a
// fail verdict and stopping the test case.
verdicttype verdict_of(const std::function<void()>& body) {
  TTCN_Runtime::begin_testcase("RUA_Emulation", "tc_table", "RUA_Emulation", "RUA_Emulation_CT", "RUA_Emulation",
                               "RUA_Emulation_CT", FALSE, 0.0);
  try {
    body();
  } catch (const TC_End&) {
  } catch (const TC_Error&) {
  }
  return TTCN_Runtime::end_testcase();
}

// The table logs its handlers by name, which the single-mode runtime knows only when told.
class RuaConnectionTable : public RuaEmulation {
protected:
  static void SetUpTestSuite() {
    RuaEmulation::SetUpTestSuite();
    for (int c : {3, 4, 5, 6, 7, 20, 99}) COMPONENT::register_component_name(c, ("h" + std::to_string(c)).c_str());
    for (int c = 10; c < 10 + CONNECTION_TABLE_SIZE; ++c)
      COMPONENT::register_component_name(c, ("h" + std::to_string(c)).c_str());
  }
};

TEST_F(RuaEmulation, FunctionReferencesAreUnboundNullOrAFunction) {
  RanapCreateCallback unbound;
  EXPECT_FALSE(unbound.is_bound());
  EXPECT_FALSE(unbound.is_value());
  const BITSTRING id = int2bit(42, 24);
  const RUA__IEs::CN__DomainIndicator cs(RUA__IEs::CN__DomainIndicator::cs__domain);
  const CHARSTRING name("hnb0");
  EXPECT_EQ(ttcn_error([&] { unbound.invoke(id, cs, name); }), "Call of unbound function.");
  const RanapCreateCallback null = RanapCreateCallback::null();
  EXPECT_TRUE(null.is_value());
  EXPECT_EQ(ttcn_error([&] { null.invoke(id, cs, name); }), "null reference cannot be invoked.");
  EXPECT_TRUE(null == RanapCreateCallback::null());
  EXPECT_FALSE(null == &create_cb);

  created_handler = COMPONENT(7);
  const RanapCreateCallback f(&create_cb);
  EXPECT_EQ((component)f.invoke(id, cs, name), 7);
  EXPECT_TRUE(f == RanapCreateCallback(&create_cb));
  EXPECT_TRUE(&create_cb == f);
  EXPECT_TRUE(f != &other_create_cb);

  const struct {
    std::function<void()> misuse;
    const char* error;
  } errors[] = {
      {[&] { (void)(unbound == f); }, "Unbound left operand of @RUA_Emulation.RanapCreateCallback comparison."},
      {[&] { (void)(f == unbound); }, "Unbound right operand of @RUA_Emulation.RanapCreateCallback comparison."},
      {[&] { (void)(&create_cb == unbound); }, "Unbound right operand of @RUA_Emulation.RanapCreateCallback comparison."},
      {[&] { RanapCreateCallback copy(unbound); }, "Copying an unbound @RUA_Emulation.RanapCreateCallback value."},
      {[&] {
         RanapUnitdataCallback u, target(&CommonRanapUnitdataCallback);
         target = u;
       },
       "Assignment of an unbound value."},
      {[&] { RanapCreateCallback_template t(unbound); },
       "Creating a template from an unbound @RUA_Emulation.RanapCreateCallback value."},
      {[&] { RanapCreateCallback_template(ANY_VALUE).valueof(); },
       "Performing a valueof or send operation on a non-specific @RUA_Emulation.RanapCreateCallback template."},
      {[&] { RanapCreateCallback_template().match(f); },
       "Matching with an unitialized/unsupported @RUA_Emulation.RanapCreateCallback template."},
      {[&] { RanapCreateCallback_template(f).list_item(0); },
       "Accessing a list element of a non-list template of type @RUA_Emulation.RanapCreateCallback"},
      {[&] {
         RanapCreateCallback_template t;
         t.set_type(VALUE_LIST, 2);
         t.list_item(2);
       },
       "Index overflow in a value list template of type @RUA_Emulation.RanapCreateCallback."},
      {[&] {
         Module_Param_Integer p(new int_val_t(1));
         RanapCreateCallback r;
         r.set_param(p);
       },
       "Not supported."},
  };
  for (const auto& e : errors) EXPECT_EQ(ttcn_error(e.misuse), e.error);
}

TEST_F(RuaEmulation, FunctionReferenceTemplatesMatchByIdentity) {
  const RanapCreateCallback f(&create_cb), g(&other_create_cb), null = RanapCreateCallback::null(), unbound;
  RanapCreateCallback_template list;
  list.set_type(VALUE_LIST, 2);
  list.list_item(0) = &create_cb;
  list.list_item(1) = &other_create_cb;
  RanapCreateCallback_template complement(list);
  complement.set_type(COMPLEMENTED_LIST, 1);
  complement.list_item(0) = &create_cb;
  const struct {
    RanapCreateCallback_template t;
    const RanapCreateCallback* v;
    bool matches;
  } cases[] = {
      {RanapCreateCallback_template(ANY_VALUE), &f, true},
      {RanapCreateCallback_template(ANY_VALUE), &unbound, false},
      {RanapCreateCallback_template(f), &f, true},
      {RanapCreateCallback_template(f), &g, false},
      {RanapCreateCallback_template(OMIT_VALUE), &f, false},
      {list, &g, true},
      {list, &null, false},
      {complement, &g, true},
      {complement, &null, true},
      {complement, &f, false},
  };
  for (const auto& c : cases) EXPECT_EQ((bool)c.t.match(*c.v), c.matches) << logged([&] { c.t.log(); });
  EXPECT_TRUE(RanapCreateCallback_template(OMIT_VALUE).match_omit());
  EXPECT_FALSE(RanapCreateCallback_template(f).is_present() && RanapCreateCallback_template(f).match_omit());
}

// A reference crosses components by the registering module and the function's registered
// name: decoded in the same process it designates the same function.
TEST_F(RuaEmulation, CallbacksCrossComponentsByName) {
  RuaOps ops;
  ops.create__cb() = OMIT_VALUE;
  ops.unitdata__cb() = RanapUnitdataCallback(&CommonRanapUnitdataCallback);
  Text_Buf buf;
  ops.encode_text(buf);
  RuaOps back;
  back.decode_text(buf);
  EXPECT_FALSE(back.create__cb().ispresent());
  EXPECT_TRUE((const RanapUnitdataCallback&)back.unitdata__cb() == &CommonRanapUnitdataCallback);
  EXPECT_EQ(ops.size_of(), 1);
  RuaOps none;
  none.create__cb() = OMIT_VALUE;
  none.unitdata__cb() = OMIT_VALUE;
  EXPECT_EQ(logged([&] { none.log(); }), "{ create_cb := omit, unitdata_cb := omit }");
  EXPECT_EQ(none.size_of(), 0);
}

// The table's entries: the lowest free one is taken, lookups find the lowest index, a freed
// entry is free again.
TEST_F(RuaConnectionTable, TakesTheLowestFreeEntry) {
  f__conn__table__init();
  const RUA__IEs::CN__DomainIndicator ps(RUA__IEs::CN__DomainIndicator::ps__domain);
  EXPECT_FALSE(f__context__id__known(int2bit(16777215, 24)));
  EXPECT_FALSE(f__comp__known(COMPONENT(3)));
  for (int i = 0; i < 5; ++i) f__conn__table__add(COMPONENT(3 + i), ps, int2bit(100 + i, 24));
  f__conn__table__del(int2bit(102, 24));
  EXPECT_FALSE(f__comp__known(COMPONENT(5)));
  f__conn__table__add(COMPONENT(20), ps, int2bit(7, 24));
  EXPECT_EQ((int)f__idx__by__comp(COMPONENT(20)), 2);
  EXPECT_EQ((component)f__comp__by__context__id(int2bit(7, 24)), 20);
  EXPECT_EQ(bit2int(f__context__id__by__comp(COMPONENT(4))), 101);
  EXPECT_EQ((int)RUA__Emulation__CT_component_ConnectionTable[2].context__id(), 7);
}

// Drawn ids are free, within mp_max_context_id and within 24 bits; when no id is free the draw
// ends the test instead of looping; an id in use and a seventeenth connection are refused.
TEST_F(RuaConnectionTable, ContextIdDrawIsBoundedAndIdsStayUnique) {
  const RUA__IEs::CN__DomainIndicator cs(RUA__IEs::CN__DomainIndicator::cs__domain);
  f__conn__table__init();
  mp__max__context__id = 20;
  std::set<int> drawn;
  for (int i = 0; i < CONNECTION_TABLE_SIZE; ++i) {
    const BITSTRING id = f__gen__context__id();
    EXPECT_EQ(id.lengthof(), 24);
    EXPECT_LT(bit2int(id), 20);
    EXPECT_TRUE(drawn.insert((int)bit2int(id)).second);
    f__conn__table__add(COMPONENT(10 + i), cs, id);
  }
  // Each case runs as a test case of its own (which starts with the table unbound).
  const auto fill = [&cs] {
    f__conn__table__init();
    for (int i = 0; i < CONNECTION_TABLE_SIZE; ++i) f__conn__table__add(COMPONENT(10 + i), cs, int2bit(i, 24));
  };
  // The seventeenth id, when there is one, is drawn.
  EXPECT_EQ(verdict_of([&] {
              mp__max__context__id = 17;
              fill();
              if (bit2int(f__gen__context__id()) == 16) TTCN_Runtime::setverdict(PASS);
            }),
            PASS);
  // An id in use and a seventeenth connection are refused: the test ends with the reason.
  EXPECT_EQ(verdict_of([&] {
              f__conn__table__init();
              f__conn__table__add(COMPONENT(3), cs, int2bit(5, 24));
              f__conn__table__add(COMPONENT(4), cs, int2bit(5, 24));
            }),
            FAIL);
  EXPECT_EQ(verdict_of([&] {
              fill();
              f__conn__table__add(COMPONENT(99), cs, int2bit(16, 24));
            }),
            FAIL);
  // No free id below mp_max_context_id: the draw ends the test instead of looping.
  for (int max : {16, 0, -5})
    EXPECT_EQ(verdict_of([&] {
                mp__max__context__id = max;
                fill();
                f__gen__context__id();
              }),
              FAIL)
        << max;
  mp__max__context__id = 1 << 25;  // beyond 24 bits: ids still fit
  f__conn__table__init();
  for (int i = 0; i < 200; ++i) EXPECT_LT(bit2int(f__gen__context__id()), 1 << 24);
  mp__max__context__id = 16777215;
}

// RANAP inside RUA is matched by its decoded content: the right message matches, another
// message, octets that are no RANAP and octets left over do not (no error, a warning).
TEST_F(RuaEmulation, DecodedContentMatchingOfRanap) {
  using namespace RANAP__Templates;
  const OCTETSTRING reset = RANAP__Types::enc__RANAP__PDU(
      f__ts__RANAP__Reset(ts__RanapCause__om__intervention(), RANAP__IEs::CN__DomainIndicator::ps__domain));
  const OCTETSTRING ack = RANAP__Types::enc__RANAP__PDU(f__ts__RANAP__ResetAck(RANAP__IEs::CN__DomainIndicator::cs__domain));
  const OCTETSTRING_template t = kit::decoded_octets<RANAP__PDU>(
      tr__RANAP__Reset(), &RANAP__PDU__Descriptions::RANAP__PDU_decoder, "PER", RANAP__PDU__Descriptions::RANAP__PDU_descr_);
  EXPECT_TRUE(t.match(reset));
  // The fixture gateway's own Reset, written by hand, is one too.
  const std::string peer_reset = iuh_wire::ranap_reset();
  EXPECT_TRUE(t.match(OCTETSTRING((int)peer_reset.size(), (const unsigned char*)peer_reset.data())));
  ASSERT_NE(t.get_decmatch_dec_res(), nullptr);
  EXPECT_TRUE(tr__RANAP__Reset().match(*static_cast<const RANAP__PDU*>(t.get_decmatch_dec_res())));
  EXPECT_FALSE(t.match(ack));
  EXPECT_EQ(t.get_decmatch_dec_res(), nullptr);
  const OCTETSTRING cut = substr(reset, 0, reset.lengthof() - 2);
  for (const OCTETSTRING& bad : {OCTETSTRING(0, NULL), cut, reset + OCTETSTRING(1, (const unsigned char*)"\x00")}) {
    std::string err = ttcn_error([&] { EXPECT_FALSE(t.match(bad)); });
    EXPECT_EQ(err, "<no error>");
  }
  EXPECT_EQ(TTCN_EncDec::get_error_behavior(TTCN_EncDec::ET_INCOMPL_MSG), TTCN_EncDec::EB_ERROR);
}

// An activated altstep is tried after the branches of every alt until it is deactivated; the
// statement form ends with the altstep's error when nothing can come any more.
TEST_F(RuaEmulation, ActivatedAltstepsTakeEventsUntilDeactivated) {
  TIMER soon("soon", 0.01), later("later", 30.0);
  int taken = 0;
  const DEFAULT d = fixture::count_timeouts("as_soon", soon, taken);
  soon.start();
  later.start();
  EXPECT_EQ(kit::alt("test", {[&] { return later.timeout(); }}), 1u);
  EXPECT_EQ(taken, 1);
  TTCN_Default::deactivate(d);
  later.stop();
  EXPECT_EQ(ttcn_error([] { kit::run_altstep("as_never", [] { return ALT_NO; }); }),
            "None of the branches can be chosen in altstep as_never.");
}

}  // namespace
