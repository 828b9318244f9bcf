// Whatever octets arrive, a decoder entry point answers 0, 1 or 2 and leaves a value it can
// destroy: truncations of good encodings and random octets, in every coding of every kind, with
// codec errors ending the decoding (the default) and with them only logged (decoding goes on).
#include "record_fixture_types.hh"
#include "record_of_fixture_types.hh"
#include "runtime_fixture.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"
#include "zuvoz/rua/RUA_IEs.hh"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Decode = std::function<int(OCTETSTRING&, const char* coding)>;

// One decoding; a dynamic error raised by a codec error counts as the error result.
int decode_once(const Decode& decode, const OCTETSTRING& input, const char* coding) {
  OCTETSTRING in = input;
  int result = -1;
  try {
    TTCN_TryBlock try_block;
    result = decode(in, coding);
  } catch (const TC_Error&) {
    result = 1;
  }
  return result;
}

template <class T>
Decode decoder(INTEGER (*entry)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&)) {
  return [entry](OCTETSTRING& in, const char* coding) {
    T value;
    return (int)entry(in, value, UNIVERSAL_CHARSTRING(coding));
  };
}

template <class T>
OCTETSTRING encoded(void (*entry)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&), const T& v,
                    const char* coding) {
  OCTETSTRING out;
  entry(v, out, UNIVERSAL_CHARSTRING(coding));
  return out;
}

struct Subject {
  std::string name;
  Decode decode;
  std::function<OCTETSTRING(const char* coding)> sample;  // a good encoding of a full value
  // What decoding the whole sample answers: 1 where it holds an extension, whose value no set
  // member takes (reported and read past).
  int whole_result = 0;
};

// A type's subject from its pair of entry points and a full value.
template <class T>
Subject subject(const std::string& name, void (*encoder)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&),
                INTEGER (*entry)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&), const T& value) {
  return {name, decoder(entry), [=](const char* c) { return encoded(encoder, value, c); }};
}

