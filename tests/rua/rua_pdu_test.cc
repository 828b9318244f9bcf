// What RUA_PDU adds to the kit's kinds: the procedures' codes and criticalities after
// pre-initialisation, a procedure code outside the set and the outcomes, which no RUA procedure
// has, reported while the next PDU in the same input still decodes, and an alternative of a
// later release read past and reported.
#include <gtest/gtest.h>

#include <string>

#include "rua_message_values.hh"
#include "zuvoz/rua/RUA_PDU_Descriptions.hh"

using namespace rua_test;
using namespace RUA__PDU__Descriptions;
using fixture::octets;
using fixture::ttcn_error;

namespace {

// A ConnectionlessTransfer of the RANAP octet 'AB'O with criticality reject, written out by hand.
const std::string kConnectionless = "0004" "00" "09" "000001" "0004" "00" "02" "01ab";

class RuaPdu : public ::testing::Test {
protected:
  void SetUp() override { RUA__PDU__Descriptions::module_object.pre_init_module(); }
};

TEST_F(RuaPdu, TheProceduresHoldTheirCodesAndCriticalitiesAfterPreInitialisation) {
  const struct {
    const INTEGER& code;
    const Criticality& criticality;
    int expected_code;
  } procedures[] = {
      {connectionRequest_procedureCode, connectionRequest_criticality, 1},
      {directTransfer_procedureCode, directTransfer_criticality, 2},
      {disconnectRequest_procedureCode, disconnectRequest_criticality, 3},
      {connectionlessTransfer_procedureCode, connectionlessTransfer_criticality, 4},
      {errorIndication_procedureCode, errorIndication_criticality, 5},
      {privateMessage_procedureCode, privateMessage_criticality, 6},
  };
  for (const auto& p : procedures) {
    SCOPED_TRACE(p.expected_code);
    EXPECT_TRUE(p.code == p.expected_code);
    EXPECT_TRUE(p.criticality == Criticality::ignore);
  }
  EXPECT_TRUE(RUA__ELEMENTARY__PROCEDURE_criticality_defval_ == Criticality::ignore);
  // The message modules below are pre-initialised with it: the IE sets hold their ids.
  EXPECT_TRUE(RUA__PDU__Contents::DisconnectIEs_4_id == 4);
}

// The criticality is the sender's: the hand-checked PDU carries reject where the procedure
// states ignore, and codes both ways as it is.
TEST_F(RuaPdu, TheHandCheckedConnectionlessTransferCodesBothWays) {
  Decoded<RUA__PDU> d = per_decoded(&RUA__PDU_decoder, octets(kConnectionless));
  ASSERT_EQ(d.result, 0);
  EXPECT_EQ(d.rest, "");
  const InitiatingMessage& im = d.value.initiatingMessage();
  EXPECT_TRUE(im.criticality() == Criticality::reject);
  EXPECT_EQ(im.value__().get_selection(), InitiatingMessage_value___type::ALT_connectionlessTransfer);
  EXPECT_EQ(fixture::hex(im.value__().connectionlessTransfer().protocolIEs()[0].value__().rANAP__Message()), "ab");
  EXPECT_EQ(per_hex(&RUA__PDU_encoder, d.value), kConnectionless);
}

// A procedure code outside the set (7), and the outcomes, whose sets are empty since no RUA
// procedure has one: each is reported, its message's octets read past, and the PDU after it in
// the same input decodes.
TEST_F(RuaPdu, ACodeOfNoProcedureAndTheOutcomesAreReportedAndTheNextPduStillDecodes) {
  // Each carries an empty message of three octets: extension and presence bits, no IE.
  const std::string broken = "Cannot decode open type: broken component relation constraint.";
  const std::string empty = "Cannot decode open type: the constraining object set is empty.";
  const struct {
    const char* what;
    std::string pdu;
    std::string type;
    std::string report;
  } cases[] = {
      {"no procedure 7", "0007" "40" "03" "000000", "InitiatingMessage", broken},
      {"a successful outcome", "2001" "40" "03" "000000", "SuccessfulOutcome", empty},
      {"an unsuccessful outcome", "4004" "40" "03" "000000", "UnsuccessfulOutcome", empty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string report =
        "While PER-decoding type '@RUA-PDU-Descriptions.RUA-PDU': While decoding opentypes: Component 'value_': "
        "While decoding open type '@RUA-PDU-Descriptions." + c.type + ".value.type': " + c.report;
    check_open_type_error_then_next(RUA__PDU_descr_, &RUA__PDU_decoder, &RUA__PDU_encoder, c.pdu, kConnectionless,
                                    report);
  }
}

// A PDU of an alternative a later release adds: the extension bit, the index as a normally
// small number and the alternative as an open type. Read past and reported, never taken as one
// of ours, whatever the size of the index (one of many octets is no native number).
TEST_F(RuaPdu, AnAlternativeOfALaterReleaseIsReadPastAndReported) {
  const struct {
    std::string pdu;
    std::string index;
  } cases[] = {
      {"80" "02" "abcd", "0"},
      {"c0" "01" "40" "02" "abcd", "64"},
      {"c0" "08" "8000000000000000" "02" "abcd", "9223372036854775808"},
      {"c0" "09" "018000000000000000" "02" "abcd", "27670116110564327424"},
  };
  ErrorBehavior recorded(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_IGNORE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdu);
    TTCN_EncDec::clear_error();
    Decoded<RUA__PDU> d = per_decoded(&RUA__PDU_decoder, octets(c.pdu + "0004"));
    EXPECT_EQ(d.result, 1);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INVAL_MSG);
    EXPECT_EQ(std::string(TTCN_EncDec::get_error_str()),
              "While PER-decoding type '@RUA-PDU-Descriptions.RUA-PDU': Decoded an unknown extension alternative "
              "(index " + c.index + ") of CHOICE type @RUA-PDU-Descriptions.RUA-PDU.");
    EXPECT_FALSE(d.value.is_bound());
    // Read past the alternative, not beyond.
    const OCTETSTRING input = octets(c.pdu + "0004");
    TTCN_Buffer buf(input);
    RUA__PDU pdu;
    pdu.decode(RUA__PDU_descr_, buf, TTCN_EncDec::CT_PER, 1);
    EXPECT_EQ(buf.get_pos(), c.pdu.size() / 2);
  }
}

}  // namespace
