/*
 * Builds the PFCP messages and information elements (IEs) that a test sends, and the patterns it
 * matches received ones against. The ts_ functions start from concrete headers and fill in fields,
 * while the tr_ functions start from wildcards and narrow the fields the caller names. Simple IE
 * templates nest into grouped ones, and these go into a message body placed on a copy of a shared
 * header. Default arguments, headers and prebuilt Apply Action templates are module-wide objects
 * that stay unset until post_init_module has run, so that must come before a call that relies on
 * them.
 */
#include "zuvoz/pfcp/PFCP_Templates.hh"

#include "kit/hand_written_module.hh"
#include "kit/module_value.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"

#include <cstring>
#include <vector>

namespace PFCP__Templates {

// The one spelling of the module's name: the location tracking and the module object both take it
// from here, so error positions and the registered module agree.
static const char module_name[] = "PFCP_Templates";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x50, 0x46, 0x43, 0x50, 0x5f, 0x54, 0x65, 0x6d,
                                                0x70, 0x6c, 0x61, 0x74, 0x65, 0x73, 0x00, 0x02};

namespace {

// Reports a template, or a function, to the runtime's location tracking for its call.
struct TemplateLocation : kit::TemplateLocation {
  // Each function makes this object as a named local on its first line. A temporary would end with
  // its own statement and would not cover the rest of the call.
  explicit TemplateLocation(const char* name) : kit::TemplateLocation(module_name, name) {}
};

// Gives exactly n bits, most significant first: bits(1, 8) is '00000001'B and bits(0, 4) is
// '0000'B. The value must fit into n bits, or int2bit raises a runtime error. The width matters,
// because a flag field and a spare field each expect their own length.
BITSTRING bits(int value, int n) {
  return int2bit(value, n);
}

// The IE header of a send template: its type, and a length of 0 that the encoder replaces.
template <class T>
T send_ie(int type) {
  // Only the two header fields are set. The other fields stay unset until the caller assigns them,
  // and a mandatory one that is forgotten surfaces as an error when the template is turned into a
  // value.
  T t;
  t.elementIdentifier() = type;
  t.lengthIndicator() = 0;
  return t;
}

// A receive template of an IE of `type` whose every other field is free: ? for a mandatory
// field (length and spare bits included), * for an optional one, until the caller narrows it.
template <class T>
T receive_ie(int type) {
  // The wildcard has to be in place before set_specific, which then spreads it over the fields. On
  // a fresh, unset template set_specific would leave the fields unset, and matching against them
  // would fail with an error instead of accepting anything.
  T t(ANY_VALUE);
  t.set_specific();
  t.elementIdentifier() = type;
  return t;
}

// A message template from its header template; the caller chooses the body's alternative.
PDU__PFCP_template send_message(const PDU__PFCP_template& header) {
  // Returns a copy, so setting a sequence number, SEID or body on the result leaves the shared
  // header template as it was for the next message.
  return PDU__PFCP_template(header);
}

}  // namespace

// The three Node ID types, given their values 0, 1 and 2 in pre_init_module. The IPv4 and FQDN
// helpers below write 0 and 2 as literals, so a change to these constants does not reach them.
KIT_MODULE_VALUE(const_, INTEGER, PFCP__Node__ID__IPv4)
KIT_MODULE_VALUE(const_, INTEGER, PFCP__Node__ID__IPv6)
KIT_MODULE_VALUE(const_, INTEGER, PFCP__Node__ID__FQDN)

// ---- Cause ----

Cause_template ts__PFCP__Cause(const e__PFCP__Cause& cause) {
  // The cause travels as one octet, so the enumerated value must lie in 0 to 255. A cause numbered
  // 1, for instance, becomes '01'O.
  TemplateLocation location("ts_PFCP_Cause");
  Cause_template t = send_ie<Cause_template>(19);
  t.causeValue() = int2oct(e__PFCP__Cause::enum2int(cause), 1);
  return t;
}

// Narrows the IE to one cause value. The length stays free, which is needed because a decoded IE
// carries its real length and not the 0 of a send template.
Cause_template tr__PFCP__Cause(const e__PFCP__Cause& cause) {
  TemplateLocation location("tr_PFCP_Cause");
  Cause_template t = receive_ie<Cause_template>(19);
  t.causeValue() = int2oct(e__PFCP__Cause::enum2int(cause), 1);
  return t;
}

// ---- Node ID ----

Node__ID_template ts__PFCP__Node__ID(const INTEGER_template& node_id_type, const OCTETSTRING_template& node_id_value) {
  // Type and spare share one octet, 4 bits each, and the value follows. Nothing here checks that
  // the value suits the type: the caller has to pair them, for example type 0 with a 4-octet IPv4
  // address.
  TemplateLocation location("ts_PFCP_Node_ID");
  Node__ID_template t = send_ie<Node__ID_template>(60);
  t.node__id__type() = node_id_type;
  t.spare() = bits(0, 4);
  t.node__id__value() = node_id_value;
  return t;
}

// Stand in for arguments the caller leaves out. set_default_values makes both ?, so a call without
// arguments accepts a Node ID of whatever type and value.
KIT_MODULE_VALUE(template_, INTEGER_template, tr__PFCP__Node__ID_id__type_defval)
KIT_MODULE_VALUE(template_, OCTETSTRING_template, tr__PFCP__Node__ID_id__value_defval)

Node__ID_template tr__PFCP__Node__ID(const INTEGER_template& id_type, const OCTETSTRING_template& id_value) {
  // The spare bits and the length keep their wildcards; only type and value take part in the
  // comparison.
  TemplateLocation location("tr_PFCP_Node_ID");
  Node__ID_template t = receive_ie<Node__ID_template>(60);
  t.node__id__type() = id_type;
  t.node__id__value() = id_value;
  return t;
}

// Fixes the type at 0, the IPv4 form, so the address should be the 4 octets in network order.
Node__ID_template ts__PFCP__Node__ID__ipv4(const OCTETSTRING_template& addr) {
  TemplateLocation location("ts_PFCP_Node_ID_ipv4");
  return ts__PFCP__Node__ID(0, addr);
}

// Because the type is fixed at 0, a Node ID of another type fails to match even when addr is a
// wildcard.
Node__ID_template tr__PFCP__Node__ID__ipv4(const OCTETSTRING_template& addr) {
  TemplateLocation location("tr_PFCP_Node_ID_ipv4");
  return tr__PFCP__Node__ID(0, addr);
}

Node__ID_template ts__PFCP__Node__ID__fqdn(const CHARSTRING& name) {
  TemplateLocation location("ts_PFCP_Node_ID_fqdn");
  return ts__PFCP__Node__ID(2, char2oct(name));
}

Node__ID_template tr__PFCP__Node__ID__fqdn(const OCTETSTRING_template& name) {
  TemplateLocation location("tr_PFCP_Node_ID_fqdn");
  return tr__PFCP__Node__ID(2, name);
}

// ---- Recovery Time Stamp ----

Recovery__Time__Stamp_template ts__PFCP__Recovery__Timestamp(const INTEGER_template& time) {
  // The time is a count of seconds on the NTP scale, which starts in 1900, and not Unix time. The
  // two differ by 2208988800 seconds, so a Unix time has to be converted before it is passed in.
  TemplateLocation location("ts_PFCP_Recovery_Timestamp");
  Recovery__Time__Stamp_template t = send_ie<Recovery__Time__Stamp_template>(96);
  t.time__value() = time;
  return t;
}

// Becomes ? at start-up, for callers that want the IE present but do not care about the time in
// it.
KIT_MODULE_VALUE(template_, INTEGER_template, tr__PFCP__Recovery__Timestamp_time__value_defval)

Recovery__Time__Stamp_template tr__PFCP__Recovery__Timestamp(const INTEGER_template& time_value) {
  // Passing a known time makes this a check that the peer has not restarted, since a restarted
  // peer reports a new time stamp.
  TemplateLocation location("tr_PFCP_Recovery_Timestamp");
  Recovery__Time__Stamp_template t = receive_ie<Recovery__Time__Stamp_template>(96);
  t.time__value() = time_value;
  return t;
}

// ---- F-SEID ----

F__SEID_template ts__PFCP__F__SEID__ipv4(const OCTETSTRING_template& addr_v4, const OCTETSTRING_template& seid) {
  // Flags and addresses have to agree: V4 is 1 and an IPv4 address is present, V6 is 0 and the
  // IPv6 address is omitted. A receiver uses the flags to tell which addresses follow the SEID, so
  // a change to one side needs the same change to the other.
  TemplateLocation location("ts_PFCP_F_SEID_ipv4");
  F__SEID_template t = send_ie<F__SEID_template>(57);
  t.v6() = bits(0, 1);
  t.v4() = bits(1, 1);
  t.spare() = bits(0, 6);
  t.seid() = seid;
  t.ipv4__address() = addr_v4;
  t.ipv6__address() = OMIT_VALUE;
  return t;
}

// Both become ? at start-up, so the bare template means an IPv4 F-SEID with whatever address and
// SEID.
KIT_MODULE_VALUE(template_, OCTETSTRING_template, tr__PFCP__F__SEID__ipv4_addr__v4_defval)
KIT_MODULE_VALUE(template_, OCTETSTRING_template, tr__PFCP__F__SEID__ipv4_seid_defval)

