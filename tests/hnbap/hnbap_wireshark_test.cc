// An independent reader of our aligned PER: every cause and a range of criticality diagnostics
// go out as the IEs of an HNBAP ErrorIndication, each in a complete HNBAP-PDU in one capture
// file, and Wireshark's HNBAP dissector (tshark) must read back every value we put in, with no
// complaint. The envelope around our octets is written here with our PER primitives.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tshark.hh"
#include "hnbap_test_support.hh"
#include "per/per_length.hh"
#include "per/per_number.hh"
#include "per/per_opentype.hh"

using namespace hnbap_test;

namespace {

constexpr int ALIGNED = 1;  // the PER option value of the aligned variant
constexpr uint64_t ERROR_INDICATION = 5;
constexpr uint64_t ID_CAUSE = 1, ID_CRITICALITY_DIAGNOSTICS = 2;
constexpr uint64_t IGNORE = 1;  // Criticality: reject, ignore, notify (no extension marker)

// ---- The envelope ----

// One ProtocolIE-Field { id (0..65535), criticality ignore, value as an open type }.
void put_ie(TTCN_Buffer& container, uint64_t id, const OCTETSTRING& value) {
  per::put_constrained(container, id, 65535);
  PER_encode_int(container, IGNORE, 2);
  TTCN_Buffer octets(value);
  PER_encode_opentype(container, octets, ALIGNED);
}

// HNBAP-PDU initiatingMessage { procedureCode 5, criticality ignore, value ErrorIndication
// { protocolIEs with the cause and/or diagnostics, no protocolExtensions } }.
std::string error_indication(const std::optional<Cause>& cause,
                             const std::optional<CriticalityDiagnostics>& diagnostics) {
  TTCN_Buffer message;
  PER_put_bit(message, false);  // ErrorIndication's extension bit
  PER_put_bit(message, false);  // protocolExtensions absent
  const int ies = (cause ? 1 : 0) + (diagnostics ? 1 : 0);
  PER_encode_length(INTEGER(ies), message, ALIGNED, INTEGER(65536), INTEGER(0), INTEGER(65535), false);
  OCTETSTRING value;
  if (cause) {
    Cause_encoder(*cause, value, per_name());
    put_ie(message, ID_CAUSE, value);
  }
  if (diagnostics) {
    CriticalityDiagnostics_encoder(*diagnostics, value, per_name());
    put_ie(message, ID_CRITICALITY_DIAGNOSTICS, value);
  }

  TTCN_Buffer pdu;
  PER_put_bit(pdu, false);    // HNBAP-PDU's extension bit
  PER_encode_int(pdu, 0, 2);  // initiatingMessage, of three root alternatives
  per::put_constrained(pdu, ERROR_INDICATION, 255);
  PER_encode_int(pdu, IGNORE, 2);
  PER_encode_opentype(pdu, message, ALIGNED);
  return std::string((const char*)pdu.get_data(), pdu.get_len());
}

// ---- What the dissector must read ----

// The columns read, as tshark names its fields; `_ws.expert` gathers every expert note,
// malformed-packet reports included.
const std::vector<std::string> kColumns = {
    "hnbap.HNBAP_PDU",       "hnbap.procedureCode",   "hnbap.criticality",        "hnbap.protocolIEs",
    "hnbap.id",              "hnbap.Cause",           "hnbap.radioNetwork",       "hnbap.transport",
    "hnbap.protocol",        "hnbap.misc",            "hnbap.triggeringMessage",  "hnbap.procedureCriticality",
    "hnbap.iEsCriticalityDiagnostics", "hnbap.iECriticality", "hnbap.iE_ID", "hnbap.typeOfError",
    "_ws.expert"};

using Fields = std::map<std::string, std::string>;

void append(std::string& list, const std::string& item) { list += (list.empty() ? "" : ",") + item; }

// Every field of an ErrorIndication holding these IEs, as tshark prints it (numbers, repeated
// fields joined by commas in the order met); a column not named stays empty.
Fields expected(const std::optional<Cause>& cause, const std::optional<CriticalityDiagnostics>& diagnostics) {
  static const char* const alternatives[] = {"", "radioNetwork", "transport", "protocol", "misc"};
  Fields f = {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "5"}, {"hnbap.criticality", "1"}};
  std::string ids;
  int ies = 0;
  if (cause) {
    ++ies;
    append(ids, "1");
    append(f["hnbap.criticality"], "1");
    const int selection = cause->get_selection();
    f["hnbap.Cause"] = std::to_string(selection - 1);
    int number = 0;
    switch (selection) {
      case Cause::ALT_radioNetwork: number = cause->radioNetwork().as_int(); break;
      case Cause::ALT_transport: number = cause->transport().as_int(); break;
      case Cause::ALT_protocol: number = cause->protocol().as_int(); break;
      default: number = cause->misc().as_int(); break;
    }
    f[std::string("hnbap.") + alternatives[selection]] = std::to_string(number);
  }
  if (diagnostics) {
    const CriticalityDiagnostics& cd = *diagnostics;
    ++ies;
    append(ids, "2");
    append(f["hnbap.criticality"], "1");
    if (cd.procedureCode().ispresent()) append(f["hnbap.procedureCode"], std::to_string((int)cd.procedureCode()()));
    if (cd.triggeringMessage().ispresent())
      f["hnbap.triggeringMessage"] = std::to_string(cd.triggeringMessage()().as_int());
    if (cd.procedureCriticality().ispresent())
      f["hnbap.procedureCriticality"] = std::to_string(cd.procedureCriticality()().as_int());
    if (cd.iEsCriticalityDiagnostics().ispresent()) {
      const ItemList& list = cd.iEsCriticalityDiagnostics()();
      f["hnbap.iEsCriticalityDiagnostics"] = std::to_string(list.size_of());
      for (int i = 0; i < list.size_of(); ++i) {
        append(f["hnbap.iECriticality"], std::to_string(list[i].iECriticality().as_int()));
        append(f["hnbap.iE_ID"], std::to_string((int)list[i].iE__ID()));
        append(f["hnbap.typeOfError"], std::to_string(list[i].typeOfError().as_int()));
      }
    }
  }
  f["hnbap.protocolIEs"] = std::to_string(ies);
  f["hnbap.id"] = ids;
  return f;
}

