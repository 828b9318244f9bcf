/*
 * Converts session descriptions between SDP text and the generated types, and registers both
 * directions by name with the runtime. Encoding walks the message and writes one line per present
 * field. Decoding splits the text into lines, lets Reader check that each has the form letter,
 * '=', value, and then read_message consumes them strictly in order, looking at the next line's
 * letter to decide what comes. The read functions share one Reader, which holds the position and
 * writes the reason for a failure. Lines that are passed over are not stored, so decoding and
 * encoding again drops them.
 */
#include "SDP_Types.hh"

#include <cstring>

#include "kit/hand_written_module.hh"
#include "platform/MGCP/text_lines.hh"

#include <vector>

namespace SDP__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x53, 0x44, 0x50, 0x5f, 0x54, 0x79, 0x70, 0x65,
                                                0x73, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};

namespace {

using mgcp_text::all_digits;
using mgcp_text::tokens;

std::string str(const CHARSTRING& s) { return std::string((const char*)s, s.lengthof()); }

// --- Encoding ---------------------------------------------------------------------------------------

void put(std::string& out, char type, const std::string& value) {
  out += type;
  out += '=';
  out += value;
  out += "\r\n";
}

std::string connection_text(const SDP__connection& c) {
  return str(c.net__type()) + " " + str(c.addr__type()) + " " + str(c.conn__addr());
}

// An attribute must have an alternative selected; whatever is not rtpmap, ptime or fmtp is read
// through unknown(). The result lacks the "a=", which put adds.
std::string attribute_text(const SDP__attribute& a) {
  switch (a.get_selection()) {
  case SDP__attribute::ALT_rtpmap: {
    const SDP__attribute__rtpmap& r = a.rtpmap();
    std::string t = "rtpmap:" + str(r.payload__type()) + " " + str(r.encoding()) + "/" + str(r.clock__rate());
    if (r.encoding__params().ispresent()) t += "/" + str(r.encoding__params()());
    return t;
  }
  case SDP__attribute::ALT_ptime:
    return "ptime:" + str(a.ptime().duration());
  case SDP__attribute::ALT_fmtp:
    return "fmtp:" + str(a.fmtp().format()) + " " + str(a.fmtp().params());
  default: {
    const SDP__attribute__unknown& u = a.unknown();
    // A flag such as "sendrecv" has an omitted value and gets no colon, while a present but empty
    // value keeps it. read_attribute makes the same distinction, so both forms survive a round
    // trip.
    return str(u.name()) + (u.attr__value().ispresent() ? ":" + str(u.attr__value()()) : "");
  }
  }
}

void put_attributes(std::string& out, const OPTIONAL<SDP__attribute__list>& list) {
  if (!list.ispresent()) return;
  for (int i = 0; i < list().size_of(); ++i) put(out, 'a', attribute_text(list()[i]));
}

// Port 4000 with 2 ports, transport RTP/AVP and formats 96 and 97 gives "audio 4000/2 RTP/AVP 96
// 97" for an audio medium; without a number of ports the "/2" is left out.
std::string media_text(const SDP__media__field& m) {
  std::string t = str(m.media()) + " " + std::to_string((long long)m.port__number().get_long_long_val());
  if (m.num__of__ports().ispresent()) t += "/" + std::to_string((long long)m.num__of__ports()().get_long_long_val());
  t += " " + str(m.transport());
  for (int i = 0; i < m.fmts().size_of(); ++i) t += " " + str(m.fmts()[i]);
  return t;
}

// --- Decoding ---------------------------------------------------------------------------------------

// The lines one after the other, each seen as its type letter and its value.
class Reader {
public:
  // Keeps references only: the lines and the error string must outlive the reader.
  Reader(const std::vector<std::string>& lines, std::string& error) : lines_(lines), error_(error) {}

  // The type of the next line, 0 at the end.
  char peek() const { return at_ < lines_.size() ? lines_[at_][0] : 0; }
  // Call only when peek is not 0, and after well_formed, which guarantees the two characters cut
  // off here; "s=" yields an empty value. pass_over tests for 0 itself, because strchr would find
  // the terminating null and take would run past the last line.
  std::string take() {
    line_ = at_ + 1;
    return lines_[at_++].substr(2);
  }

  // The fault of the line last taken, or of the next line (one that is missing or out of place).
  bool fail(const std::string& why) {
    // Lines are counted from the start of the description, not of the MGCP message around it.
    error_ = "line " + std::to_string(line_) + ": " + why;
    return false;
  }
  bool fail_next(const std::string& why) {
    line_ = at_ + 1;
    return fail(why);
  }