F__SEID_template tr__PFCP__F__SEID__ipv4(const OCTETSTRING_template& addr_v4, const OCTETSTRING_template& seid) {
  // Demands V6 at 0 and no IPv6 address. An F-SEID that carries both address families therefore
  // does not match, even with wildcards for both arguments. The spare bits are not compared.
  TemplateLocation location("tr_PFCP_F_SEID_ipv4");
  F__SEID_template t = receive_ie<F__SEID_template>(57);
  t.v6() = bits(0, 1);
  t.v4() = bits(1, 1);
  t.seid() = seid;
  t.ipv4__address() = addr_v4;
  t.ipv6__address() = OMIT_VALUE;
  return t;
}

// ---- Source and Destination Interface ----

Source__Interface_template ts__PFCP__Src__Iface(const e__PFCP__Src__Iface& iface) {
  // One octet holds the interface in 4 bits and 4 spare bits, so only enumerated values from 0 to
  // 15 fit.
  TemplateLocation location("ts_PFCP_Src_Iface");
  Source__Interface_template t = send_ie<Source__Interface_template>(20);
  t.interfacevalue() = e__PFCP__Src__Iface::enum2int(iface);
  t.spare() = bits(0, 4);
  return t;
}

// Compares the interface value alone. The spare bits stay free, so a sender that sets them still
// matches.
Source__Interface_template tr__PFCP__Src__Iface(const e__PFCP__Src__Iface& iface) {
  TemplateLocation location("tr_PFCP_Src_Iface");
  Source__Interface_template t = receive_ie<Source__Interface_template>(20);
  t.interfacevalue() = e__PFCP__Src__Iface::enum2int(iface);
  return t;
}

// Has the same layout as the Source Interface, 4 bits of value and 4 spare, but its own IE type,
// 42 instead of 20, and its own enumeration. A Source Interface cannot take its place in
// Forwarding Parameters.
Destination__Interface_template ts__PFCP__Destination__Interface(const e__PFCP__Dest__Iface& iface) {
  TemplateLocation location("ts_PFCP_Destination_Interface");
  Destination__Interface_template t = send_ie<Destination__Interface_template>(42);
  t.interface__value() = e__PFCP__Dest__Iface::enum2int(iface);
  t.spare() = bits(0, 4);
  return t;
}

// Like its source counterpart, fixes the type and the value and ignores the spare bits and the
// length.
Destination__Interface_template tr__PFCP__Destination__Interface(const e__PFCP__Dest__Iface& iface) {
  TemplateLocation location("tr_PFCP_Destination_Interface");
  Destination__Interface_template t = receive_ie<Destination__Interface_template>(42);
  t.interface__value() = e__PFCP__Dest__Iface::enum2int(iface);
  return t;
}

// ---- UE IP Address ----

KIT_MODULE_VALUE(const_, BOOLEAN, ts__PFCP__UE__IP__Address__v4_is__destination_defval)

UE__IP__Address_template ts__PFCP__UE__IP__Address__v4(const OCTETSTRING& addr, const BOOLEAN& is_destination) {
  // The S/D flag tells which address of a packet is compared with the UE's: with is_destination
  // true it is the destination, as for downlink traffic, and with false the source, as for uplink
  // traffic. The flags add up to one octet: V6, V4 and S/D with one bit each and 5 spare bits.
  TemplateLocation location("ts_PFCP_UE_IP_Address_v4");
  UE__IP__Address_template t = send_ie<UE__IP__Address_template>(93);
  t.v6() = bits(0, 1);
  t.v4() = bits(1, 1);
  t.sd() = Vexolan__Types::bool2bit(is_destination);
  t.spare() = bits(0, 5);
  t.ipv4__address() = addr;
  t.ipv6__address() = OMIT_VALUE;
  return t;
}

// ---- F-TEID ----

F__TEID_template ts__PFCP__F__TEID__ipv4(const OCTETSTRING& teid, const OCTETSTRING& addr) {
  // The form with a known tunnel: CH is 0, so TEID and address must both be present, and CHID is
  // 0, so no choose ID may follow. The choose form below is the reverse of this one.
  TemplateLocation location("ts_PFCP_F_TEID_ipv4");
  F__TEID_template t = send_ie<F__TEID_template>(21);
  t.v4() = bits(1, 1);
  t.v6() = bits(0, 1);
  t.ch() = bits(0, 1);
  t.chid() = bits(0, 1);
  t.spare() = bits(0, 4);
  t.teid() = teid;
  t.ipv4__address() = addr;
  t.ipv6__address() = OMIT_VALUE;
  t.choose__id() = OMIT_VALUE;
  return t;
}

// Set to omit at start-up, so by default the request carries no choose ID.
KIT_MODULE_VALUE(template_, OCTETSTRING_template, ts__PFCP__F__TEID__choose__v4_choose__id_defval)

F__TEID_template ts__PFCP__F__TEID__choose__v4(const OCTETSTRING_template& choose_id) {
  // With CH at 1 the sender asks the user-plane function to pick the tunnel, so TEID and addresses
  // have to be left out. V4 stays 1 to say which kind of address is wanted. PDRs that carry the
  // same choose ID ask to share one F-TEID.
  TemplateLocation location("ts_PFCP_F_TEID_choose_v4");
  F__TEID_template t = send_ie<F__TEID_template>(21);
  t.v4() = bits(1, 1);
  t.v6() = bits(0, 1);
  t.ch() = bits(1, 1);
  t.chid() = bits(0, 1);  // the encoder sets it when a choose ID goes out
  t.spare() = bits(0, 4);
  t.teid() = OMIT_VALUE;
  t.ipv4__address() = OMIT_VALUE;
  t.ipv6__address() = OMIT_VALUE;
  t.choose__id() = choose_id;
  return t;
}

// ---- Network Instance ----

OCTETSTRING f__netinst__str__to__qname(const CHARSTRING& name) {
  // Turns a dotted name into DNS label form, where each label follows an octet with its length.
  // "ims.org" becomes 03 'i' 'm' 's' 03 'o' 'r' 'g'. The location object makes an error raised
  // below show up under the function's name.
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_netinst_str_to_qname");
  const char* text = (const char*)name;
  const int length = name.lengthof();
  std::vector<unsigned char> out;
  // Each dot gives way to a length octet and the first label gets one more, so a name of n
  // characters needs n + 1 octets: 7 characters of "ims.org" become 8 octets.
  out.reserve(length + 1);
  int start = 0;
  // The condition never changes within the loop; it only lets an empty name skip it and yield an
  // empty octet string. A name with text leaves by the break after its last label, or by an error.
  while (length > 0) {
    // The search covers only what is left of the name. After a trailing dot nothing is left, so no
    // dot is found, end equals length and the label is empty: "ims." gets to start 4 and label 0.
    const char* dot = (const char*)memchr(text + start, '.', length - start);
    const int end = dot ? (int)(dot - text) : length;
    const int label = end - start;
    // A length octet of 0 marks the end of a DNS name, so an empty label in the middle would cut
    // the name short for a reader. A leading dot, a doubled dot and a trailing dot all end up
    // here. TTCN_error does not return.
    if (label == 0)
      TTCN_error("f_netinst_str_to_qname: the name \"%s\" has an empty label at offset %d; a DNS name's labels "
                 "hold 1 to 63 octets.",
                 text, start);
    // In DNS encoding the top two bits of a length octet are reserved for compression pointers,
    // which leaves 6 bits, and so at most 63, for the length. This check also keeps the cast to
    // one octet below from losing bits.
    if (label > 63)
      TTCN_error("f_netinst_str_to_qname: the label at offset %d of the name \"%s\" has %d octets; a DNS name's "
                 "labels hold 1 to 63 octets.",
                 start, text, label);
    out.push_back((unsigned char)label);
    out.insert(out.end(), text + start, text + end);
    // Without a further dot this was the last label. Leaving here also keeps start from moving
    // past the end of the text.
    if (!dot) break;
    start = end + 1;
  }
  // No closing zero octet is added, so the result ends with the last character of the last label.
  return OCTETSTRING((int)out.size(), out.data());
}

// Takes the dotted text and encodes it on the way in, so a malformed name raises its error here,
// while the template is built, and not when the message is sent. An empty name gives an IE with an
// empty value.
Network__Instance_template ts__PFCP__Network__Instance(const CHARSTRING& name) {
  TemplateLocation location("ts_PFCP_Network_Instance");
  Network__Instance_template t = send_ie<Network__Instance_template>(22);
  t.pdn__instance() = f__netinst__str__to__qname(name);
  return t;
}

// ---- Apply Action ----

KIT_MODULE_VALUE(const_, BITSTRING, ts__PFCP__Apply__Action_forw_defval)
KIT_MODULE_VALUE(const_, BITSTRING, ts__PFCP__Apply__Action_drop_defval)
KIT_MODULE_VALUE(const_, BITSTRING, ts__PFCP__Apply__Action_buff_defval)

