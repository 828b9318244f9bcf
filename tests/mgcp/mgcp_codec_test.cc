// MGCP and SDP as text: exact commands and responses (RFC 3435's examples and the gateway's own)
// decode and encode back to the same text; the values they decode to; malformed texts are
// decoding errors whose text says what is wrong.
#include "platform/MGCP/MGCP_Types.hh"
#include "runtime_fixture.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace MGCP__Types;
using testing::HasSubstr;

namespace {

// The last line ends in CRLF too, because the decoder refuses a line without a line end. There is
// no attribute here, so a test can add a= lines straight after the medium and have them belong to
// it.
const std::string RFC_SDP =
    "v=0\r\n"
    "o=- 25678 753849 IN IP4 128.96.41.1\r\n"
    "s=-\r\n"
    "c=IN IP4 128.96.41.1\r\n"
    "t=0 0\r\n"
    "m=audio 3456 RTP/AVP 0\r\n";

// The medium carries four attributes, and DecodedValuesHoldTheFields reads them by position:
// rtpmap at 0, ptime at 1, fmtp at 2 and sendrecv at 3. Adding or moving an a= line means changing
// those indexes as well.
const std::string IUUP_SDP =
    "v=0\r\n"
    "o=hnbgw 1 1 IN IP4 127.0.0.1\r\n"
    "s=-\r\n"
    "c=IN IP4 127.0.0.1\r\n"
    "t=0 0\r\n"
    "m=audio 4000 RTP/AVP 96\r\n"
    "a=rtpmap:96 VND.3GPP.IUFP/16000\r\n"
    "a=ptime:20\r\n"
    "a=fmtp:96 mode-set=0,2,5,7; octet-align=1\r\n"
    "a=sendrecv\r\n";

// Texts that decode and encode back to themselves.
const char* const ROUND_TRIP[] = {
    // RFC 3435's examples.
    "CRCX 1204 aaln/1@rgw-2567.whatever.net MGCP 1.0\r\nC: A3C47F21456789F0\r\nL: p:10, a:PCMU\r\nM: recvonly\r\n",
    "DLCX 1210 aaln/1@rgw-2567.whatever.net MGCP 1.0\r\nC: A3C47F21456789F0\r\nI: FDE234C8\r\n",
    "250 1210 OK\r\nP: PS=1245, OS=62345, PR=780, OR=45123, PL=10, JI=27, LA=48\r\n",
    "AUEP 1201 aaln/1@rgw-2567.whatever.net MGCP 1.0\r\nF: A\r\n",
    "RSIP 5200 aaln/1@rgw-2567.whatever.net MGCP 1.0\r\nRM: restart\r\n",
    "200 1201 OK\r\n",
    "510 1202\r\n",
    "XTST 77 ds/ds1-1/*@gw.example.net MGCP 1.0 NCS 1.0\r\n",
    // The gateway's own: a wildcard endpoint, an SDP offer for IuUP, a 200 with SDP.
    "CRCX 17 rtpbridge/*@mgw MGCP 1.0\r\nC: 2a\r\nL: p:20, a:VND.3GPP.IUFP, nt:IN\r\nM: recvonly\r\n\r\n",
    "MDCX 18 rtpbridge/1@mgw MGCP 1.0\r\nC: 2a\r\nI: 1b3\r\nM: sendrecv\r\n\r\n",
    "200 17 OK\r\nI: 1b3\r\nZ: rtpbridge/1@mgw\r\n\r\n",
    "501 19 Endpoint not ready\r\nX-RS: a commentary, with blanks\r\n",
};

// Adds no separator of its own: the text must already end in the empty line that divides the
// parameters from the description.
std::string with_sdp(const std::string& text, const std::string& sdp) { return text + sdp; }

// Each text goes through two paths, the plain functions mgcp_decode and mgcp_encode and the module
// functions on CHARSTRINGs, and both must give back the same characters.
TEST(MgcpCodec, TextsDecodeAndEncodeBackToThemselves) {
  std::vector<std::string> texts(std::begin(ROUND_TRIP), std::end(ROUND_TRIP));
  texts.push_back(with_sdp("200 1204 OK\r\nI: FDE234C8\r\n\r\n", RFC_SDP));
  // Entries 8, 9 and 10 are the ones in ROUND_TRIP that end in an empty line, so a description can
  // follow them directly. An entry inserted ahead of them would shift these indexes, here and in
  // the tests that use entry 8.
  texts.push_back(with_sdp(ROUND_TRIP[8], IUUP_SDP));
  texts.push_back(with_sdp(ROUND_TRIP[9], IUUP_SDP));
  texts.push_back(with_sdp(ROUND_TRIP[10], IUUP_SDP));
  // The loop takes a copy because the text may be shortened below: "...M: recvonly\r\n\r\n" loses
  // its last two characters and ends in "...M: recvonly\r\n".
  for (std::string t : texts) {
    // An empty line that nothing follows is no session description: it does not come back.
    if (t.size() >= 4 && t.compare(t.size() - 4, 4, "\r\n\r\n") == 0) t.resize(t.size() - 2);
    MgcpMessage m;
    std::string error;
    ASSERT_TRUE(mgcp_decode(t, m, error)) << t << "\n" << error;
    EXPECT_EQ(mgcp_encode(m), t);
    // The CHARSTRING is built from c_str(), which would stop at a NUL character; none of the texts
    // in this test holds one.
    EXPECT_EQ(std::string((const char*)enc__MgcpMessage(dec__MgcpMessage(CHARSTRING(t.c_str())))), t);
  }
}

TEST(MgcpCodec, DecodedValuesHoldTheFields) {
  MgcpMessage m;
  std::string error;
  ASSERT_TRUE(mgcp_decode(with_sdp(std::string(ROUND_TRIP[8]), IUUP_SDP), m, error)) << error;
  const MgcpCommand& c = m.command();
  // The transaction id and the version are compared as text, "17" and "1.0", not as numbers.
  EXPECT_EQ(c.line(), MgcpCommandLine("CRCX", "17", "rtpbridge/*@mgw", "1.0"));
  ASSERT_EQ(c.params().size_of(), 3);
  // Parameters keep the order of their lines, so L, the second line after the command line, is at
  // index 1. Its value stays one string: the commas inside it are not split into options.
  EXPECT_EQ(c.params()[1], MgcpParameter("L", "p:20, a:VND.3GPP.IUFP, nt:IN"));
  // A parameter that is not there gives a null pointer, as the lookup of Z below shows, so the
  // pointer is asserted before it is read.
  ASSERT_NE(mgcp_param(c.params(), "M"), nullptr);
  EXPECT_EQ(*mgcp_param(c.params(), "M"), "recvonly");
  EXPECT_EQ(mgcp_param(c.params(), "Z"), nullptr);
  // The doubled parentheses open an optional field: the first pair selects the field, the second
  // takes the value in it. The same form is used below for the connection, the media list and the
  // attributes.
  const SDP__Types::SDP__Message& sdp = c.sdp()();
  EXPECT_EQ(sdp.connection()().conn__addr(), "127.0.0.1");
  const SDP__Types::SDP__media__desc& media = sdp.media__list()()[0];
  // The port is decoded to a number, while the format beside it stays the text "96".
  EXPECT_EQ(media.media__field().port__number(), 4000);
  EXPECT_EQ(media.media__field().fmts()[0], "96");
  const SDP__Types::SDP__attribute__list& a = media.attributes()();
  // Asserted before the elements are read by index. Each attribute is then read through the
  // alternative it must have been decoded to.
  ASSERT_EQ(a.size_of(), 4);
  // "96 VND.3GPP.IUFP/16000" is split at the blank and the slash into format, encoding name and
  // clock rate; the part that may follow a second slash is absent and so omitted.
  EXPECT_EQ(a[0].rtpmap(), SDP__Types::SDP__attribute__rtpmap("96", "VND.3GPP.IUFP", "16000", OMIT_VALUE));
  EXPECT_EQ(a[1].ptime().duration(), "20");
  EXPECT_EQ(a[2].fmtp().params(), "mode-set=0,2,5,7; octet-align=1");
  // An attribute without a structure of its own is kept by name, with the value omitted because
  // the line has no colon. That is how a=sendrecv survives the round trip.
  EXPECT_EQ(a[3].unknown(), SDP__Types::SDP__attribute__unknown("sendrecv", OMIT_VALUE));
}

TEST(MgcpCodec, CaseAndLineEndsAsTheRfcAllows) {
  // Lower-case verb and parameter names, LF line ends, blanks around the value: the same value
  // as the canonical text, which is what it encodes to.
  MgcpMessage m;
  std::string error;
  // Only the C line ends in CRLF; the others before the description end in a bare LF, so both
  // kinds occur in one message. The two blanks before A3C4 and the one after it are not part of
  // the value.
  ASSERT_TRUE(mgcp_decode("crcx 1204 aaln/1@rgw MGCP 1.0\nc:  A3C4 \r\nm: recvonly\n\n" + RFC_SDP, m, error)) << error;
  EXPECT_EQ(mgcp_encode(m), "CRCX 1204 aaln/1@rgw MGCP 1.0\r\nC: A3C4\r\nM: recvonly\r\n\r\n" + RFC_SDP);
}

TEST(MgcpCodec, SdpLinesWithoutFieldsArePassedOverWhereTheRfcPutsThem) {
  // Each description: RFC_SDP with lines the value keeps no field for, in their places. It reads
  // as RFC_SDP does, and the next line after them is still read (the medium, its attribute).
  const std::string head = "v=0\r\no=- 25678 753849 IN IP4 128.96.41.1\r\ns=-\r\n";
  // Kept apart from the head because its place varies: four cases have it at session level, and
  // the last has it under the medium.
  const std::string conn = "c=IN IP4 128.96.41.1\r\n";
  const std::string media = "m=audio 3456 RTP/AVP 0\r\n";
  const std::string sendrecv = "a=sendrecv\r\n";
  // In order, the extra lines are u=, e= and p= before the connection; b= after it; r=, z= and k=
  // after the time; b= and k= inside the medium; and b= after a connection that belongs to the
  // medium.
  const std::vector<std::string> cases = {
      head + "u=http://www.example.com/s.pdf\r\ne=j.doe@example.com\r\np=+1 617 555-6011\r\n" + conn + "t=0 0\r\n" +
          media + sendrecv,
      head + conn + "b=CT:128\r\nb=AS:64\r\nt=0 0\r\n" + media + sendrecv,
      head + conn + "t=0 0\r\nr=604800 3600 0 90000\r\nz=2882844526 -1h\r\nk=prompt\r\n" + media + sendrecv,
      head + conn + "t=0 0\r\n" + media + "b=AS:64\r\nk=prompt\r\n" + sendrecv,
      head + "t=0 0\r\n" + media + conn + "b=AS:64\r\n" + sendrecv,
  };
  for (const std::string& sdp : cases) {
    MgcpMessage m;
    std::string error;
    ASSERT_TRUE(mgcp_decode("200 1204 OK\r\nI: FDE234C8\r\n\r\n" + sdp, m, error)) << sdp << "\n" << error;
    const SDP__Types::SDP__Message& d = m.response().sdp()();
    // The r= and z= lines of the third case must not count as further times.
    EXPECT_EQ(d.times().size_of(), 1) << sdp;
    ASSERT_TRUE(d.media__list().ispresent()) << sdp;
    const SDP__Types::SDP__media__desc& md = d.media__list()()[0];
    EXPECT_EQ(md.media__field().port__number(), 3456) << sdp;
    // The address is taken from the session level if it is there, otherwise from the first
    // connection of the medium, as in the last case.
    const std::string addr = d.connection().ispresent() ? std::string((const char*)d.connection()().conn__addr())
                                                        : std::string((const char*)md.connections()()[0].conn__addr());
    EXPECT_EQ(addr, "128.96.41.1") << sdp;
    ASSERT_TRUE(md.attributes().ispresent()) << sdp;
    // The attribute is the last line of each description, so finding it shows that decoding went
    // on past the skipped lines.
    EXPECT_EQ(md.attributes()()[0].unknown(), SDP__Types::SDP__attribute__unknown("sendrecv", OMIT_VALUE)) << sdp;
  }
}

struct Malformed {
  const char* text;
  const char* error;
};

TEST(MgcpCodec, MalformedTextsAreDecodingErrorsThatSayWhy) {
  const std::string sdp_head = "200 1 OK\r\n\r\nv=0\r\no=- 1 1 IN IP4 1.2.3.4\r\ns=-\r\n";
  // Each pair holds a text and a part of the error it must give. The text with a NUL is built with
  // its length, 24, because a string made from the bare literal would end at the NUL and test a
  // cut-off line instead.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CRCX 1 ep@mgw\r\n", "line 1: no protocol version (MGCP <version>) in \"CRCX 1 ep@mgw\""},
      {"CRCX 1 ep@mgw MGCP\r\n", "line 1: no protocol version"},
      {"CRCX 1 ep@mgw SIP 2.0\r\n", "line 1: no protocol version"},
      {"CRCX 1a ep@mgw MGCP 1.0\r\n", "line 1: bad transaction id in \"CRCX 1a ep@mgw MGCP 1.0\""},
      {"CRCX 1234567890 ep@mgw MGCP 1.0\r\n", "line 1: bad transaction id"},
      {"CRCX 0 ep@mgw MGCP 1.0\r\n", "line 1: bad transaction id"},
      {"200 x OK\r\n", "line 1: bad transaction id"},
      {"20 1 OK\r\n", "line 1: bad response code"},
      {"CRCX 1 mgw MGCP 1.0\r\n", "line 1: bad endpoint name in \"CRCX 1 mgw MGCP 1.0\""},
      {"HELO 1 ep@mgw MGCP 1.0\r\n", "line 1: \"HELO 1 ep@mgw MGCP 1.0\" does not begin with an MGCP verb"},
      {"CRCX 1 ep@mgw MGCP 1.0\r\nC 12\r\n", "line 2: parameter line \"C 12\" has no colon"},
      {"CRCX 1 ep@mgw MGCP 1.0\r\nC: 12", "line \"C: 12\" has no line end (cut off?)"},
      {"CRCX 1 ep@mgw MGCP 1.0\r\nC: 1\r2\r\n", "line \"C: 1\" holds a CR that does not end it"},
      {"CRCX 1 ep@mgw MGCP 1.0\r\n.\r\nDLCX 2 ep@mgw MGCP 1.0\r\n", "line 2: piggy-backed messages are not supported"},
      {"", "line 1: the message is empty"},
      {std::string("CRCX 1 \0p@mgw MGCP 1.0\r\n", 24), "line \"CRCX 1 \" holds a control character (0)"},
      {sdp_head + "t=0 0\r\nm=audio 4000 RTP/AVP 96\r\nc=IN IP4", "session description: line \"c=IN IP4\" has no line end"},
      {sdp_head, "session description: line 4: a t= line must follow"},
      {sdp_head + "t=0 0\r\nm=audio 4000 RTP/AVP 96\r\n",
       "session description: line 5: a medium without a connection address"},
      {sdp_head + "t=0 0\r\nm=audio\r\n", "session description: line 5: m= needs <media> <port> <proto> <fmt> ..."},
      {sdp_head + "c=IN IP4 1.2.3.4\r\nt=0 0\r\na=rtpmap:96\r\n", "session description: line 6: a=rtpmap needs"},
      {sdp_head + "t=0 0\r\nb=AS:64\r\n", "session description: line 5: a b= line is not expected here"},
      {"200 1 OK\r\n\r\nv=1\r\n", "session description: line 1: the description must begin with v=0"},
      {"200 1 OK\r\n\r\nhello\r\n", "session description: line 1: \"hello\" is not <type>=<value>"},
  };
  for (const auto& [text, want] : cases) {
    MgcpMessage m;
    std::string error;
    EXPECT_FALSE(mgcp_decode(text, m, error)) << text;
    EXPECT_THAT(error, HasSubstr(want)) << text;
  }
}