  // Every line is "<letter>=<value>".
  bool well_formed() {
    // Must run before any other reading. It uses at_ as its own counter so that fail_next names
    // the bad line, and then rewinds. As types are limited to a to z, the 0 that peek gives at the
    // end cannot be mistaken for one.
    for (at_ = 0; at_ < lines_.size(); ++at_) {
      const std::string& l = lines_[at_];
      if (l.size() < 2 || l[1] != '=' || l[0] < 'a' || l[0] > 'z')
        return fail_next("\"" + l + "\" is not <type>=<value>");
    }
    at_ = 0;
    return true;
  }

private:
  const std::vector<std::string>& lines_;
  std::string& error_;
  // at_ is the index of the next line, from 0; line_ is the number reported in errors, from 1.
  // take sets line_ before it advances, so a later fail still names the line just read.
  size_t at_ = 0;
  size_t line_ = 1;
};

bool read_connection(Reader& r, SDP__connection& c) {
  const std::vector<std::string> t = tokens(r.take());
  // Exactly three parts are required, but their content is not checked; a suffix such as a TTL
  // stays in the address text.
  if (t.size() != 3) return r.fail("c= needs <nettype> <addrtype> <connection-address>");
  c = SDP__connection(t[0].c_str(), t[1].c_str(), t[2].c_str());
  return true;
}

bool read_attribute(Reader& r, SDP__attribute& a) {
  const std::string v = r.take();
  const size_t colon = v.find(':');
  // Without a colon the position is npos, and substr then takes the whole line as the name.
  const std::string name = v.substr(0, colon);
  if (name.empty() || name.find(' ') != std::string::npos) return r.fail("a= needs an attribute name");
  const std::string value = colon == std::string::npos ? "" : v.substr(colon + 1);
  if (name == "rtpmap") {
    const std::vector<std::string> t = tokens(value);
    // A wrong number of parts and a missing slash both end as npos, so the one test below covers
    // both and t[0] is read only when there are two parts.
    const size_t s1 = t.size() == 2 ? t[1].find('/') : std::string::npos;
    if (s1 == std::string::npos || !all_digits(t[0]))
      return r.fail("a=rtpmap needs <payload type> <encoding name>/<clock rate>[/<parameters>]");
    const size_t s2 = t[1].find('/', s1 + 1);
    // For "AMR/8000/1", s1 is 3 and s2 is 8, so four characters from index 4 give the clock "8000"
    // and the rest, "1", is the parameters. "AMR/8000/" is refused because nothing follows the
    // second slash, and "/8000" because the name is empty.
    const std::string clock = t[1].substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
    if (s1 == 0 || !all_digits(clock) || (s2 != std::string::npos && s2 + 1 == t[1].size()))
      return r.fail("a=rtpmap needs <payload type> <encoding name>/<clock rate>[/<parameters>]");
    // Calling rtpmap() on the non-const attribute selects that alternative, so it is done only
    // once the value has passed its checks.
    SDP__attribute__rtpmap& m = a.rtpmap();
    m.payload__type() = t[0].c_str();
    m.encoding() = t[1].substr(0, s1).c_str();
    m.clock__rate() = clock.c_str();
    if (s2 == std::string::npos) m.encoding__params() = OMIT_VALUE;
    else m.encoding__params() = t[1].substr(s2 + 1).c_str();
  } else if (name == "ptime") {
    if (value.empty() || value.find_first_not_of("0123456789.") != std::string::npos)
      return r.fail("a=ptime needs a packet time in milliseconds");
    a.ptime().duration() = value.c_str();
  } else if (name == "fmtp") {
    // The limit of 2 keeps everything after the format together, blanks included, as the
    // parameters.
    const std::vector<std::string> t = tokens(value, 2);
    if (t.size() != 2) return r.fail("a=fmtp needs <format> <parameters>");
    a.fmtp().format() = t[0].c_str();
    a.fmtp().params() = t[1].c_str();
  } else {
    a.unknown().name() = name.c_str();
    if (colon == std::string::npos) a.unknown().attr__value() = OMIT_VALUE;
    else a.unknown().attr__value() = value.c_str();
  }
  return true;
}

// Zero or more a= lines; an empty list is left omitted.
bool read_attributes(Reader& r, OPTIONAL<SDP__attribute__list>& list) {
  list = OMIT_VALUE;
  while (r.peek() == 'a') {
    if (!list.ispresent()) list = SDP__attribute__list(NULL_VALUE);
    // Indexing at the current size appends an element, which is then filled in place. After a
    // failure it may be half filled, which does no harm because sdp_decode discards the whole
    // message.
    if (!read_attribute(r, list()[list().size_of()])) return false;
  }
  return true;
}

bool read_number(const std::string& s, INTEGER& n, long max) {
  // At most nine digits are allowed, so stol cannot overflow and the cast to int loses nothing, as
  // 999999999 fits in 32 bits. Zero is accepted.
  if (!all_digits(s) || s.size() > 9) return false;
  const long v = std::stol(s);
  if (v > max) return false;
  n = (int)v;
  return true;
}

bool read_media_field(Reader& r, SDP__media__field& m) {
  const std::vector<std::string> t = tokens(r.take());
  // Four parts are the minimum, so a medium that is accepted has at least one format.
  if (t.size() < 4) return r.fail("m= needs <media> <port> <proto> <fmt> ...");
  m.media() = t[0].c_str();
  const size_t slash = t[1].find('/');
  // The port is the text before the slash, or all of it when there is none: "4000/2" gives port
  // 4000 and 2 ports, "4000" leaves the number of ports omitted.
  if (!read_number(t[1].substr(0, slash), m.port__number(), 65535)) return r.fail("m= has no port number");
  if (slash == std::string::npos) m.num__of__ports() = OMIT_VALUE;
  else if (!read_number(t[1].substr(slash + 1), m.num__of__ports()(), 65535))
    return r.fail("m= has no number of ports after '/'");
  m.transport() = t[2].c_str();
  m.fmts() = NULL_VALUE;
  // The formats begin at the fourth part, so t[3] becomes element 0.
  for (size_t i = 3; i < t.size(); ++i) m.fmts()[(int)i - 3] = t[i].c_str();
  return true;
}

// Lines of the description that the suite keeps no field for, where RFC 4566 puts them: passed
// over, so that a description carrying them (a URI, an e-mail address, a bandwidth, repeat
// times, time zones, a key) is read as the same description without them.
void pass_over(Reader& r, const char* types) {
  while (r.peek() != 0 && std::strchr(types, r.peek()) != nullptr) (void)r.take();
}

// Reads one m= line and what belongs to it, in the order i, c, b, k, a. It stops at the first line
// that does not fit, which read_message then takes as the next medium or refuses.
bool read_media(Reader& r, SDP__media__desc& d, bool session_connection) {
  if (!read_media_field(r, d.media__field())) return false;
  d.information() = OMIT_VALUE;
  if (r.peek() == 'i') d.information() = r.take().c_str();
  d.connections() = OMIT_VALUE;
  while (r.peek() == 'c') {
    if (!d.connections().ispresent()) d.connections() = SDP__connection__list(NULL_VALUE);
    if (!read_connection(r, d.connections()()[d.connections()().size_of()])) return false;
  }
  // Can be decided only after the c= lines have been tried. None was taken, so the error names the
  // medium's m= line, or its i= line if it has one.
  if (!session_connection && !d.connections().ispresent())
    return r.fail("a medium without a connection address (no c= line at session level or in the medium)");
  pass_over(r, "b");
  pass_over(r, "k");
  return read_attributes(r, d.attributes());
}

bool read_message(Reader& r, SDP__Message& msg) {
  // fail_next is used when the line is missing or another type stands there, since nothing has
  // been taken yet; fail is used once the line was taken and its value is wrong. An empty
  // description ends here too, as peek gives 0.
  if (r.peek() != 'v') return r.fail_next("the description must begin with v=0");
  if (r.take() != "0") return r.fail("the description must begin with v=0");
  msg.protocol__version() = 0;
  if (r.peek() != 'o') return r.fail_next("o= must follow v=");
  const std::vector<std::string> o = tokens(r.take());
  if (o.size() != 6)
    return r.fail("o= needs <username> <sess-id> <sess-version> <nettype> <addrtype> <unicast-address>");
  msg.origin() = SDP__Origin(o[0].c_str(), o[1].c_str(), o[2].c_str(), o[3].c_str(), o[4].c_str(), o[5].c_str());
  if (r.peek() != 's') return r.fail_next("s= must follow o=");
  const std::string s = r.take();
  if (s.empty()) return r.fail("s= must not be empty");
  msg.session__name() = s.c_str();
  msg.information() = OMIT_VALUE;
  if (r.peek() == 'i') msg.information() = r.take().c_str();
  // One call per letter enforces the order u, e, p while allowing each to be absent or repeated. A
  // single call with all three letters would accept them mixed.
  pass_over(r, "u");
  pass_over(r, "e");
  pass_over(r, "p");
  msg.connection() = OMIT_VALUE;
  // Only one c= line is taken at session level. A second one is still waiting when the times are
  // read, so it fails there as a missing t= line.
  if (r.peek() == 'c' && !read_connection(r, msg.connection()())) return false;
  pass_over(r, "b");
  msg.times() = NULL_VALUE;
  while (r.peek() == 't') {
    const std::vector<std::string> t = tokens(r.take());
    if (t.size() != 2 || !all_digits(t[0]) || !all_digits(t[1])) return r.fail("t= needs <start-time> <stop-time>");
    msg.times()[msg.times().size_of()] = SDP__time(t[0].c_str(), t[1].c_str());
    // Repeat lines are passed over only directly after a t= line.
    pass_over(r, "r");
  }
  if (msg.times().size_of() == 0) return r.fail_next("a t= line must follow the session's o=, s=, i= and c= lines");
  pass_over(r, "z");
  pass_over(r, "k");
  // The a= lines before the first m= belong to the session; later ones are read into their medium
  // by read_media.
  if (!read_attributes(r, msg.attributes())) return false;
  msg.media__list() = OMIT_VALUE;
  while (r.peek() == 'm') {
    if (!msg.media__list().ispresent()) msg.media__list() = SDP__media__desc__list(NULL_VALUE);
    SDP__media__desc__list& list = msg.media__list()();
    // The medium is told whether the session has a connection address, because only then may it do
    // without its own.
    if (!read_media(r, list[list.size_of()], msg.connection().ispresent())) return false;
  }
  // Whatever is left did not fit its place: a b= line after the session's a= lines, for example,
  // is refused here although b= is passed over earlier.
  if (r.peek() != 0) return r.fail_next(std::string("a ") + r.peek() + "= line is not expected here");
  return true;
}

}  // namespace