// Every type of RUA-IEs, one line a type: its decoder and a full value of it.
std::vector<Subject> rua_subjects() {
  using namespace RUA__IEs;
  using RUA__CommonDataTypes::Criticality;
  using Item = CriticalityDiagnostics__IE__List_0;
  using Field1 = _root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst1;
  using Field2 = _root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst2;
  using Container1 = _root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst1;
  using Container2 = _root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst2;
  const BITSTRING parameter = int2bit(0x2aa, 10);
  Gsm__map__IDNNS gsm;
  gsm.routingbasis().iMSIresponsetopaging().routingparameter() = int2bit(0x2aa, 10);
  gsm.dummy() = true;
  IntraDomainNasNodeSelector idnns;
  idnns.version().release99().cn__Type().gsm__Map__IDNNS() = gsm;
  Cause cause;
  cause.radioNetwork() = CauseRadioNetwork::network__release;
  const Item item(Criticality(Criticality::notify), INTEGER(7), TypeOfError(TypeOfError::missing), OMIT_VALUE);
  CriticalityDiagnostics__IE__List list;
  list[0] = item;
  list[1] = item;
  const CriticalityDiagnostics cd(INTEGER(3), RUA__CommonDataTypes::TriggeringMessage(
                                                  RUA__CommonDataTypes::TriggeringMessage::unsuccessful__outcome),
                                  Criticality(Criticality::ignore), list, OMIT_VALUE);
  // An extension field holds no value here (its set is empty): its decoders get the PER octets of
  // a field (id 5, ignore, one octet of value) in every coding.
  const unsigned char field_octets[] = {0x00, 0x05, 0x40, 0x01, 0x0f};
  const OCTETSTRING field(sizeof field_octets, field_octets);
  const OCTETSTRING value = substr(field, 3, 2);  // the open-type field: length 1, one octet
  const unsigned char one_element[] = {0x00, 0x00};
  const OCTETSTRING container = OCTETSTRING(sizeof one_element, one_element) + field;
  const std::vector<unsigned char> ranap(130, 0x3c);
  return {
      subject("RUA CN-DomainIndicator", &CN__DomainIndicator_encoder, &CN__DomainIndicator_decoder,
              CN__DomainIndicator(CN__DomainIndicator::ps__domain)),
      subject("RUA CSGMembershipStatus", &CSGMembershipStatus_encoder, &CSGMembershipStatus_decoder,
              CSGMembershipStatus(CSGMembershipStatus::non__member)),
      subject("RUA Establishment-Cause", &Establishment__Cause_encoder, &Establishment__Cause_decoder,
              Establishment__Cause(Establishment__Cause::normal__call)),
      subject("RUA Context-ID", &Context__ID_encoder, &Context__ID_decoder, int2bit(0xabcdef, 24)),
      subject("RUA IntraDomainNasNodeSelector", &IntraDomainNasNodeSelector_encoder, &IntraDomainNasNodeSelector_decoder, idnns),
      subject("RUA version", &IntraDomainNasNodeSelector_version_encoder, &IntraDomainNasNodeSelector_version_decoder,
              idnns.version()),
      subject("RUA release99", &IntraDomainNasNodeSelector_version_release99_encoder,
              &IntraDomainNasNodeSelector_version_release99_decoder, idnns.version().release99()),
      subject("RUA cn-Type", &IntraDomainNasNodeSelector_version_release99_cn__Type_encoder,
              &IntraDomainNasNodeSelector_version_release99_cn__Type_decoder, idnns.version().release99().cn__Type()),
      subject("RUA later", &IntraDomainNasNodeSelector_version_later_encoder,
              &IntraDomainNasNodeSelector_version_later_decoder,
              IntraDomainNasNodeSelector_version_later(int2bit(0x1234, 15))),
      subject("RUA Gsm-map-IDNNS", &Gsm__map__IDNNS_encoder, &Gsm__map__IDNNS_decoder, gsm),
      subject("RUA routingbasis", &Gsm__map__IDNNS_routingbasis_encoder, &Gsm__map__IDNNS_routingbasis_decoder,
              gsm.routingbasis()),
      subject("RUA routing-basis record", &Gsm__map__IDNNS_routingbasis_iMSIresponsetopaging_encoder,
              &Gsm__map__IDNNS_routingbasis_iMSIresponsetopaging_decoder, gsm.routingbasis().iMSIresponsetopaging()),
      subject("RUA Ansi-41-IDNNS", &Ansi__41__IDNNS_encoder, &Ansi__41__IDNNS_decoder, int2bit(0x2001, 14)),
      subject("RUA RoutingParameter", &RoutingParameter_encoder, &RoutingParameter_decoder, int2bit(0x155, 10)),
      subject("RUA RANAP-Message", &RANAP__Message_encoder, &RANAP__Message_decoder,
              OCTETSTRING(ranap.size(), ranap.data())),
      subject("RUA Cause", &Cause_encoder, &Cause_decoder, cause),
      subject("RUA CauseRadioNetwork", &CauseRadioNetwork_encoder, &CauseRadioNetwork_decoder,
              CauseRadioNetwork(CauseRadioNetwork::unspecified)),
      subject("RUA CauseTransport", &CauseTransport_encoder, &CauseTransport_decoder,
              CauseTransport(CauseTransport::unspecified)),
      subject("RUA CauseProtocol", &CauseProtocol_encoder, &CauseProtocol_decoder,
              CauseProtocol(CauseProtocol::semantic__error)),
      subject("RUA CauseMisc", &CauseMisc_encoder, &CauseMisc_decoder, CauseMisc(CauseMisc::hardware__failure)),
      subject("RUA CriticalityDiagnostics", &CriticalityDiagnostics_encoder, &CriticalityDiagnostics_decoder, cd),
      subject("RUA CriticalityDiagnostics-IE-List", &CriticalityDiagnostics__IE__List_encoder,
              &CriticalityDiagnostics__IE__List_decoder, list),
      subject("RUA IE-List item", &CriticalityDiagnostics__IE__List_0_encoder, &CriticalityDiagnostics__IE__List_0_decoder,
              item),
      subject("RUA TypeOfError", &TypeOfError_encoder, &TypeOfError_decoder, TypeOfError(TypeOfError::missing)),
      // The entry points of fields and alternatives: their own descriptors.
      subject("RUA localPTMSI", &Gsm__map__IDNNS_routingbasis_localPTMSI_encoder, &Gsm__map__IDNNS_routingbasis_localPTMSI_decoder, Gsm__map__IDNNS_routingbasis_localPTMSI(parameter)),
      subject("RUA tMSIofsamePLMN", &Gsm__map__IDNNS_routingbasis_tMSIofsamePLMN_encoder, &Gsm__map__IDNNS_routingbasis_tMSIofsamePLMN_decoder, Gsm__map__IDNNS_routingbasis_tMSIofsamePLMN(parameter)),
      subject("RUA tMSIofdifferentPLMN", &Gsm__map__IDNNS_routingbasis_tMSIofdifferentPLMN_encoder, &Gsm__map__IDNNS_routingbasis_tMSIofdifferentPLMN_decoder, Gsm__map__IDNNS_routingbasis_tMSIofdifferentPLMN(parameter)),
      subject("RUA iMSIcauseUEinitiatedEvent", &Gsm__map__IDNNS_routingbasis_iMSIcauseUEinitiatedEvent_encoder, &Gsm__map__IDNNS_routingbasis_iMSIcauseUEinitiatedEvent_decoder, Gsm__map__IDNNS_routingbasis_iMSIcauseUEinitiatedEvent(parameter)),
      subject("RUA iMEI", &Gsm__map__IDNNS_routingbasis_iMEI_encoder, &Gsm__map__IDNNS_routingbasis_iMEI_decoder, Gsm__map__IDNNS_routingbasis_iMEI(parameter)),
      subject("RUA spare2", &Gsm__map__IDNNS_routingbasis_spare2_encoder, &Gsm__map__IDNNS_routingbasis_spare2_decoder, Gsm__map__IDNNS_routingbasis_spare2(parameter)),
      subject("RUA spare1", &Gsm__map__IDNNS_routingbasis_spare1_encoder, &Gsm__map__IDNNS_routingbasis_spare1_decoder, Gsm__map__IDNNS_routingbasis_spare1(parameter)),
      subject("RUA localPTMSI.routingparameter", &Gsm__map__IDNNS_routingbasis_localPTMSI_routingparameter_encoder, &Gsm__map__IDNNS_routingbasis_localPTMSI_routingparameter_decoder, parameter),
      subject("RUA tMSIofsamePLMN.routingparameter", &Gsm__map__IDNNS_routingbasis_tMSIofsamePLMN_routingparameter_encoder, &Gsm__map__IDNNS_routingbasis_tMSIofsamePLMN_routingparameter_decoder, parameter),
      subject("RUA tMSIofdifferentPLMN.routingparameter", &Gsm__map__IDNNS_routingbasis_tMSIofdifferentPLMN_routingparameter_encoder, &Gsm__map__IDNNS_routingbasis_tMSIofdifferentPLMN_routingparameter_decoder, parameter),
      subject("RUA iMSIcauseUEinitiatedEvent.routingparameter", &Gsm__map__IDNNS_routingbasis_iMSIcauseUEinitiatedEvent_routingparameter_encoder, &Gsm__map__IDNNS_routingbasis_iMSIcauseUEinitiatedEvent_routingparameter_decoder, parameter),
      subject("RUA iMEI.routingparameter", &Gsm__map__IDNNS_routingbasis_iMEI_routingparameter_encoder, &Gsm__map__IDNNS_routingbasis_iMEI_routingparameter_decoder, parameter),
      subject("RUA spare2.routingparameter", &Gsm__map__IDNNS_routingbasis_spare2_routingparameter_encoder, &Gsm__map__IDNNS_routingbasis_spare2_routingparameter_decoder, parameter),
      subject("RUA spare1.routingparameter", &Gsm__map__IDNNS_routingbasis_spare1_routingparameter_encoder, &Gsm__map__IDNNS_routingbasis_spare1_routingparameter_decoder, parameter),
      subject("RUA iMSIresponsetopaging.routingparameter", &Gsm__map__IDNNS_routingbasis_iMSIresponsetopaging_routingparameter_encoder, &Gsm__map__IDNNS_routingbasis_iMSIresponsetopaging_routingparameter_decoder, parameter),
      subject("RUA cn-Type.gsm-Map-IDNNS", &IntraDomainNasNodeSelector_version_release99_cn__Type_gsm__Map__IDNNS_encoder,
              &IntraDomainNasNodeSelector_version_release99_cn__Type_gsm__Map__IDNNS_decoder, gsm),
      subject("RUA cn-Type.ansi-41-IDNNS", &IntraDomainNasNodeSelector_version_release99_cn__Type_ansi__41__IDNNS_encoder,
              &IntraDomainNasNodeSelector_version_release99_cn__Type_ansi__41__IDNNS_decoder, int2bit(0x1555, 14)),
      subject("RUA later.futurecoding", &IntraDomainNasNodeSelector_version_later_futurecoding_encoder,
              &IntraDomainNasNodeSelector_version_later_futurecoding_decoder, int2bit(0x7001, 15)),
      subject("RUA Gsm-map-IDNNS.dummy", &Gsm__map__IDNNS_dummy_encoder, &Gsm__map__IDNNS_dummy_decoder, BOOLEAN(true)),
      subject("RUA Cause.radioNetwork", &Cause_radioNetwork_encoder, &Cause_radioNetwork_decoder,
              CauseRadioNetwork(CauseRadioNetwork::connect__failed)),
      subject("RUA Cause.transport", &Cause_transport_encoder, &Cause_transport_decoder,
              CauseTransport(CauseTransport::transport__resource__unavailable)),
      subject("RUA Cause.protocol", &Cause_protocol_encoder, &Cause_protocol_decoder,
              CauseProtocol(CauseProtocol::abstract__syntax__error__reject)),
      subject("RUA Cause.misc", &Cause_misc_encoder, &Cause_misc_decoder, CauseMisc(CauseMisc::unspecified)),
      subject("RUA CD.procedureCode", &CriticalityDiagnostics_procedureCode_encoder,
              &CriticalityDiagnostics_procedureCode_decoder, INTEGER(255)),
      subject("RUA CD.triggeringMessage", &CriticalityDiagnostics_triggeringMessage_encoder,
              &CriticalityDiagnostics_triggeringMessage_decoder, cd.triggeringMessage()()),
      subject("RUA CD.procedureCriticality", &CriticalityDiagnostics_procedureCriticality_encoder,
              &CriticalityDiagnostics_procedureCriticality_decoder, Criticality(Criticality::notify)),
      subject("RUA CD.iEsCriticalityDiagnostics", &CriticalityDiagnostics_iEsCriticalityDiagnostics_encoder,
              &CriticalityDiagnostics_iEsCriticalityDiagnostics_decoder, list),
      subject("RUA item.iECriticality", &CriticalityDiagnostics__IE__List_0_iECriticality_encoder,
              &CriticalityDiagnostics__IE__List_0_iECriticality_decoder, Criticality(Criticality::ignore)),
      subject("RUA item.iE-ID", &CriticalityDiagnostics__IE__List_0_iE__ID_encoder,
              &CriticalityDiagnostics__IE__List_0_iE__ID_decoder, INTEGER(65535)),
      subject("RUA item.typeOfError", &CriticalityDiagnostics__IE__List_0_typeOfError_encoder,
              &CriticalityDiagnostics__IE__List_0_typeOfError_decoder, TypeOfError(TypeOfError::not__understood)),
      subject("RUA field 1.id", &_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst1_id_encoder,
              &_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst1_id_decoder, INTEGER(300)),
      subject("RUA field 2.id", &_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst2_id_encoder,
              &_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst2_id_decoder, INTEGER(0)),
      subject("RUA field 1.criticality", &_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst1_criticality_encoder,
              &_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst1_criticality_decoder,
              Criticality(Criticality::reject)),
      subject("RUA field 2.criticality", &_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst2_criticality_encoder,
              &_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst2_criticality_decoder,
              Criticality(Criticality::notify)),
      // The extension values, containers and fields: their PER octets (see above) in every coding.
      // An extension value alone is read past without a report: the report belongs to the pass
      // of the field that holds it, which knows the id.
      {"RUA field 1.extensionValue",
       decoder(&_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst1_extensionValue_decoder),
       [value](const char*) { return value; }},
      {"RUA field 2.extensionValue",
       decoder(&_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst2_extensionValue_decoder),
       [value](const char*) { return value; }},
      {"RUA item.iE-Extensions", decoder(&CriticalityDiagnostics__IE__List_0_iE__Extensions_decoder),
       [container](const char*) { return container; }, 1},
      {"RUA CD.iE-Extensions", decoder(&CriticalityDiagnostics_iE__Extensions_decoder),
       [container](const char*) { return container; }, 1},
      {"RUA extension field 1", decoder(&_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst1_decoder),
       [field](const char*) { return field; }, 1},
      {"RUA extension field 2", decoder(&_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst2_decoder),
       [field](const char*) { return field; }, 1},
      {"RUA extension container 1", decoder(&_root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst1_decoder),
       [container](const char*) { return container; }, 1},
      {"RUA extension container 2", decoder(&_root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst2_decoder),
       [container](const char*) { return container; }, 1},
  };
}