Apply__Action_template ts__PFCP__Apply__Action(const BITSTRING& forw, const BITSTRING& drop, const BITSTRING& buff) {
  // The parameters come in the order forw, drop, buff, but the IE starts with drop. All three are
  // bit strings, so swapped arguments would compile and send the wrong action. Each must be one
  // bit long: with nocp, dupl and 3 spare bits they fill the octet.
  TemplateLocation location("ts_PFCP_Apply_Action");
  Apply__Action_template t = send_ie<Apply__Action_template>(44);
  t.drop() = drop;
  t.forw() = forw;
  t.buff() = buff;
  t.nocp() = bits(0, 1);
  t.dupl() = bits(0, 1);
  t.spare() = bits(0, 3);
  return t;
}

// These receive defaults are 0 and not a wildcard. Asking for forw = 1 alone thus also demands
// drop = 0 and buff = 0, and an action with both FORW and BUFF set does not match.
KIT_MODULE_VALUE(template_, BITSTRING_template, tr__PFCP__Apply__Action_forw_defval)
KIT_MODULE_VALUE(template_, BITSTRING_template, tr__PFCP__Apply__Action_drop_defval)
KIT_MODULE_VALUE(template_, BITSTRING_template, tr__PFCP__Apply__Action_buff_defval)

Apply__Action_template tr__PFCP__Apply__Action(const BITSTRING_template& forw, const BITSTRING_template& drop,
                                               const BITSTRING_template& buff) {
  // nocp, dupl and the spare bits keep their wildcards, so an action that also notifies the
  // control plane or duplicates packets still matches on its three main flags.
  TemplateLocation location("tr_PFCP_Apply_Action");
  Apply__Action_template t = receive_ie<Apply__Action_template>(44);
  t.drop() = drop;
  t.forw() = forw;
  t.buff() = buff;
  return t;
}

// Ready-made actions with a single flag set, in a send and a receive form each. They are filled at
// module start-up, after the flag defaults they are built from.
KIT_MODULE_VALUE(template_, Apply__Action_template, ts__PFCP__Apply__Action__FORW)
KIT_MODULE_VALUE(template_, Apply__Action_template, tr__PFCP__Apply__Action__FORW)
KIT_MODULE_VALUE(template_, Apply__Action_template, ts__PFCP__Apply__Action__DROP)
KIT_MODULE_VALUE(template_, Apply__Action_template, tr__PFCP__Apply__Action__DROP)
KIT_MODULE_VALUE(template_, Apply__Action_template, ts__PFCP__Apply__Action__BUFF)
KIT_MODULE_VALUE(template_, Apply__Action_template, tr__PFCP__Apply__Action__BUFF)

// ---- Outer Header Creation and Removal ----

Outer__Header__Creation_template ts__PFCP__Outer__Header__Creation__GTP__ipv4(const OCTETSTRING_template& teid,
                                                                              const OCTETSTRING_template& addr) {
  // The two description octets say which header to add, and the fields after them have to fit: bit
  // 1 of the first octet stands for GTP-U/UDP/IPv4, which needs a TEID and an IPv4 address. The
  // IPv6 address and the UDP port belong to other descriptions and are omitted.
  TemplateLocation location("ts_PFCP_Outer_Header_Creation_GTP_ipv4");
  Outer__Header__Creation_template t = send_ie<Outer__Header__Creation_template>(84);
  t.ohc__description__oct5() = bits(1, 8);  // GTP-U/UDP/IPv4
  t.ohc__description__oct6() = bits(0, 8);
  t.teid() = teid;
  t.ipv4() = addr;
  t.ipv6() = OMIT_VALUE;
  t.udp__port() = OMIT_VALUE;
  return t;
}

// Both become ? at start-up. The bare template then checks the kind of tunnel without checking
// where it leads.
KIT_MODULE_VALUE(template_, OCTETSTRING_template, tr__PFCP__Outer__Header__Creation__GTP__ipv4_remote__teid_defval)
KIT_MODULE_VALUE(template_, OCTETSTRING_template, tr__PFCP__Outer__Header__Creation__GTP__ipv4_remote__addr__v4_defval)

Outer__Header__Creation_template tr__PFCP__Outer__Header__Creation__GTP__ipv4(const OCTETSTRING_template& remote_teid,
                                                                              const OCTETSTRING_template& remote_addr_v4) {
  // Both description octets must match exactly, so a request for an additional kind of header
  // fails. The UDP port is not narrowed and may be present or absent.
  TemplateLocation location("tr_PFCP_Outer_Header_Creation_GTP_ipv4");
  Outer__Header__Creation_template t = receive_ie<Outer__Header__Creation_template>(84);
  t.ohc__description__oct5() = bits(1, 8);
  t.ohc__description__oct6() = bits(0, 8);
  t.teid() = remote_teid;
  t.ipv4() = remote_addr_v4;
  t.ipv6() = OMIT_VALUE;
  return t;
}

// Sends one octet naming the header to strip from incoming packets. The enumerated value goes out
// as it is, so it has to fit that octet.
Outer__Header__Removal_template ts__PFCP__Outer__Header__Removal(const e__PFCP__Outer__Header__Removal& description) {
  TemplateLocation location("ts_PFCP_Outer_Header_Removal");
  Outer__Header__Removal_template t = send_ie<Outer__Header__Removal_template>(95);
  t.ohc__description() = e__PFCP__Outer__Header__Removal::enum2int(description);
  return t;
}

// Matches one exact kind of removal. To accept any kind, or none, callers pass a wildcard in place
// of this template, as the Create PDR default does.
Outer__Header__Removal_template tr__PFCP__Outer__Header__Removal(const e__PFCP__Outer__Header__Removal& description) {
  TemplateLocation location("tr_PFCP_Outer_Header_Removal");
  Outer__Header__Removal_template t = receive_ie<Outer__Header__Removal_template>(95);
  t.ohc__description() = e__PFCP__Outer__Header__Removal::enum2int(description);
  return t;
}

// ---- FAR ID, PDR ID, Precedence ----

FAR__ID_template ts__PFCP__FAR__ID(const INTEGER_template& far_id) {
  // The number ties rules together: a PDR names the FAR it uses by this value, so the value in
  // Create FAR and the one in Create PDR must be equal.
  TemplateLocation location("ts_PFCP_FAR_ID");
  FAR__ID_template t = send_ie<FAR__ID_template>(108);
  t.id__value() = far_id;
  return t;
}

// Becomes ? at start-up: the IE must be there, with whatever number.
KIT_MODULE_VALUE(template_, INTEGER_template, tr__PFCP__FAR__ID_far__id_defval)

FAR__ID_template tr__PFCP__FAR__ID(const INTEGER_template& far_id) {
  // Used inside the Create FAR, Update FAR and Create PDR patterns, which pass their far_id
  // straight through, so a wildcard given to them ends up in this value.
  TemplateLocation location("tr_PFCP_FAR_ID");
  FAR__ID_template t = receive_ie<FAR__ID_template>(108);
  t.id__value() = far_id;
  return t;
}

// Takes the rule ID as octets, not as a number. Callers with a number convert it to 2 octets
// first, as the Create PDR templates do, so that 1 becomes '0001'O.
PDR__ID_template ts__PFCP__PDR__ID(const OCTETSTRING_template& rule_id) {
  TemplateLocation location("ts_PFCP_PDR_ID");
  PDR__ID_template t = send_ie<PDR__ID_template>(56);
  t.rule__id() = rule_id;
  return t;
}

// An exact rule ID has to be given as 2 octets, since octet strings of different length never
// match: '01'O does not match a received '0001'O.
PDR__ID_template tr__PFCP__PDR__ID(const OCTETSTRING_template& rule_id) {
  TemplateLocation location("tr_PFCP_PDR_ID");
  PDR__ID_template t = receive_ie<PDR__ID_template>(56);
  t.rule__id() = rule_id;
  return t;
}

// Orders PDRs that match the same packet. A lower number wins, so 0 is the strongest precedence.
Precedence_template ts__PFCP__Precedence(const INTEGER_template& precedence) {
  TemplateLocation location("ts_PFCP_Precedence");
  Precedence_template t = send_ie<Precedence_template>(29);
  t.precedence__value() = precedence;
  return t;
}

// The receive pattern for Create PDR passes ? here, which asks for a Precedence IE but accepts
// whichever number the peer chose.
Precedence_template tr__PFCP__Precedence(const INTEGER_template& precedence) {
  TemplateLocation location("tr_PFCP_Precedence");
  Precedence_template t = receive_ie<Precedence_template>(29);
  t.precedence__value() = precedence;
  return t;
}

// ---- PDI ----

KIT_MODULE_VALUE(template_, F__TEID_template, ts__PFCP__PDI_local__F__TEID_defval)
KIT_MODULE_VALUE(template_, UE__IP__Address_template, ts__PFCP__PDI_ue__addr__v4_defval)
KIT_MODULE_VALUE(template_, Network__Instance_template, ts__PFCP__PDI_network__instance_defval)

