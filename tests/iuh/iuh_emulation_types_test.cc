// Iuh_Emulation's data types as the table states them: their names in every text, the numbers of
// the up/down event, and the text transfer that carries them between components.
#include "zuvoz/iuh/Iuh_Emulation_types.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

using namespace Iuh__Emulation;
using fixture::logged;
using fixture::ttcn_error;

namespace {

template <class T>
T through_text(const T& value) {
  Text_Buf buf;
  value.encode_text(buf);
  T back;
  back.decode_text(buf);
  return back;
}

IUHEM__Event event(IUHEM__EventUpDown::enum_type up_down) {
  IUHEM__Event e;
  e.up__down() = up_down;
  return e;
}

Iuh__conn__parameters parameters() {
  Iuh__conn__parameters p;
  p.remote__ip() = "10.0.0.1";
  p.remote__sctp__port() = -1;
  p.local__ip() = "127.0.0.1";
  p.local__sctp__port() = 29169;
  return p;
}

TEST(IuhEmulationTypes, UpDownHasTheTwoNumbersAndRefusesOthers) {
  EXPECT_EQ(IUHEM__EventUpDown(0), IUHEM__EventUpDown::IUHEM__EVENT__DOWN);
  EXPECT_EQ(IUHEM__EventUpDown(1), IUHEM__EventUpDown::IUHEM__EVENT__UP);
  EXPECT_TRUE(IUHEM__EventUpDown(IUHEM__EventUpDown::IUHEM__EVENT__DOWN) <
              IUHEM__EventUpDown(IUHEM__EventUpDown::IUHEM__EVENT__UP));
  EXPECT_EQ(ttcn_error([] { IUHEM__EventUpDown bad(2); }),
            "Initializing a variable of enumerated type @Iuh_Emulation.IUHEM_EventUpDown with invalid numeric value 2.");
  EXPECT_STREQ(IUHEM__EventUpDown::enum_to_str(IUHEM__EventUpDown::IUHEM__EVENT__UP), "IUHEM_EVENT_UP");
  EXPECT_STREQ(IUHEM__EventUpDown::enum_to_str((IUHEM__EventUpDown::enum_type)2), "<unknown>");
}

TEST(IuhEmulationTypes, LogsNameTheFieldsAndLiterals) {
  EXPECT_EQ(logged([] { event(IUHEM__EventUpDown::IUHEM__EVENT__UP).log(); }),
            "{ up_down := IUHEM_EVENT_UP (1) }");
  EXPECT_EQ(logged([] { parameters().log(); }),
            "{ remote_ip := \"10.0.0.1\", remote_sctp_port := -1, local_ip := \"127.0.0.1\", "
            "local_sctp_port := 29169 }");
}

// What crosses from the emulation to the test component, and the parameters the harness
// starts it with, arrive equal; a number that is no literal is refused on arrival.
TEST(IuhEmulationTypes, TextTransferKeepsValuesAndRefusesUnknownNumbers) {
  for (auto up_down : {IUHEM__EventUpDown::IUHEM__EVENT__DOWN, IUHEM__EventUpDown::IUHEM__EVENT__UP})
    EXPECT_EQ(through_text(event(up_down)), event(up_down));
  EXPECT_EQ(through_text(parameters()), parameters());
  EXPECT_EQ(ttcn_error([] {
              Text_Buf buf;
              INTEGER(1).encode_text(buf);  // the selection up_down
              INTEGER(5).encode_text(buf);  // no literal has this number
              IUHEM__Event e;
              e.decode_text(buf);
            }),
            "Text decoder: Unknown numeric value 5 was received for enumerated type @Iuh_Emulation.IUHEM_EventUpDown.");
  EXPECT_EQ(ttcn_error([] {
              Text_Buf buf;
              INTEGER(2).encode_text(buf);
              IUHEM__Event e;
              e.decode_text(buf);
            }),
            "Text decoder: Unrecognized union selector was received for type @Iuh_Emulation.IUHEM_Event.");
}

TEST(IuhEmulationTypes, PartlySetParametersAreBoundAndCopyTheirUnboundFields) {
  Iuh__conn__parameters p;
  p.remote__sctp__port() = -1;
  EXPECT_TRUE(p.is_bound());
  const Iuh__conn__parameters copy(p);
  EXPECT_FALSE(copy.remote__ip().is_bound());
  EXPECT_EQ(copy.remote__sctp__port(), -1);
  EXPECT_EQ(ttcn_error([] {
              Iuh__conn__parameters unset;
              Iuh__conn__parameters c(unset);
            }),
            "Copying an unbound value of type @Iuh_Emulation.Iuh_conn_parameters.");
  EXPECT_STREQ(Iuh__conn__parameters_local__sctp__port_descr_.name, "@Iuh_Emulation.Iuh_conn_parameters.local_sctp_port");
}

// A template that waits for the down event leaves an up event where it is.
TEST(IuhEmulationTypes, AnEventTemplateMatchesByItsLiteral) {
  IUHEM__Event_template down;
  down.up__down() = IUHEM__EventUpDown::IUHEM__EVENT__DOWN;
  EXPECT_TRUE(down.match(event(IUHEM__EventUpDown::IUHEM__EVENT__DOWN)));
  EXPECT_FALSE(down.match(event(IUHEM__EventUpDown::IUHEM__EVENT__UP)));
}

}  // namespace