// Writes the fields in the order that read_message demands, so the order here must not change on
// its own. Omitted fields produce no line.
std::string sdp_encode(const SDP__Message& msg) {
  std::string out;
  put(out, 'v', std::to_string((long long)msg.protocol__version().get_long_long_val()));
  const SDP__Origin& o = msg.origin();
  put(out, 'o', str(o.user__name()) + " " + str(o.session__id()) + " " + str(o.session__version()) + " " +
                    str(o.net__type()) + " " + str(o.addr__type()) + " " + str(o.addr()));
  put(out, 's', str(msg.session__name()));
  if (msg.information().ispresent()) put(out, 'i', str(msg.information()()));
  if (msg.connection().ispresent()) put(out, 'c', connection_text(msg.connection()()));
  // The decoder insists on at least one t= line, so the list needs an entry if the text is to be
  // read back.
  for (int i = 0; i < msg.times().size_of(); ++i)
    put(out, 't', str(msg.times()[i].start__time()) + " " + str(msg.times()[i].stop__time()));
  put_attributes(out, msg.attributes());
  if (msg.media__list().ispresent())
    for (int i = 0; i < msg.media__list()().size_of(); ++i) {
      const SDP__media__desc& d = msg.media__list()()[i];
      put(out, 'm', media_text(d.media__field()));
      if (d.information().ispresent()) put(out, 'i', str(d.information()()));
      // A medium's own connections are written even when the session has one, just as the decoder
      // keeps both.
      if (d.connections().ispresent())
        for (int c = 0; c < d.connections()().size_of(); ++c) put(out, 'c', connection_text(d.connections()()[c]));
      put_attributes(out, d.attributes());
    }
  return out;
}