PDI__IE_template ts__PFCP__PDI(const e__PFCP__Src__Iface& src_iface, const F__TEID_template& local_F_TEID,
                               const UE__IP__Address_template& ue_addr_v4,
                               const Network__Instance_template& network_instance) {
  // Only the interface is built here from an enumerated value. The other arguments are complete IE
  // templates, or omit, which is their default, and go into the group unchanged.
  TemplateLocation location("ts_PFCP_PDI");
  PDI__IE_template t = send_ie<PDI__IE_template>(2);
  PDI__IE_grouped__ie_template& body = t.grouped__ie();
  body.source__interface() = ts__PFCP__Src__Iface(src_iface);
  body.local__F__TEID() = local_F_TEID;
  body.pdn__instance() = network_instance;
  body.ue__ip__address() = ue_addr_v4;
  // Has to come after the assignments: it turns only optional fields that are still unset into
  // omit. Without it the remaining optional IEs of the group would stay unset and the template
  // could not be turned into a value to send.
  t.set_implicit_omit();
  return t;
}

// These become * at start-up, not ?, because the IEs are optional in a PDI. With ? a PDI that
// lacks one of them would be rejected.
KIT_MODULE_VALUE(template_, F__TEID_template, tr__PFCP__PDI_local__F__TEID_defval)
KIT_MODULE_VALUE(template_, UE__IP__Address_template, tr__PFCP__PDI_ue__addr__v4_defval)
KIT_MODULE_VALUE(template_, Network__Instance_template, tr__PFCP__PDI_network__instance_defval)

PDI__IE_template tr__PFCP__PDI(const e__PFCP__Src__Iface& src_iface, const F__TEID_template& local_F_TEID,
                               const UE__IP__Address_template& ue_addr_v4,
                               const Network__Instance_template& network_instance) {
  // IEs of the group that are not named here keep the * from receive_ie, so a PDI carrying further
  // filters still matches.
  TemplateLocation location("tr_PFCP_PDI");
  PDI__IE_template t = receive_ie<PDI__IE_template>(2);
  PDI__IE_grouped__ie_template& body = t.grouped__ie();
  body.source__interface() = tr__PFCP__Src__Iface(src_iface);
  body.local__F__TEID() = local_F_TEID;
  body.pdn__instance() = network_instance;
  body.ue__ip__address() = ue_addr_v4;
  return t;
}

// ---- Forwarding Parameters ----

KIT_MODULE_VALUE(template_, Outer__Header__Creation_template, ts__PFCP__Forwarding__Parameters_ohc_defval)
KIT_MODULE_VALUE(template_, Network__Instance_template, ts__PFCP__Forwarding__Parameters_network__instance_defval)

Forwarding__Parameters_template ts__PFCP__Forwarding__Parameters(const e__PFCP__Dest__Iface& dest_iface,
                                                                 const Outer__Header__Creation_template& ohc,
                                                                 const Network__Instance_template& network_instance) {
  // States the target interface of forwarded packets, and optionally the tunnel header to add and
  // the network instance. With the defaults both options are omitted, which suits plain IP
  // forwarding without a tunnel.
  TemplateLocation location("ts_PFCP_Forwarding_Parameters");
  Forwarding__Parameters_template t = send_ie<Forwarding__Parameters_template>(4);
  Forwarding__Parameters_grouped__ie_template& body = t.grouped__ie();
  body.destination__interface() = ts__PFCP__Destination__Interface(dest_iface);
  body.pdn__Instance() = network_instance;
  body.outer__header__creation() = ohc;
  t.set_implicit_omit();
  return t;
}

// Both accept presence and absence, so a pattern with only an interface matches forwarding with or
// without a tunnel header.
KIT_MODULE_VALUE(template_, Outer__Header__Creation_template, tr__PFCP__Forwarding__Parameters_ohc_defval)
KIT_MODULE_VALUE(template_, Network__Instance_template, tr__PFCP__Forwarding__Parameters_network__instance_defval)

Forwarding__Parameters_template tr__PFCP__Forwarding__Parameters(const e__PFCP__Dest__Iface& dest_iface,
                                                                 const Outer__Header__Creation_template& ohc,
                                                                 const Network__Instance_template& network_instance) {
  // To insist that no tunnel header is requested, a caller passes omit for ohc; the default would
  // let one through.
  TemplateLocation location("tr_PFCP_Forwarding_Parameters");
  Forwarding__Parameters_template t = receive_ie<Forwarding__Parameters_template>(4);
  Forwarding__Parameters_grouped__ie_template& body = t.grouped__ie();
  body.destination__interface() = tr__PFCP__Destination__Interface(dest_iface);
  body.pdn__Instance() = network_instance;
  body.outer__header__creation() = ohc;
  return t;
}

// All three default to omit, since an update carries only what changes.
KIT_MODULE_VALUE(template_, Destination__Interface_template, ts__PFCP__Update__Forwarding__Parameters_dest__iface_defval)
KIT_MODULE_VALUE(template_, Outer__Header__Creation_template, ts__PFCP__Update__Forwarding__Parameters_ohc_defval)
KIT_MODULE_VALUE(template_, Network__Instance_template,
                   ts__PFCP__Update__Forwarding__Parameters_network__instance_defval)

Update__Forwarding__Parameters_template ts__PFCP__Update__Forwarding__Parameters(
    const Destination__Interface_template& dest_iface, const Outer__Header__Creation_template& ohc,
    const Network__Instance_template& network_instance) {
  // Unlike the create form, this takes the destination interface as a whole IE template and not as
  // an enumerated value, so that it can be left out. Callers that do set it wrap the value with
  // ts_PFCP_Destination_Interface.
  TemplateLocation location("ts_PFCP_Update_Forwarding_Parameters");
  Update__Forwarding__Parameters_template t = send_ie<Update__Forwarding__Parameters_template>(11);
  Update__Forwarding__Parameters_grouped__ie_template& body = t.grouped__ie();
  body.destination__interface() = dest_iface;
  body.pdn__Instance() = network_instance;
  body.outer__header__creation() = ohc;
  t.set_implicit_omit();
  return t;
}

// Each of the three accepts absence as well, because a peer may update one parameter and leave the
// others alone.
KIT_MODULE_VALUE(template_, Destination__Interface_template, tr__PFCP__Update__Forwarding__Parameters_dest__iface_defval)
KIT_MODULE_VALUE(template_, Outer__Header__Creation_template, tr__PFCP__Update__Forwarding__Parameters_ohc_defval)
KIT_MODULE_VALUE(template_, Network__Instance_template,
                   tr__PFCP__Update__Forwarding__Parameters_network__instance_defval)

Update__Forwarding__Parameters_template tr__PFCP__Update__Forwarding__Parameters(
    const Destination__Interface_template& dest_iface, const Outer__Header__Creation_template& ohc,
    const Network__Instance_template& network_instance) {
  // With only defaults this matches every update of forwarding parameters. Name the IE a test
  // depends on, such as the new tunnel header.
  TemplateLocation location("tr_PFCP_Update_Forwarding_Parameters");
  Update__Forwarding__Parameters_template t = receive_ie<Update__Forwarding__Parameters_template>(11);
  Update__Forwarding__Parameters_grouped__ie_template& body = t.grouped__ie();
  body.destination__interface() = dest_iface;
  body.pdn__Instance() = network_instance;
  body.outer__header__creation() = ohc;
  return t;
}

// ---- Create FAR and Update FAR ----

Create__FAR_template ts__PFCP__Create__FAR(const INTEGER_template& far_id, const Apply__Action_template& aa,
                                           const Forwarding__Parameters_template& fp) {
  // Wraps the plain number into a FAR ID IE, while action and parameters arrive ready-made. For a
  // FAR that drops or buffers there is nowhere to forward to, so omit can be passed for fp.
  TemplateLocation location("ts_PFCP_Create_FAR");
  Create__FAR_template t = send_ie<Create__FAR_template>(3);
  Create__FAR_grouped__ie_template& body = t.grouped__ie();
  body.far__id() = ts__PFCP__FAR__ID(far_id);
  body.apply__action() = aa;
  body.forwarding__parameters() = fp;
  t.set_implicit_omit();
  return t;
}

// FAR ID and action become ?, so they must be present. The forwarding parameters become *, since a
// FAR that does not forward may lack them.
KIT_MODULE_VALUE(template_, INTEGER_template, tr__PFCP__Create__FAR_far__id_defval)
KIT_MODULE_VALUE(template_, Apply__Action_template, tr__PFCP__Create__FAR_aa_defval)
KIT_MODULE_VALUE(template_, Forwarding__Parameters_template, tr__PFCP__Create__FAR_fp_defval)

Create__FAR_template tr__PFCP__Create__FAR(const INTEGER_template& far_id, const Apply__Action_template& aa,
                                           const Forwarding__Parameters_template& fp) {
  // Matches one Create FAR. In a session request it is an element of the list, so the caller
  // composes a list template from one such pattern per expected FAR.
  TemplateLocation location("tr_PFCP_Create_FAR");
  Create__FAR_template t = receive_ie<Create__FAR_template>(3);
  Create__FAR_grouped__ie_template& body = t.grouped__ie();
  body.far__id() = tr__PFCP__FAR__ID(far_id);
  body.apply__action() = aa;
  body.forwarding__parameters() = fp;
  return t;
}

