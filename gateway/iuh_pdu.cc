/*
 * Converts between octets and the two layers of a PDU: the envelope with outcome, procedure and
 * criticality, and the message of IEs it carries. Decoding takes two calls, decode_envelope and
 * then decode_message on the envelope's message, while encode_pdu nests the writers the other way
 * round. Faults collect in the PerReader and finish turns them into a result, so the steps between
 * need no returns of their own.
 */
#include "iuh_pdu.hh"

#include "iuh_per.hh"

namespace gw::iuh {

namespace {

// Left-over octets count as a fault, but an earlier fault keeps its own text. On success why is
// untouched.
bool finish(PerReader& r, std::string& why) {
  if (r.ok() && !r.at_end()) r.fail("octets left over after the end");
  if (!r.ok()) why = r.fault();
  return r.ok();
}

// id (0..65535), criticality (three items), value (open type).
Field read_field(PerReader& r) {
  Field f;
  f.id = (int)r.number(2);
  f.criticality = (int)r.bits(2);
  // Two bits can also hold 3, which is no criticality.
  if (f.criticality > NOTIFY) r.fail("criticality " + std::to_string(f.criticality));
  f.value = r.unconstrained_octets();
  return f;
}

void write_field(PerWriter& w, const Field& f) {
  w.number((uint32_t)f.id, 2);
  w.bits((uint32_t)f.criticality, 2);
  w.unconstrained_octets(f.value);
}

}  // namespace

// Each aligned part starts a new octet: an initiating, reject PDU of procedure 1 with a 5-octet
// message begins 00 01 00 05.
bool decode_envelope(const std::string& octets, Envelope& out, std::string& why) {
  PerReader r(octets);
  if (r.bits(1) != 0) r.fail("an extension alternative of the PDU");
  out.outcome = (int)r.bits(2);
  if (r.ok() && out.outcome > UNSUCCESSFUL) r.fail("PDU alternative " + std::to_string(out.outcome));
  out.procedure = (int)r.number(1);
  out.criticality = (int)r.bits(2);
  if (r.ok() && out.criticality > NOTIFY) r.fail("criticality " + std::to_string(out.criticality));
  out.message = r.unconstrained_octets();
  return finish(r, why);
}

bool decode_message(const std::string& octets, Message& out, std::string& why) {
  PerReader r(octets);
  const bool has_additions = r.bits(1) != 0;
  const bool has_extensions = r.bits(1) != 0;
  out.ies.clear();
  out.extensions.clear();
  // Testing r.ok() ends the loop at the first fault, so a large count in a short message does not
  // run to its end. The field being read then is still appended, which is why out is of use only
  // when the result is true.
  for (uint32_t n = r.number(2); r.ok() && n > 0; --n) out.ies.push_back(read_field(r));
  // This container is present only when non-empty, so its count is sent less one: 0 means one
  // extension.
  if (has_extensions)
    for (uint32_t n = r.number(2) + 1; r.ok() && n > 0; --n) out.extensions.push_back(read_field(r));
  if (has_additions) {
    // Extension additions of the message: a bit map (its length a normally small number, or a
    // length determinant beyond 64), then an open type for each bit set. No release adds any
    // that this gateway reads, so each is read past.
    uint32_t count;
    if (r.bits(1) == 0) {
      count = r.bits(6) + 1;
    } else {
      r.align();
      count = r.bits(8);
      if (count >= 0x80) r.fail("an extension bit map of " + std::to_string(count) + " and more bits");
    }
    uint32_t present = 0;
    // The whole bit map precedes the additions, so the set bits are counted first and that many
    // open types skipped after it.
    for (uint32_t i = 0; r.ok() && i < count; ++i) present += r.bits(1);
    for (; r.ok() && present > 0; --present) r.unconstrained_octets();
  }
  return finish(r, why);
}

std::string encode(const Envelope& e) {
  PerWriter w;
  w.bits(0, 1);
  w.bits((uint32_t)e.outcome, 2);
  w.number((uint32_t)e.procedure, 1);
  w.bits((uint32_t)e.criticality, 2);
  w.unconstrained_octets(e.message);
  return w.data();
}

std::string encode_message(const Message& m) {
  PerWriter w;
  w.bits(0, 1);
  w.bits(m.extensions.empty() ? 0 : 1, 1);
  w.number((uint32_t)m.ies.size(), 2);
  for (const Field& f : m.ies) write_field(w, f);
  if (!m.extensions.empty()) {
    // The subtraction cannot wrap, since an empty list does not get here; the reader adds the one
    // back.
    w.number((uint32_t)m.extensions.size() - 1, 2);
    for (const Field& f : m.extensions) write_field(w, f);
  }
  return w.data();
}

// With duplicate ids the first one wins. The pointer refers into the vector and is valid as long
// as that is neither changed nor destroyed.
const Field* find(const std::vector<Field>& fields, int id) {
  for (const Field& f : fields)
    if (f.id == id) return &f;
  return nullptr;
}

}  // namespace gw::iuh
