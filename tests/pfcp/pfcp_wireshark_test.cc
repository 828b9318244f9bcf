// An independent reader of our octets: every IE our encoders write is put into a PFCP Heartbeat
// Request (beside its Recovery Time Stamp) in a UDP datagram to port 8805, all in one capture
// file, and Wireshark's PFCP dissector (tshark) must read each as the IE it claims to be, with
// the field values we put in and no complaint.
#include "pfcp_test_support.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace PFCP__Types;
using fixture::octets;
using pfcp_test::encode_with;

namespace {

BITSTRING bit(int value) { return int2bit(value, 1); }
const template_sel omit = OMIT_VALUE;

struct WireCase {
  const char* what;
  std::string ie;  // hex
  const char* ie_type;
  std::vector<std::pair<std::string, std::string>> fields;  // tshark field, value as it prints it
};

std::string bytes_of(const std::string& hex) {
  const OCTETSTRING os = octets(hex);
  return std::string((const char*)(const unsigned char*)os, os.lengthof());
}

void put16(std::string& s, unsigned v) {
  s += (char)(v >> 8);
  s += (char)v;
}
void put32le(std::string& s, unsigned v) {
  for (int i = 0; i < 4; ++i) s += (char)(v >> (8 * i));
}

// A Heartbeat Request carrying a Recovery Time Stamp and the IE, in IPv4 and UDP to port 8805.
std::string datagram(const std::string& ie) {
  std::string body = std::string("\x00\x00\x01\x00", 4) + bytes_of("006000045f5f5f5f") + ie;
  std::string pfcp = "\x20\x01";
  put16(pfcp, (unsigned)body.size());
  pfcp += body;
  std::string udp;
  put16(udp, 8805);
  put16(udp, 8805);
  put16(udp, 8 + (unsigned)pfcp.size());
  put16(udp, 0);
  std::string ip = "\x45";
  ip += '\0';
  put16(ip, 20 + (unsigned)(udp.size() + pfcp.size()));
  ip += std::string(4, '\0');  // identification, fragment
  ip += "\x40\x11";            // TTL, UDP
  put16(ip, 0);                // checksum, not checked by the dissector
  ip += bytes_of("7f0000017f000002");
  return ip + udp + pfcp;
}

// A capture file (raw IPv4 link type) with one packet per datagram.
void write_capture(const std::string& path, const std::vector<std::string>& packets) {
  std::string file;
  put32le(file, 0xa1b2c3d4);
  file += std::string("\x02\x00\x04\x00", 4);
  put32le(file, 0);
  put32le(file, 0);
  put32le(file, 65535);
  put32le(file, 101);
  for (const std::string& p : packets) {
    put32le(file, 0);
    put32le(file, 0);
    put32le(file, (unsigned)p.size());
    put32le(file, (unsigned)p.size());
    file += p;
  }
  std::ofstream(path, std::ios::binary) << file;
}

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST(PfcpWireshark, ReadsOurIesAsWhatTheyClaim) {
  if (std::system("command -v tshark >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of our octets is not checked";

  const OCTETSTRING ipv6 = octets("20010db8000000000000000000000001");
  const BITSTRING spare11 = int2bit(0, 11);
  SDF__Filter__list two_filters;
  two_filters[0] = SDF__Filter(23, 0, bit(0), bit(0), bit(0), bit(0), bit(1), spare11, omit, omit, omit, omit, omit,
                               INTEGER(5));
  two_filters[1] = SDF__Filter(23, 0, bit(0), bit(0), bit(1), bit(1), bit(0), spare11, omit, omit, omit,
                               octets("01020304"), octets("0a0b0c"), omit);

  const std::vector<WireCase> cases = {
      {"Cause", encode_with(Cause_encoder, Cause(19, 0, octets("40"))), "19", {{"pfcp.cause", "64"}}},
      {"Source Interface",
       encode_with(Source__Interface_encoder, Source__Interface(20, 0, 3, int2bit(0, 4))),
       "20",
       {{"pfcp.source_interface", "3"}}},
      {"F-TEID with TEID and IPv4",
       encode_with(F__TEID_encoder, F__TEID(21, 0, bit(0), bit(0), bit(0), bit(0), int2bit(0, 4), octets("11223344"),
                                            octets("7f000001"), omit, omit)),
       "21",
       {{"pfcp.f_teid_flags.v4", "1"}, {"pfcp.f_teid.teid", "0x11223344"}, {"pfcp.f_teid.ipv4_addr", "127.0.0.1"}}},
      {"F-TEID with both addresses",
       encode_with(F__TEID_encoder, F__TEID(21, 0, bit(1), bit(1), bit(0), bit(0), int2bit(0, 4), octets("00000001"),
                                            octets("0a000001"), ipv6, omit)),
       "21",
       {{"pfcp.f_teid.ipv4_addr", "10.0.0.1"}, {"pfcp.f_teid.ipv6_addr", "2001:db8::1"}}},
      {"F-TEID asking to choose",
       encode_with(F__TEID_encoder, F__TEID(21, 0, bit(1), bit(0), bit(1), bit(0), int2bit(0, 4), omit, omit, omit,
                                            octets("05"))),
       "21",
       {{"pfcp.f_teid_flags.v4", "1"}, {"pfcp.f_teid_flags.ch", "1"}, {"pfcp.f_teid_flags.ch_id", "1"},
        {"pfcp.f_teid.choose_id", "05"}}},
      {"F-TEID with a flag whose address is absent",
       encode_with(F__TEID_encoder, F__TEID(21, 0, bit(1), bit(1), bit(0), bit(0), int2bit(0, 4), octets("00000001"),
                                            omit, ipv6, omit)),
       "21",
       {{"pfcp.f_teid_flags.v4", "0"}, {"pfcp.f_teid.ipv6_addr", "2001:db8::1"}}},
      {"Network Instance",
       encode_with(Network__Instance_encoder, Network__Instance(22, 0, octets("08696e7465726e6574"))),
       "22",
       {{"pfcp.network_instance", "internet"}}},
      {"SDF Filter",
       encode_with(SDF__Filter_encoder, SDF__Filter(23, 0, bit(0), bit(0), bit(0), bit(0), bit(0), spare11, omit,
                                                    octets("7065726d6974206f7574"), octets("2efc"), omit, omit,
                                                    INTEGER(7))),
       "23",
       {{"pfcp.sdf_filter.fd", "1"},
        {"pfcp.flow_desc_len", "10"},
        {"pfcp.flow_desc", "permit out"},
        {"pfcp.traffic_class", "0x2e"},
        {"pfcp.sdf_filter_id", "7"}}},
      {"SDF Filter list", encode_with(SDF__Filter__list_encoder, two_filters), "23,23",
       {{"pfcp.sdf_filter_id", "5"}, {"pfcp.spi", "0x01020304"}, {"pfcp.flow_label", "0x0a0b0c"}}},
      {"Application ID", encode_with(Application__ID_encoder, Application__ID(24, 0, octets("abcd"))), "24",
       {{"pfcp.application_id", "abcd"}}},
      {"Gate Status", encode_with(Gate__Status_encoder, Gate__Status(25, 0, 1, 0, int2bit(0, 4))), "25",
       {{"pfcp.gate_status.dlgate", "1"}, {"pfcp.gate_status.ulgate", "0"}}},
      {"MBR", encode_with(MBR_encoder, MBR(26, 0, octets("0000000001"), octets("00000003e8"))), "26",
       {{"pfcp.ul_mbr", "1"}, {"pfcp.dl_mbr", "1000"}}},
      {"GBR", encode_with(GBR_encoder, GBR(27, 0, octets("0000000002"), octets("00000007d0"))), "27",
       {{"pfcp.ul_gbr", "2"}, {"pfcp.dl_gbr", "2000"}}},
  };

  std::vector<std::string> packets;
  std::vector<std::string> columns = {"pfcp.ie_type", "_ws.expert.message"};
  std::map<std::string, size_t> column_of;
  for (const WireCase& c : cases) {
    packets.push_back(datagram(bytes_of(c.ie)));
    for (const auto& f : c.fields)
      if (!column_of.count(f.first)) {
        column_of[f.first] = columns.size();
        columns.push_back(f.first);
      }
  }
  const char* dir = getenv("TTCN_LOG_DIR");
  const std::string path = std::string(dir ? dir : ".") + "/pfcp_wireshark_" + std::to_string(getpid()) + ".pcap";
  write_capture(path, packets);
  std::string command = "tshark -r '" + path + "' -T fields -E separator='|' -E occurrence=a";
  for (const std::string& c : columns) command += " -e " + c;
  const std::string output = run(command + " 2>/dev/null");
  std::remove(path.c_str());

  std::istringstream lines(output);
  std::string line;
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE((bool)std::getline(lines, line)) << "tshark read fewer packets than written:\n" << output;
    std::vector<std::string> values;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '|');) values.push_back(cell);
    values.resize(columns.size());
    EXPECT_EQ(values[0], std::string("96,") + c.ie_type);  // the Recovery Time Stamp, then ours
    EXPECT_EQ(values[1], "") << "Wireshark complains about " << c.ie;
    for (const auto& f : c.fields) EXPECT_EQ(values[column_of[f.first]], f.second) << f.first;
  }
}

}  // namespace