Update__FAR_template ts__PFCP__Update__FAR(const INTEGER_template& far_id, const Apply__Action_template& aa,
                                           const Update__Forwarding__Parameters_template& fp) {
  // Refers to an existing FAR by its number. The parameters must be of the update type (IE 11),
  // not the create type (IE 4); the parameter's C++ type enforces this.
  TemplateLocation location("ts_PFCP_Update_FAR");
  Update__FAR_template t = send_ie<Update__FAR_template>(10);
  Update__FAR_grouped__ie_template& body = t.grouped__ie();
  body.far__id() = ts__PFCP__FAR__ID(far_id);
  body.apply__action() = aa;
  body.forwarding__parameters() = fp;
  t.set_implicit_omit();
  return t;
}

// The same split as for Create FAR: number and action have to be present, the forwarding
// parameters may be missing.
KIT_MODULE_VALUE(template_, INTEGER_template, tr__PFCP__Update__FAR_far__id_defval)
KIT_MODULE_VALUE(template_, Apply__Action_template, tr__PFCP__Update__FAR_aa_defval)
KIT_MODULE_VALUE(template_, Update__Forwarding__Parameters_template, tr__PFCP__Update__FAR_fp_defval)

Update__FAR_template tr__PFCP__Update__FAR(const INTEGER_template& far_id, const Apply__Action_template& aa,
                                           const Update__Forwarding__Parameters_template& fp) {
  // An update that changes only the tunnel but carries no Apply Action does not fit the default
  // for aa.
  TemplateLocation location("tr_PFCP_Update_FAR");
  Update__FAR_template t = receive_ie<Update__FAR_template>(10);
  Update__FAR_grouped__ie_template& body = t.grouped__ie();
  body.far__id() = tr__PFCP__FAR__ID(far_id);
  body.apply__action() = aa;
  body.forwarding__parameters() = fp;
  return t;
}

// ---- Create PDR and Created PDR ----

KIT_MODULE_VALUE(template_, Outer__Header__Removal_template, ts__PFCP__Create__PDR_ohr_defval)

Create__PDR_template ts__PFCP__Create__PDR(const INTEGER& pdr_id, const PDI__IE_template& pdi,
                                           const Outer__Header__Removal_template& ohr, const INTEGER_template& far_id) {
  // The PDR number becomes 2 octets, so it must lie in 0 to 65535; int2oct raises an error outside
  // that range. Each PDR built here gets precedence 0, so PDRs of one session do not outrank each
  // other and their PDIs should not overlap.
  TemplateLocation location("ts_PFCP_Create_PDR");
  Create__PDR_template t = send_ie<Create__PDR_template>(1);
  Create__PDR_grouped__ie_template& body = t.grouped__ie();
  body.pdr__id() = ts__PFCP__PDR__ID(int2oct(pdr_id, 2));
  body.precedence() = ts__PFCP__Precedence(0);
  body.pdi() = pdi;
  body.outer__header__removal() = ohr;
  // Gives the list exactly one element, the FAR that handles packets matching this PDR.
  body.FAR__ID__list().set_size(1);
  body.FAR__ID__list()[0] = ts__PFCP__FAR__ID(far_id);
  t.set_implicit_omit();
  return t;
}

// The PDI is ? because it must be present, the header removal * because it is optional, and the
// FAR number ? for whichever FAR the peer picked.
KIT_MODULE_VALUE(template_, PDI__IE_template, tr__PFCP__Create__PDR_pdi_defval)
KIT_MODULE_VALUE(template_, Outer__Header__Removal_template, tr__PFCP__Create__PDR_ohr_defval)
KIT_MODULE_VALUE(template_, INTEGER_template, tr__PFCP__Create__PDR_far__id_defval)

Create__PDR_template tr__PFCP__Create__PDR(const INTEGER& pdr_id, const PDI__IE_template& pdi,
                                           const Outer__Header__Removal_template& ohr, const INTEGER_template& far_id) {
  // The PDR number has no wildcard form here: it is a plain integer converted to 2 octets, so the
  // pattern always asks for one particular PDR.
  TemplateLocation location("tr_PFCP_Create_PDR");
  Create__PDR_template t = receive_ie<Create__PDR_template>(1);
  Create__PDR_grouped__ie_template& body = t.grouped__ie();
  body.pdr__id() = tr__PFCP__PDR__ID(int2oct(pdr_id, 2));
  body.precedence() = tr__PFCP__Precedence(ANY_VALUE);
  body.pdi() = pdi;
  body.outer__header__removal() = ohr;
  // Fixes the length as well as the element, so a PDR without a FAR ID, or with two of them, does
  // not match even when far_id is ?.
  body.FAR__ID__list().set_size(1);
  body.FAR__ID__list()[0] = tr__PFCP__FAR__ID(far_id);
  return t;
}

Created__PDR_template ts__PFCP__Created__PDR(const PDR__ID& pdr_id, const F__TEID_template& local_F_TEID) {
  // Takes the PDR ID as a decoded IE value, not as a number, so a responder can hand back the very
  // IE it received in the Create PDR. The F-TEID is the one chosen for that PDR, which tells the
  // control plane what a CHOOSE request led to.
  TemplateLocation location("ts_PFCP_Created_PDR");
  Created__PDR_template t = send_ie<Created__PDR_template>(8);
  Created__PDR_grouped__ie_template& body = t.grouped__ie();
  body.pdr__id() = pdr_id;
  body.local__F__TEID() = local_F_TEID;
  return t;
}

// ---- Message header ----

KIT_MODULE_VALUE(template_, PDU__PFCP_template, ts__PDU__PFCP__)
KIT_MODULE_VALUE(template_, PDU__PFCP_template, tr__PDU__PFCP__)

// ---- Heartbeat ----

PDU__PFCP_template ts__PFCP__Heartbeat__Req(const INTEGER_template& recovery_time_stamp) {
  // Touching heartbeat_request selects that alternative of the body. The sequence number keeps the
  // header's 0, which asks the emulation to number the request.
  TemplateLocation location("ts_PFCP_Heartbeat_Req");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.message__body().heartbeat__request().recovery__time__stamp() = ts__PFCP__Recovery__Timestamp(recovery_time_stamp);
  return t;
}

// Becomes ? at start-up, so a Heartbeat Request is recognised whatever time stamp it carries.
KIT_MODULE_VALUE(template_, INTEGER_template, tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval)

PDU__PFCP_template tr__PFCP__Heartbeat__Req(const INTEGER_template& recovery_time_stamp) {
  // Also the way to tell a heartbeat from other messages: the header is free but for the version,
  // so the chosen body alternative does the selecting.
  TemplateLocation location("tr_PFCP_Heartbeat_Req");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  t.message__body().heartbeat__request().recovery__time__stamp() = tr__PFCP__Recovery__Timestamp(recovery_time_stamp);
  return t;
}

// Takes no sequence number, unlike the other responses here. The field stays 0, so the caller has
// to copy the request's number into the result, or the peer cannot pair the two.
PDU__PFCP_template ts__PFCP__Heartbeat__Resp(const INTEGER_template& recovery_time_stamp) {
  TemplateLocation location("ts_PFCP_Heartbeat_Resp");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.message__body().heartbeat__response().recovery__time__stamp() = ts__PFCP__Recovery__Timestamp(recovery_time_stamp);
  return t;
}

// Becomes ? at start-up; give the peer's earlier time stamp instead to notice that it restarted.
KIT_MODULE_VALUE(template_, INTEGER_template, tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval)

PDU__PFCP_template tr__PFCP__Heartbeat__Resp(const INTEGER_template& recovery_time_stamp) {
  // Does not narrow the sequence number. A caller that waits for the answer to one particular
  // request sets it on the returned template.
  TemplateLocation location("tr_PFCP_Heartbeat_Resp");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  t.message__body().heartbeat__response().recovery__time__stamp() =
      tr__PFCP__Recovery__Timestamp(recovery_time_stamp);
  return t;
}

// ---- Association set-up and release ----
// A receive body starts free (? and *) and is narrowed field by field; a send body leaves its
// unset optional IEs out.

PDU__PFCP_template ts__PFCP__Assoc__Setup__Req(const Node__ID_template& node_id, const INTEGER& recovery_time_stamp) {
  // An association belongs to the node and not to a session, so the header's SEID stays omitted.
  // The recovery time should equal the one sent in heartbeats, since a different value looks like
  // a restart to the peer.
  TemplateLocation location("ts_PFCP_Assoc_Setup_Req");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  PFCP__Association__Setup__Request_template& body = t.message__body().pfcp__association__setup__request();
  body.node__id() = node_id;
  body.time__stamp() = ts__PFCP__Recovery__Timestamp(recovery_time_stamp);
  body.set_implicit_omit();
  return t;
}

// Becomes ? at start-up, to accept a set-up from whichever node asks.
KIT_MODULE_VALUE(template_, Node__ID_template, tr__PFCP__Assoc__Setup__Req_node__id_defval)

PDU__PFCP_template tr__PFCP__Assoc__Setup__Req(const Node__ID_template& node_id) {
  // Leaves all IEs but the Node ID free, so a peer may list its features or add other optional IEs
  // and still match.
  TemplateLocation location("tr_PFCP_Assoc_Setup_Req");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  PFCP__Association__Setup__Request_template& body = t.message__body().pfcp__association__setup__request();
  // Must come before the Node ID is narrowed: assigned afterwards, it would overwrite the whole
  // body, and every association set-up would match.
  body = ANY_VALUE;
  body.node__id() = node_id;
  return t;
}

