// What the HNBAP PDU adds: the elementary procedures' codes and criticalities after
// pre-initialisation, the record's procedure code choosing its value's type within the outcome
// kind's messages, and what a procedure code outside that kind does to a decoding (reported,
// the PDU read past, so that the next PDU of the same buffer still decodes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "per_vectors.hh"
#include "runtime_fixture.hh"
#include "zuvoz/hnbap/HNBAP_PDU_Descriptions.hh"

using namespace per_vectors;
using namespace HNBAP__PDU__Descriptions;
using HNBAP__CommonDataTypes::Criticality;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

class HnbapPdu : public ::testing::Test {
protected:
  void SetUp() override { HNBAP__PDU__Descriptions::module_object.pre_init_module(); }
};

// HNBRegisterAccept with RNC-ID 0, as a successful outcome of procedure 1 (worked out by hand:
// extension bit, index 1, code 1, criticality reject, then the message as an open type).
const char* const kRegisterAccept = "20010009000001000e00020000";

HNBAP__PDU register_accept(int rnc_id) {
  HNBAP__PDU pdu;
  SuccessfulOutcome& outcome = pdu.successfulOutcome();
  outcome.procedureCode() = 1;
  outcome.criticality() = Criticality::reject;
  HNBAP__PDU__Contents::HNBRegisterAccept& accept = outcome.value__().hNBRegisterAccept();
  accept.protocolIEs()[0].id() = 14;
  accept.protocolIEs()[0].criticality() = Criticality::reject;
  accept.protocolIEs()[0].value__().rNC__ID() = rnc_id;
  accept.protocolExtensions() = OMIT_VALUE;
  return pdu;
}

TEST_F(HnbapPdu, TheProceduresHoldTheirCodesAndCriticalitiesAfterPreInitialisation) {
  const auto r = Criticality::reject, i = Criticality::ignore;
  const struct {
    const INTEGER& code;
    const Criticality& criticality;
    int expected_code;
    Criticality::enum_type expected_criticality;
  } procedures[] = {
      {hNBRegister_procedureCode, hNBRegister_criticality, 1, r},
      {uERegister_procedureCode, uERegister_criticality, 3, r},
      {tnlUpdate_procedureCode, tnlUpdate_criticality, 9, r},
      {hNBConfigTransfer_procedureCode, hNBConfigTransfer_criticality, 10, r},
      {uEDe__Register_procedureCode, uEDe__Register_criticality, 4, i},
      {hNBDe__Register_procedureCode, hNBDe__Register_criticality, 2, i},
      {errorIndication_procedureCode, errorIndication_criticality, 5, i},
      {privateMessage_procedureCode, privateMessage_criticality, 6, i},
      {csg__membership__update_procedureCode, csg__membership__update_criticality, 7, i},
      {relocationComplete_procedureCode, relocationComplete_criticality, 11, i},
  };
  for (const auto& p : procedures) {
    SCOPED_TRACE(p.expected_code);
    EXPECT_TRUE(p.code == p.expected_code);
    EXPECT_TRUE(p.criticality == p.expected_criticality);
  }
  EXPECT_TRUE(HNBAP__ELEMENTARY__PROCEDURE_criticality_defval_ == i);
}

TEST_F(HnbapPdu, TheHandCheckedRegisterAcceptCodesBothWays) {
  EXPECT_EQ(per_hex(&HNBAP__PDU_encoder, register_accept(0)), kRegisterAccept);
  Decoded<HNBAP__PDU> d = per_decoded(&HNBAP__PDU_decoder, octets(kRegisterAccept));
  EXPECT_EQ(d.result, 0);
  EXPECT_EQ(d.rest, "");
  EXPECT_TRUE(d.value == register_accept(0));
  EXPECT_EQ(d.value.successfulOutcome().value__().get_selection(), SuccessfulOutcome_value___type::ALT_hNBRegisterAccept);
}

// The same code chooses by the outcome kind: 10 is a configuration transfer response as a
// successful outcome and nothing as an unsuccessful one; 2 (HNB de-registration) has no
// successful outcome; 8 is no procedure.
TEST_F(HnbapPdu, ACodeOutsideItsKindsProceduresIsReportedAndTheNextPduStillDecodes) {
  // Each carries an empty message of three octets: extension and presence bits, no IE.
  const struct {
    const char* what;
    std::string pdu;
    std::string type;
  } cases[] = {
      {"no procedure 8", "0008" "00" "03" "000000", "InitiatingMessage"},
      {"de-registration has no successful outcome", "2002" "00" "03" "000000", "SuccessfulOutcome"},
      {"configuration transfer has no unsuccessful outcome", "400a" "00" "03" "000000", "UnsuccessfulOutcome"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string report =
        "While PER-decoding type '@HNBAP-PDU-Descriptions.HNBAP-PDU': While decoding opentypes: Component 'value_': "
        "While decoding open type '@HNBAP-PDU-Descriptions." +
        c.type + ".value.type': Cannot decode open type: broken component relation constraint.";
    const HNBAP__PDU next = check_open_type_error_then_next(HNBAP__PDU_descr_, &HNBAP__PDU_decoder, &HNBAP__PDU_encoder,
                                                            c.pdu, kRegisterAccept, report);
    EXPECT_TRUE(next == register_accept(0));
  }
}

}  // namespace