std::vector<Subject> subjects() {
  using namespace HNBAP__CommonDataTypes;
  PrivateIE__ID pid;
  static const OBJID::objid_element arcs[] = {1, 2, 840};
  pid.global() = OBJID(3, arcs);
  record_fixture::CriticalityDiagnostics cd;
  cd.procedureCode() = 5;
  cd.triggeringMessage() = TriggeringMessage::successful__outcome;
  cd.procedureCriticality() = Criticality::ignore;
  cd.iEsCriticalityDiagnostics() = OMIT_VALUE;
  cd.iE__Extensions() = OMIT_VALUE;
  rof_fixture::CriticalityDiagnostics__IE__List list;
  list[0] = Criticality::reject;
  list[1] = Criticality::notify;
  list[2] = Criticality::ignore;
  std::vector<Subject> all = {
      {"Criticality", decoder(&Criticality_decoder),
       [](const char* c) { return encoded(&Criticality_encoder, Criticality(Criticality::notify), c); }},
      {"PrivateIE-ID", decoder(&PrivateIE__ID_decoder),
       [pid](const char* c) { return encoded(&PrivateIE__ID_encoder, pid, c); }},
      {"CriticalityDiagnostics", decoder(&record_fixture::CriticalityDiagnostics_decoder),
       [cd](const char* c) { return encoded(&record_fixture::CriticalityDiagnostics_encoder, cd, c); }},
      {"CriticalityDiagnostics-IE-List", decoder(&rof_fixture::CriticalityDiagnostics__IE__List_decoder),
       [list](const char* c) { return encoded(&rof_fixture::CriticalityDiagnostics__IE__List_encoder, list, c); }},
  };
  for (Subject& s : rua_subjects()) all.push_back(std::move(s));
  return all;
}