PDU__PFCP_template ts__PFCP__Assoc__Setup__Resp(const INTEGER& sequence_number, const Node__ID_template& node_id,
                                                const Cause_template& cause, const INTEGER& recovery_time_stamp) {
  // sequence_number has to be the one of the request being answered. Optional IEs beyond these
  // three are omitted, so a caller that wants to advertise features sets them on the returned
  // template.
  TemplateLocation location("ts_PFCP_Assoc_Setup_Resp");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.sequence__number() = sequence_number;
  PFCP__Association__Setup__Response_template& body = t.message__body().pfcp__association__setup__response();
  body.node__id() = node_id;
  body.cause() = cause;
  body.time__stamp() = ts__PFCP__Recovery__Timestamp(recovery_time_stamp);
  body.set_implicit_omit();
  return t;
}

// The cause becomes ? here, so by default a refusal matches as well. This differs from the session
// responses, whose default demands an accepted request.
KIT_MODULE_VALUE(template_, Node__ID_template, tr__PFCP__Assoc__Setup__Resp_node__id_defval)
KIT_MODULE_VALUE(template_, Cause_template, tr__PFCP__Assoc__Setup__Resp_cause_defval)

PDU__PFCP_template tr__PFCP__Assoc__Setup__Resp(const Node__ID_template& node_id, const Cause_template& cause) {
  // Pass a Cause template to insist on success; otherwise the test has to look at the cause of the
  // received message itself.
  TemplateLocation location("tr_PFCP_Assoc_Setup_Resp");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  PFCP__Association__Setup__Response_template& body = t.message__body().pfcp__association__setup__response();
  body = ANY_VALUE;
  body.node__id() = node_id;
  body.cause() = cause;
  return t;
}

// The Node ID is the only IE; it names the node whose association ends. The sequence number is
// left at 0 for the emulation to fill in.
PDU__PFCP_template ts__PFCP__Assoc__Release__Req(const Node__ID_template& node_id) {
  TemplateLocation location("ts_PFCP_Assoc_Release_Req");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.message__body().pfcp__association__release__request().node__id() = node_id;
  return t;
}

// Becomes ? at start-up, so a release is accepted from whichever node sends it.
KIT_MODULE_VALUE(template_, Node__ID_template, tr__PFCP__Assoc__Release__Req_node__id_defval)

PDU__PFCP_template tr__PFCP__Assoc__Release__Req(const Node__ID_template& node_id) {
  // The header wildcards accept the peer's sequence number. The responder then reads it from the
  // received message for its answer.
  TemplateLocation location("tr_PFCP_Assoc_Release_Req");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  t.message__body().pfcp__association__release__request().node__id() = node_id;
  return t;
}

PDU__PFCP_template ts__PFCP__Assoc__Release__Resp(const INTEGER& sequence_number, const Node__ID_template& node_id,
                                                  const Cause_template& cause) {
  // Answers a release: the number comes from the request, while the Node ID is that of the
  // responder, not of the requester.
  TemplateLocation location("ts_PFCP_Assoc_Release_Resp");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.sequence__number() = sequence_number;
  PFCP__Association__Release__Response_template& body = t.message__body().pfcp__association__release__response();
  body.node__id() = node_id;
  body.cause() = cause;
  return t;
}

// Both become ?, so the default pattern also takes a release that the peer refused.
KIT_MODULE_VALUE(template_, Node__ID_template, tr__PFCP__Assoc__Release__Resp_node__id_defval)
KIT_MODULE_VALUE(template_, Cause_template, tr__PFCP__Assoc__Release__Resp_cause_defval)

PDU__PFCP_template tr__PFCP__Assoc__Release__Resp(const Node__ID_template& node_id, const Cause_template& cause) {
  // Checks only these two IEs and not the sequence number, so with several releases under way it
  // does not tell their answers apart.
  TemplateLocation location("tr_PFCP_Assoc_Release_Resp");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  PFCP__Association__Release__Response_template& body = t.message__body().pfcp__association__release__response();
  body.node__id() = node_id;
  body.cause() = cause;
  return t;
}

// ---- Session establishment ----

static const unsigned char zero_seid[8] = {0};

PDU__PFCP_template ts__PFCP__Session__Est__Req(const Node__ID_template& node_id, const F__SEID_template& cp_f_seid,
                                               const Create__PDR__list_template& create_pdr,
                                               const Create__FAR__list_template& create_far) {
  // The header SEID names the session at the receiver, which has none yet, hence 8 zero octets.
  // The control plane's own SEID travels in cp_f_seid, and the peer uses it in the headers of its
  // later messages.
  TemplateLocation location("ts_PFCP_Session_Est_Req");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.seid() = OCTETSTRING(8, zero_seid);
  PFCP__Session__Establishment__Request_template& body = t.message__body().pfcp__session__establishment__request();
  body.node__id() = node_id;
  body.CP__F__SEID() = cp_f_seid;
  body.create__PDR__list() = create_pdr;
  body.create__FAR__list() = create_far;
  body.set_implicit_omit();
  return t;
}

// All four become ?. For the two lists this means that they must be present, with whatever number
// of PDRs and FARs.
KIT_MODULE_VALUE(template_, Node__ID_template, tr__PFCP__Session__Est__Req_node__id_defval)
KIT_MODULE_VALUE(template_, F__SEID_template, tr__PFCP__Session__Est__Req_cp__f__seid_defval)
KIT_MODULE_VALUE(template_, Create__PDR__list_template, tr__PFCP__Session__Est__Req_create__pdr_defval)
KIT_MODULE_VALUE(template_, Create__FAR__list_template, tr__PFCP__Session__Est__Req_create__far_defval)

PDU__PFCP_template tr__PFCP__Session__Est__Req(const Node__ID_template& node_id, const F__SEID_template& cp_f_seid,
                                               const Create__PDR__list_template& create_pdr,
                                               const Create__FAR__list_template& create_far) {
  // Matches only a header SEID of exactly 8 zero octets. An establishment request with another
  // SEID, or with none, is not taken by this pattern.
  TemplateLocation location("tr_PFCP_Session_Est_Req");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  t.seid() = OCTETSTRING(8, zero_seid);
  PFCP__Session__Establishment__Request_template& body = t.message__body().pfcp__session__establishment__request();
  body = ANY_VALUE;
  body.node__id() = node_id;
  body.CP__F__SEID() = cp_f_seid;
  body.create__PDR__list() = create_pdr;
  body.create__FAR__list() = create_far;
  return t;
}

// Set to an accepted cause at start-up, so only a refusing test needs to pass one.
KIT_MODULE_VALUE(template_, Cause_template, ts__PFCP__Session__Est__Resp_cause_defval)

PDU__PFCP_template ts__PFCP__Session__Est__Resp(const INTEGER_template& sequence_number, const Node__ID_template& node_id,
                                                const OCTETSTRING_template& seid, const F__SEID_template& f_seid,
                                                const PFCP__Session__Establishment__Response_created__PDR__list_template& created_pdr,
                                                const Cause_template& cause) {
  // Two SEIDs are at work and must not be swapped: seid goes into the header and is the one the
  // control plane gave in its F-SEID, while f_seid carries the SEID the user plane picked for
  // itself. For a refusal, pass omit for f_seid and created_pdr.
  TemplateLocation location("ts_PFCP_Session_Est_Resp");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.seid() = seid;
  t.sequence__number() = sequence_number;
  PFCP__Session__Establishment__Response_template& body = t.message__body().pfcp__session__establishment__response();
  body.node__id() = node_id;
  body.cause() = cause;
  body.UP__F__SEID() = f_seid;
  body.created__PDR__list() = created_pdr;
  body.set_implicit_omit();
  return t;
}

// All become ? except the cause, which asks for an accepted request. The F-SEID and the Created
// PDR list must therefore be present by default.
KIT_MODULE_VALUE(template_, INTEGER_template, tr__PFCP__Session__Est__Resp_seq__nr_defval)
KIT_MODULE_VALUE(template_, Node__ID_template, tr__PFCP__Session__Est__Resp_node__id_defval)
KIT_MODULE_VALUE(template_, OCTETSTRING_template, tr__PFCP__Session__Est__Resp_seid_defval)
KIT_MODULE_VALUE(template_, F__SEID_template, tr__PFCP__Session__Est__Resp_f__seid_defval)
KIT_MODULE_VALUE(template_, PFCP__Session__Establishment__Response_created__PDR__list_template,
                   tr__PFCP__Session__Est__Resp_created__pdr_defval)
KIT_MODULE_VALUE(template_, Cause_template, tr__PFCP__Session__Est__Resp_cause_defval)

