// A RANAP message of 16K octets and more is fragmented at three levels of a RUA PDU: the PDU's
// open type, the IE value's open type inside it and the octet string inside that. Decoding it
// allocates one large block, of about the message's size: the PDU's open type gathered out of the
// caller's input. The message is read out of the IE's chunks and its own inside that block and
// moved to the block's front, which it keeps: its octets are copied once out of the input.
// Counted with this program's own malloc, calloc and realloc, which operator new and the
// runtime's allocator both end in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "rua_message_values.hh"
#include "zuvoz/rua/RUA_PDU_Descriptions.hh"

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}
namespace {
bool counting = false;
struct Block {
  size_t size;
  const unsigned char* at;
};
std::vector<Block>* large_blocks = nullptr;  // the blocks of 16K and more, in order
void* note(size_t n, void* at) {
  if (counting && n >= 16384) {
    counting = false;  // the vector's own growth is not counted
    large_blocks->push_back({n, (const unsigned char*)at});
    counting = true;
  }
  return at;
}
}  // namespace
extern "C" void* malloc(size_t n) { return note(n, __libc_malloc(n)); }
extern "C" void* calloc(size_t n, size_t size) { return note(n * size, __libc_calloc(n, size)); }
extern "C" void* realloc(void* p, size_t n) { return note(n, __libc_realloc(p, n)); }

using namespace rua_test;
using namespace RUA__PDU__Contents;
using RUA__PDU__Descriptions::RUA__PDU;

namespace {

class RuaFragmentAllocation : public ::testing::Test {
protected:
  void SetUp() override { RUA__PDU__Descriptions::module_object.pre_init_module(); }
};

TEST_F(RuaFragmentAllocation, ADirectTransferOfALargeRanapMessageAllocatesOneBlockOfItsSize) {
  for (int kb : {16, 32, 63, 64}) {
    SCOPED_TRACE(kb);
    const int n = kb * 1024;
    std::vector<unsigned char> message(n);
    for (int i = 0; i < n; ++i) message[i] = (unsigned char)(i * 7 + 3);
    RUA__PDU pdu;
    pdu.initiatingMessage().procedureCode() = 2;
    pdu.initiatingMessage().criticality() = Criticality::ignore;
    pdu.initiatingMessage().value__().directTransfer() =
        DirectTransfer(ies<DirectTransferIEs>(context(42), domain(CN__DomainIndicator::cs__domain),
                                              ranap(OCTETSTRING(n, message.data()))),
                       OMIT_VALUE);
    OCTETSTRING encoded;
    RUA__PDU__Descriptions::RUA__PDU_encoder(pdu, encoded, per_name());
    ASSERT_GT(encoded.lengthof(), n);

    std::vector<Block> blocks;
    large_blocks = &blocks;
    RUA__PDU decoded;
    OCTETSTRING input = encoded;
    counting = true;
    const int result = (int)RUA__PDU__Descriptions::RUA__PDU_decoder(input, decoded, per_name());
    counting = false;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(input.lengthof(), 0);
    const OCTETSTRING& got = decoded.initiatingMessage().value__().directTransfer().protocolIEs()[2].value__().rANAP__Message();
    EXPECT_TRUE(got == OCTETSTRING(n, message.data()));
    // The block is its contents and the runtime's header: no room for the rest of the input, no
    // rounding up, no growth afterwards. The message's octets lie in it.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_LT(blocks[0].size, (size_t)encoded.lengthof() + 16);  // the PDU's open type, gathered
    EXPECT_GE(blocks[0].size, (size_t)n);
    const unsigned char* octets = (const unsigned char*)got;
    EXPECT_TRUE(octets > blocks[0].at && octets + n <= blocks[0].at + blocks[0].size);
  }
}

}  // namespace