// The first value is compared with the second, not text with text, since an accepted input need
// not be in canonical form and may encode to different characters.
TEST(MgcpCodec, CutAndMutatedTextsDecodeToValuesThatEncodeBackOrFail) {
  // Every prefix of a text, and the text with one character replaced: the decoder either refuses
  // it with a reason, or its value encodes to a text that decodes to the same value again.
  const std::string whole = with_sdp(std::string(ROUND_TRIP[8]), IUUP_SDP);
  std::vector<std::string> inputs;
  // The prefixes run from the empty text to the whole text less its last character.
  for (size_t n = 0; n < whole.size(); ++n) inputs.push_back(whole.substr(0, n));
  for (size_t i = 0; i < whole.size(); ++i)
    for (char c : {' ', '\r', '\n', ':', '/', '=', 'x', '0', '\0'}) {
      std::string t = whole;
      // The new character may equal the old one: a blank put at index 4, after "CRCX", leaves the
      // text whole. Such inputs must simply decode.
      t[i] = c;
      inputs.push_back(t);
    }
  size_t decoded = 0;
  for (const std::string& t : inputs) {
    MgcpMessage m;
    std::string error;
    if (!mgcp_decode(t, m, error)) {
      EXPECT_FALSE(error.empty()) << t;
      continue;
    }
    ++decoded;
    MgcpMessage again;
    ASSERT_TRUE(mgcp_decode(mgcp_encode(m), again, error)) << t << "\n" << error;
    EXPECT_EQ(again, m) << t;
  }
  // Without this, a decoder that refused every input with some reason would pass the loop without
  // one value having been compared.
  EXPECT_GT(decoded, 0u);
}

// Where mgcp_decode returns false and fills in a string, the module functions raise a test case
// error with the same reason after "MGCP: ".
TEST(MgcpCodec, TheModuleFunctionsReportDecodingErrors) {
  EXPECT_THAT(fixture::ttcn_error([] { (void)dec__MgcpMessage(CHARSTRING("CRCX 1 ep@mgw\r\n")); }),
              HasSubstr("MGCP: line 1: no protocol version"));
  // The text is a well-formed response, so the error comes from the kind of message asked for and
  // not from its syntax.
  EXPECT_THAT(fixture::ttcn_error([] { (void)dec__MgcpCommand(CHARSTRING("200 1 OK\r\n")); }),
              HasSubstr("MGCP: a response where a command was expected"));
  EXPECT_EQ(dec__MgcpResponse(CHARSTRING("200 1 OK\r\n")).line().code(), "200");
}

}  // namespace