PDU__PFCP_template tr__PFCP__Session__Est__Resp(const INTEGER_template& seq_nr, const Node__ID_template& node_id,
                                                const OCTETSTRING_template& seid, const F__SEID_template& f_seid,
                                                const PFCP__Session__Establishment__Response_created__PDR__list_template& created_pdr,
                                                const Cause_template& cause) {
  // A refusal fails this pattern twice over if it lacks the F-SEID: by its cause and by the
  // missing IE. To match one, pass the expected cause together with omit or * for the absent IEs.
  TemplateLocation location("tr_PFCP_Session_Est_Resp");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  t.seid() = seid;
  t.sequence__number() = seq_nr;
  PFCP__Session__Establishment__Response_template& body = t.message__body().pfcp__session__establishment__response();
  body = ANY_VALUE;
  body.node__id() = node_id;
  body.cause() = cause;
  body.UP__F__SEID() = f_seid;
  body.created__PDR__list() = created_pdr;
  return t;
}

// ---- Session modification ----

PDU__PFCP_template ts__PFCP__Session__Mod__Req(const OCTETSTRING_template& seid, const Update__FAR_template& update_far) {
  // Carries exactly one Update FAR, as when a tunnel endpoint moves. seid is the one the receiver
  // assigned, taken from the F-SEID of its establishment response.
  TemplateLocation location("ts_PFCP_Session_Mod_Req");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.seid() = seid;
  PFCP__Session__Modification__Request_template& body = t.message__body().pfcp__session__modification__request();
  body.update__FAR__list().set_size(1);
  body.update__FAR__list()[0] = update_far;
  body.set_implicit_omit();
  return t;
}

// Both become ? at start-up. The second stands for one element of the list, not for the list as a
// whole.
KIT_MODULE_VALUE(template_, OCTETSTRING_template, tr__PFCP__Session__Mod__Req_seid_defval)
KIT_MODULE_VALUE(template_, Update__FAR_template, tr__PFCP__Session__Mod__Req_update__far_defval)

PDU__PFCP_template tr__PFCP__Session__Mod__Req(const OCTETSTRING_template& seid, const Update__FAR_template& update_far) {
  // Used to recognise a change to a session by its SEID and its one Update FAR; other changes in
  // the same request are left unchecked.
  TemplateLocation location("tr_PFCP_Session_Mod_Req");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  t.seid() = seid;
  PFCP__Session__Modification__Request_template& body = t.message__body().pfcp__session__modification__request();
  body = ANY_VALUE;
  // Even with update_far at ? the list must hold exactly one element. A modification with two
  // Update FARs, or with none, does not match.
  body.update__FAR__list().set_size(1);
  body.update__FAR__list()[0] = update_far;
  return t;
}

// An accepted cause, built at start-up.
KIT_MODULE_VALUE(template_, Cause_template, ts__PFCP__Session__Mod__Resp_cause_defval)

PDU__PFCP_template ts__PFCP__Session__Mod__Resp(const INTEGER_template& sequence_number, const OCTETSTRING_template& seid,
                                                const Cause_template& cause) {
  // The sequence number links the answer to its request, and seid is the requester's own SEID, so
  // it differs from the one in the request's header.
  TemplateLocation location("ts_PFCP_Session_Mod_Resp");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.seid() = seid;
  t.sequence__number() = sequence_number;
  PFCP__Session__Modification__Response_template& body = t.message__body().pfcp__session__modification__response();
  body.cause() = cause;
  body.set_implicit_omit();
  return t;
}

// The SEID becomes ?, but the cause asks for acceptance, so a refused modification is not matched
// by default.
KIT_MODULE_VALUE(template_, OCTETSTRING_template, tr__PFCP__Session__Mod__Resp_seid_defval)
KIT_MODULE_VALUE(template_, Cause_template, tr__PFCP__Session__Mod__Resp_cause_defval)

PDU__PFCP_template tr__PFCP__Session__Mod__Resp(const OCTETSTRING_template& seid, const Cause_template& cause) {
  // Optional IEs of the answer stay free. Since the sequence number is not checked, two
  // modifications of one session cannot be told apart by this pattern.
  TemplateLocation location("tr_PFCP_Session_Mod_Resp");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  t.seid() = seid;
  PFCP__Session__Modification__Response_template& body = t.message__body().pfcp__session__modification__response();
  body = ANY_VALUE;
  body.cause() = cause;
  return t;
}

// ---- Session deletion ----

PDU__PFCP_template ts__PFCP__Session__Del__Req(const OCTETSTRING_template& seid) {
  // The header SEID alone says which session to delete, so it must be the SEID the receiver
  // assigned.
  TemplateLocation location("ts_PFCP_Session_Del_Req");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.seid() = seid;
  // The request body has no fields. Assigning the empty record is still needed, because it selects
  // this alternative; otherwise the template would have no body at all.
  t.message__body().pfcp__session__deletion__request() = NULL_VALUE;
  return t;
}

// Becomes ? at start-up, so a deletion of whichever session matches.
KIT_MODULE_VALUE(template_, OCTETSTRING_template, tr__PFCP__Session__Del__Req_seid_defval)

PDU__PFCP_template tr__PFCP__Session__Del__Req(const OCTETSTRING_template& seid) {
  // Needs a SEID in the header, since the default ? does not accept an omitted field.
  TemplateLocation location("tr_PFCP_Session_Del_Req");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  t.seid() = seid;
  // Selects the deletion request and accepts it whatever its content. A wildcard on the body as a
  // whole would let other message types through.
  t.message__body().pfcp__session__deletion__request() = ANY_VALUE;
  return t;
}

// An accepted cause, as in the other session responses.
KIT_MODULE_VALUE(template_, Cause_template, ts__PFCP__Session__Del__Resp_cause_defval)

PDU__PFCP_template ts__PFCP__Session__Del__Resp(const INTEGER_template& sequence_number, const OCTETSTRING_template& seid,
                                                const Cause_template& cause) {
  // Confirms a deletion. Usage reports and other optional IEs are omitted by the last step, so the
  // answer says only whether the request was accepted.
  TemplateLocation location("ts_PFCP_Session_Del_Resp");
  PDU__PFCP_template t = send_message(ts__PDU__PFCP__);
  t.seid() = seid;
  t.sequence__number() = sequence_number;
  PFCP__Session__Deletion__Response_template& body = t.message__body().pfcp__session__deletion__response();
  body.cause() = cause;
  body.set_implicit_omit();
  return t;
}

// Only the cause has a stored default here, an accepted request; none is kept for the SEID.
KIT_MODULE_VALUE(template_, Cause_template, tr__PFCP__Session__Del__Resp_cause_defval)

PDU__PFCP_template tr__PFCP__Session__Del__Resp(const OCTETSTRING_template& seid, const Cause_template& cause) {
  // Ties the answer to a session by the SEID in the header and, unless told otherwise, to success
  // by its cause.
  TemplateLocation location("tr_PFCP_Session_Del_Resp");
  PDU__PFCP_template t = send_message(tr__PDU__PFCP__);
  t.seid() = seid;
  PFCP__Session__Deletion__Response_template& body = t.message__body().pfcp__session__deletion__response();
  body = ANY_VALUE;
  body.cause() = cause;
  return t;
}

// ---- module start-up ----

KIT_MODULE_OBJECT(module_name);

// Names the two modules this one builds on: PFCP_Types for the message types and Vexolan_Types for
// the flag conversion. It also registers the name encoder under its TTCN-3 name. Constants are set
// in this phase, ahead of the templates.
void pre_init_module() {
  kit::pre_init(module_object, {&Vexolan__Types::module_object, &PFCP__Types::module_object},
                {{"f_netinst_str_to_qname", (genericfunc_t)&f__netinst__str__to__qname}}, {}, [] {
                  const_PFCP__Node__ID__IPv4 = 0;
                  const_PFCP__Node__ID__IPv6 = 1;
                  const_PFCP__Node__ID__FQDN = 2;
                });
}

namespace {

// Fills the two headers that send_message copies. The body is left unset in the send header,
// because each message function selects its own alternative.
void fill_headers() {
  PDU__PFCP_template& ts = template_ts__PDU__PFCP__;
  ts.s__flag() = bits(0, 1);
  ts.mp() = bits(0, 1);
  ts.spare() = bits(0, 3);
  ts.version() = 1;
  ts.message__type() = 0;
  ts.lengthIndicator() = 0;
  // Right for node messages such as heartbeats and associations. The session functions overwrite
  // it with a SEID.
  ts.seid() = OMIT_VALUE;
  // 0 means not numbered yet: the emulation gives such a request its number, and the response
  // functions that take a number replace it.
  ts.sequence__number() = 0;
  ts.spare2() = bits(0, 4);
  ts.mp__or__spare() = bits(0, 4);
  // Comes after the assignments, since it checks that the fields set so far are concrete values. A
  // wildcard that slipped in would raise an error at start-up, not when a test sends its first
  // message.
  ts.check_restriction(TR_VALUE, "@PFCP_Templates.ts_PDU_PFCP_");

  // Free but for the version: any flags, type, length, SEID (or none), sequence number, body.
  PDU__PFCP_template& tr = template_tr__PDU__PFCP__;
  // The wildcard first, then the version: setting one field of a ? template makes it specific and
  // keeps the other fields free. In reverse order the version would be lost.
  tr = ANY_VALUE;
  tr.version() = 1;
}

}  // namespace