bool sdp_decode(const std::string& text, SDP__Message& msg, std::string& error) {
  std::vector<std::string> lines;
  if (!mgcp_text::split_lines(text, 0, lines, error)) return false;
  Reader r(lines, error);
  // The form of all lines is checked first, so a malformed last line is reported before any fault
  // of order or content further up.
  if (!r.well_formed()) return false;
  SDP__Message m;
  if (!read_message(r, m)) return false;
  // The caller's message changes only when the whole description was read.
  msg = m;
  return true;
}

CHARSTRING enc__SDP__Message(const SDP__Message& msg) {
  const std::string t = sdp_encode(msg);
  return CHARSTRING((int)t.size(), t.data());
}

SDP__Message dec__SDP__Message(const CHARSTRING& text) {
  SDP__Message msg;
  std::string error;
  // If the runtime's error behaviour lets this call return, the result is an unbound message.
  if (!sdp_decode(str(text), msg, error)) TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "SDP: %s", error.c_str());
  return msg;
}

KIT_MODULE_OBJECT("SDP_Types");

void pre_init_module() {
  // Both functions are stored with a generic type, so a caller finding them by name must know the
  // real signature.
  kit::pre_init(module_object, {}, {{"enc_SDP_Message", (genericfunc_t)&enc__SDP__Message},
                                    {"dec_SDP_Message", (genericfunc_t)&dec__SDP__Message}});
}

void post_init_module() { kit::post_init(module_object, {}); }

}  // namespace SDP__Types