const char* const kCodings[] = {"BER:2002", "PER", "JSON", "OER"};

void expect_sound_results() {
  std::mt19937 random(20261217);
  for (const Subject& s : subjects()) {
    for (const char* coding : kCodings) {
      // Codings a fixture type lacks are refused before anything is decoded; skip those.
      OCTETSTRING good;
      std::string refused = fixture::ttcn_error([&] { good = s.sample(coding); });
      if (refused != "<no error>") continue;
      for (int len = 0; len < good.lengthof(); ++len) {
        OCTETSTRING prefix = substr(good, 0, len);
        int r = decode_once(s.decode, prefix, coding);
        EXPECT_TRUE(r == 1 || r == 2 || r == 0) << s.name << " " << coding << " prefix " << len << " -> " << r;
      }
      for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> bytes(random() % 24);
        for (unsigned char& b : bytes) b = (unsigned char)random();
        int r = decode_once(s.decode, OCTETSTRING(bytes.size(), bytes.data()), coding);
        EXPECT_TRUE(r == 0 || r == 1 || r == 2)
            << s.name << " " << coding << " random input " << fixture::hex(OCTETSTRING(bytes.size(), bytes.data()));
      }
    }
  }
}

TEST(DecoderRobustness, TruncatedAndRandomInputWithErrorsEndingTheDecoding) { expect_sound_results(); }

TEST(DecoderRobustness, TruncatedAndRandomInputWithErrorsOnlyLogged) {
  fixture::CodecErrorsAsWarnings warnings;
  expect_sound_results();
}

// With the default error behaviour an incomplete message ends the decoding with a dynamic error;
// where the behaviour lets decoding go on, the entry point answers 2.
TEST(DecoderRobustness, EveryPrefixOfAGoodPerEncodingIsIncomplete) {
  fixture::CodecErrorsAsWarnings warnings;
  for (const Subject& s : subjects()) {
    OCTETSTRING good;
    if (fixture::ttcn_error([&] { good = s.sample("PER"); }) != "<no error>") continue;
    for (int len = 0; len < good.lengthof(); ++len)
      EXPECT_EQ(decode_once(s.decode, substr(good, 0, len), "PER"), 2) << s.name << " prefix " << len;
    OCTETSTRING whole = good;
    EXPECT_EQ(decode_once(s.decode, whole, "PER"), s.whole_result) << s.name;
  }
}

}  // namespace