// The default values of the templates' parameters, and the templates built from them.
static void set_default_values() {
  // Simple wildcards and constants can be set in whatever order, but a template built by calling a
  // function has to follow the defaults which that call uses. Keep this in mind when adding a
  // line.
  template_tr__PFCP__Node__ID_id__type_defval = ANY_VALUE;
  template_tr__PFCP__Node__ID_id__value_defval = ANY_VALUE;
  template_tr__PFCP__Recovery__Timestamp_time__value_defval = ANY_VALUE;
  fill_headers();
  template_tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval = ANY_VALUE;
  template_tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval = ANY_VALUE;
  // For the association messages even the causes are wildcards, so accepted and refused answers
  // both match until a test narrows them.
  template_tr__PFCP__Assoc__Setup__Req_node__id_defval = ANY_VALUE;
  template_tr__PFCP__Assoc__Setup__Resp_node__id_defval = ANY_VALUE;
  template_tr__PFCP__Assoc__Setup__Resp_cause_defval = ANY_VALUE;
  template_tr__PFCP__Assoc__Release__Req_node__id_defval = ANY_VALUE;
  template_tr__PFCP__Assoc__Release__Resp_node__id_defval = ANY_VALUE;
  template_tr__PFCP__Assoc__Release__Resp_cause_defval = ANY_VALUE;
  template_tr__PFCP__F__SEID__ipv4_addr__v4_defval = ANY_VALUE;
  template_tr__PFCP__F__SEID__ipv4_seid_defval = ANY_VALUE;
  // Leaving the argument out thus describes downlink traffic, where the UE is the destination.
  // Uplink PDRs must pass FALSE.
  const_ts__PFCP__UE__IP__Address__v4_is__destination_defval = TRUE;
  template_ts__PFCP__F__TEID__choose__v4_choose__id_defval = OMIT_VALUE;
  // The pattern for optional IEs throughout this function: omit in a send template, so nothing
  // goes out unasked, and * in a receive template, so presence and absence both match.
  template_ts__PFCP__PDI_local__F__TEID_defval = OMIT_VALUE;
  template_ts__PFCP__PDI_ue__addr__v4_defval = OMIT_VALUE;
  template_ts__PFCP__PDI_network__instance_defval = OMIT_VALUE;
  template_tr__PFCP__PDI_local__F__TEID_defval = ANY_OR_OMIT;
  template_tr__PFCP__PDI_ue__addr__v4_defval = ANY_OR_OMIT;
  template_tr__PFCP__PDI_network__instance_defval = ANY_OR_OMIT;
  // One bit each, the width of a flag in the IE. The receive defaults below are also 0, so a flag
  // that a test does not name must be clear.
  const_ts__PFCP__Apply__Action_forw_defval = bits(0, 1);
  const_ts__PFCP__Apply__Action_drop_defval = bits(0, 1);
  const_ts__PFCP__Apply__Action_buff_defval = bits(0, 1);
  template_tr__PFCP__Apply__Action_forw_defval = bits(0, 1);
  template_tr__PFCP__Apply__Action_drop_defval = bits(0, 1);
  template_tr__PFCP__Apply__Action_buff_defval = bits(0, 1);
  // Built from the defaults just set: one flag set, the other two at their defaults.
  template_ts__PFCP__Apply__Action__FORW = ts__PFCP__Apply__Action(bits(1, 1));
  template_tr__PFCP__Apply__Action__FORW = tr__PFCP__Apply__Action(bits(1, 1));
  // drop is the second parameter, so the first has to be passed explicitly, here its default of 0.
  // The result is forw 0, drop 1, buff 0.
  template_ts__PFCP__Apply__Action__DROP = ts__PFCP__Apply__Action(ts__PFCP__Apply__Action_forw_defval, bits(1, 1));
  template_tr__PFCP__Apply__Action__DROP = tr__PFCP__Apply__Action(tr__PFCP__Apply__Action_forw_defval, bits(1, 1));
  // buff is the third parameter, so both earlier defaults are spelled out, giving forw 0, drop 0,
  // buff 1.
  template_ts__PFCP__Apply__Action__BUFF = ts__PFCP__Apply__Action(
      ts__PFCP__Apply__Action_forw_defval, ts__PFCP__Apply__Action_drop_defval, bits(1, 1));
  template_tr__PFCP__Apply__Action__BUFF = tr__PFCP__Apply__Action(
      tr__PFCP__Apply__Action_forw_defval, tr__PFCP__Apply__Action_drop_defval, bits(1, 1));
  template_tr__PFCP__Outer__Header__Creation__GTP__ipv4_remote__teid_defval = ANY_VALUE;
  template_tr__PFCP__Outer__Header__Creation__GTP__ipv4_remote__addr__v4_defval = ANY_VALUE;
  template_ts__PFCP__Forwarding__Parameters_ohc_defval = OMIT_VALUE;
  template_ts__PFCP__Forwarding__Parameters_network__instance_defval = OMIT_VALUE;
  template_tr__PFCP__Forwarding__Parameters_ohc_defval = ANY_OR_OMIT;
  template_tr__PFCP__Forwarding__Parameters_network__instance_defval = ANY_OR_OMIT;
  // Three times omit: an update built with the defaults alone changes nothing, so a caller names
  // at least one IE.
  template_ts__PFCP__Update__Forwarding__Parameters_dest__iface_defval = OMIT_VALUE;
  template_ts__PFCP__Update__Forwarding__Parameters_ohc_defval = OMIT_VALUE;
  template_ts__PFCP__Update__Forwarding__Parameters_network__instance_defval = OMIT_VALUE;
  template_tr__PFCP__Update__Forwarding__Parameters_dest__iface_defval = ANY_OR_OMIT;
  template_tr__PFCP__Update__Forwarding__Parameters_ohc_defval = ANY_OR_OMIT;
  template_tr__PFCP__Update__Forwarding__Parameters_network__instance_defval = ANY_OR_OMIT;
  template_tr__PFCP__FAR__ID_far__id_defval = ANY_VALUE;
  template_tr__PFCP__Create__FAR_far__id_defval = ANY_VALUE;
  // ? and not *, because an Apply Action has to be there; the forwarding parameters on the next
  // line may be missing.
  template_tr__PFCP__Create__FAR_aa_defval = ANY_VALUE;
  template_tr__PFCP__Create__FAR_fp_defval = ANY_OR_OMIT;
  template_tr__PFCP__Update__FAR_far__id_defval = ANY_VALUE;
  template_tr__PFCP__Update__FAR_aa_defval = ANY_VALUE;
  template_tr__PFCP__Update__FAR_fp_defval = ANY_OR_OMIT;
  template_ts__PFCP__Create__PDR_ohr_defval = OMIT_VALUE;
  template_tr__PFCP__Create__PDR_pdi_defval = ANY_VALUE;
  template_tr__PFCP__Create__PDR_ohr_defval = ANY_OR_OMIT;
  template_tr__PFCP__Create__PDR_far__id_defval = ANY_VALUE;
  template_tr__PFCP__Session__Est__Req_node__id_defval = ANY_VALUE;
  template_tr__PFCP__Session__Est__Req_cp__f__seid_defval = ANY_VALUE;
  template_tr__PFCP__Session__Est__Req_create__pdr_defval = ANY_VALUE;
  template_tr__PFCP__Session__Est__Req_create__far_defval = ANY_VALUE;
  // Calls a function that takes no default argument, so its place among these lines does not
  // matter.
  template_ts__PFCP__Session__Est__Resp_cause_defval = ts__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED);
  template_tr__PFCP__Session__Est__Resp_seq__nr_defval = ANY_VALUE;
  template_tr__PFCP__Session__Est__Resp_node__id_defval = ANY_VALUE;
  template_tr__PFCP__Session__Est__Resp_seid_defval = ANY_VALUE;
  template_tr__PFCP__Session__Est__Resp_f__seid_defval = ANY_VALUE;
  template_tr__PFCP__Session__Est__Resp_created__pdr_defval = ANY_VALUE;
  // The one receive default of this response that is not a wildcard. It makes a test that waits
  // with the default pattern pass over a refusal.
  template_tr__PFCP__Session__Est__Resp_cause_defval = tr__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED);
  template_tr__PFCP__Session__Mod__Req_seid_defval = ANY_VALUE;
  template_tr__PFCP__Session__Mod__Req_update__far_defval = ANY_VALUE;
  template_ts__PFCP__Session__Mod__Resp_cause_defval = ts__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED);
  template_tr__PFCP__Session__Mod__Resp_seid_defval = ANY_VALUE;
  template_tr__PFCP__Session__Mod__Resp_cause_defval = tr__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED);
  template_tr__PFCP__Session__Del__Req_seid_defval = ANY_VALUE;
  template_ts__PFCP__Session__Del__Resp_cause_defval = ts__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED);
  template_tr__PFCP__Session__Del__Resp_cause_defval = tr__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED);
}

// Hands over set_default_values as the step that fills the templates, for the same two modules as
// in pre_init_module. The two lists should be kept equal when a dependency is added.
void post_init_module() {
  kit::post_init(module_object, {&Vexolan__Types::module_object, &PFCP__Types::module_object}, set_default_values);
}

}  // namespace PFCP__Templates