// ---- The messages ----

struct Message {
  std::string what;
  std::optional<Cause> cause;
  std::optional<CriticalityDiagnostics> diagnostics;
};

Cause cause_of(int selection, int number) {
  Cause c;
  switch (selection) {
    case Cause::ALT_radioNetwork: c.radioNetwork() = number; break;
    case Cause::ALT_transport: c.transport() = number; break;
    case Cause::ALT_protocol: c.protocol() = number; break;
    default: c.misc() = number; break;
  }
  return c;
}

// Every value of every cause group.
std::vector<Message> every_cause() {
  const struct {
    int selection;
    const char* name;
    int values;
  } groups[] = {{Cause::ALT_radioNetwork, "radioNetwork", 14},
                {Cause::ALT_transport, "transport", 2},
                {Cause::ALT_protocol, "protocol", 7},
                {Cause::ALT_misc, "misc", 4}};
  std::vector<Message> messages;
  for (const auto& g : groups)
    for (int n = 0; n < g.values; ++n)
      messages.push_back({std::string(g.name) + " " + std::to_string(n), cause_of(g.selection, n), std::nullopt});
  return messages;
}

CriticalityDiagnostics diagnostics(const OPTIONAL<INTEGER>& procedure, const OPTIONAL<TriggeringMessage>& trigger,
                                   const OPTIONAL<Criticality>& criticality, const OPTIONAL<ItemList>& list) {
  return CriticalityDiagnostics(procedure, trigger, criticality, list, OMIT_VALUE);
}

std::vector<Message> diagnostics_messages() {
  ItemList one;
  one[0] = item(Criticality::notify, 1, TypeOfError::missing);
  ItemList two;
  two[0] = item(Criticality::ignore, 0, TypeOfError::not__understood);
  two[1] = item(Criticality::reject, 40000, TypeOfError::missing);
  // The longest list: a two-octet open-type length, every criticality, error type and id width.
  ItemList longest;
  for (int i = 0; i < 256; ++i)
    longest[i] = item((Criticality::enum_type)(i % 3), (i * 257) % 65536,
                      (TypeOfError::enum_type)((i / 3) % 2));
  const Cause unspecified = cause_of(Cause::ALT_radioNetwork, CauseRadioNetwork::unspecified);

  return {
      {"diagnostics without fields", std::nullopt, diagnostics(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE)},
      {"diagnostics of a procedure",
       std::nullopt,
       diagnostics(INTEGER(1), TriggeringMessage(TriggeringMessage::successful__outcome),
                   Criticality(Criticality::reject), OMIT_VALUE)},
      {"diagnostics with an IE list only", std::nullopt, diagnostics(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, one)},
      {"diagnostics of an initiating message with two items",
       std::nullopt,
       diagnostics(INTEGER(0), TriggeringMessage(TriggeringMessage::initiating__message),
                   Criticality(Criticality::ignore), two)},
      {"diagnostics with every field but the extensions", std::nullopt, full_diagnostics()},
      {"diagnostics with 256 items", std::nullopt, diagnostics(INTEGER(128), OMIT_VALUE, OMIT_VALUE, longest)},
      {"cause and diagnostics", unspecified, full_diagnostics()},
  };
}

TEST(HnbapWireshark, ReadsOurCausesAndDiagnosticsInAnErrorIndication) {
  if (!fixture::tshark_available())
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of our HNBAP octets is not checked";

  std::vector<Message> messages = every_cause();
  for (Message& m : diagnostics_messages()) messages.push_back(std::move(m));
  std::vector<std::string> pdus;
  for (const Message& m : messages) pdus.push_back(error_indication(m.cause, m.diagnostics));

  const fixture::TsharkReading tshark =
      fixture::read_fields(pdus, fixture::LINK_USER0, kColumns, fixture::user_dlt("hnbap"));
  ASSERT_EQ(tshark.status, 0) << tshark.errors;
  ASSERT_EQ(tshark.rows.size(), messages.size()) << "tshark read another number of packets than written";
  for (size_t n = 0; n < messages.size(); ++n) {
    const Message& m = messages[n];
    const OCTETSTRING pdu((int)pdus[n].size(), (const unsigned char*)pdus[n].data());
    SCOPED_TRACE(m.what + ", PDU " + fixture::hex(pdu));
    fixture::expect_fields(tshark.rows[n], kColumns, expected(m.cause, m.diagnostics));
  }
}

}  // namespace
