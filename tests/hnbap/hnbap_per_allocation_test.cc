// The PER coders allocate nothing per bit or per field: encoding allocates nothing at all, and
// decoding allocates the value's own objects only (a list's store, which holds its slots and its
// elements, and what the runtime keeps on the heap). Counted with this program's own malloc, calloc and realloc, which operator
// new and the runtime's allocator both end in.
#include "hnbap_test_support.hh"
#include "kit/block_pool.hh"

#include <gtest/gtest.h>

#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}
namespace {
long allocations_counted = 0;
bool counting = false;
}  // namespace
extern "C" void* malloc(size_t n) {
  if (counting) ++allocations_counted;
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  if (counting) ++allocations_counted;
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  if (counting) ++allocations_counted;
  return __libc_realloc(p, n);
}

using namespace hnbap_test;

namespace {

// Counted as the allocator would see them without the kit's block pool, which would otherwise
// hand back the blocks of values dropped earlier.
template <class F>
long allocations_in(F&& body) {
  namespace pool = kit::block_pool;
  pool::release_all();
  const unsigned limit = pool::lists.limit;
  pool::lists.limit = 0;
  allocations_counted = 0;
  counting = true;
  body();
  counting = false;
  pool::lists.limit = limit;
  return allocations_counted;
}

CriticalityDiagnostics diagnostics_with(int items) {
  CriticalityDiagnostics cd = full_diagnostics();
  ItemList& list = cd.iEsCriticalityDiagnostics()();
  list.set_size(items);
  for (int i = 0; i < items; ++i) list[i] = item(Criticality::ignore, i, TypeOfError::missing);
  return cd;
}

// A buffer with room for the whole encoding, so that its own growth is not counted either.
void reserve(TTCN_Buffer& buf, size_t octets) {
  unsigned char* end;
  size_t room = octets;
  buf.get_end(end, room);
}

TEST(HnbapPerAllocation, EncodingAllocatesNothing) {
  for (int items : {1, 256}) {
    SCOPED_TRACE(items);
    const CriticalityDiagnostics cd = diagnostics_with(items);
    TTCN_Buffer buf;
    reserve(buf, 4096);
    EXPECT_EQ(allocations_in([&] { cd.PER_encode(CriticalityDiagnostics_descr_, buf, 1); }), 0);
    EXPECT_EQ(buf.get_len(), 5u + 3u * items);
  }
  Cause cause;
  cause.protocol() = CauseProtocol::semantic__error;
  TTCN_Buffer buf;
  reserve(buf, 16);
  EXPECT_EQ(allocations_in([&] { cause.PER_encode(Cause_descr_, buf, 1); }), 0);
}

TEST(HnbapPerAllocation, DecodingAllocatesOnlyTheValuesObjects) {
  long news[2];
  int at = 0;
  for (int items : {1, 256}) {
    TTCN_Buffer encoded;
    diagnostics_with(items).PER_encode(CriticalityDiagnostics_descr_, encoded, 1);
    encoded.rewind();
    CriticalityDiagnostics cd;
    news[at++] = allocations_in([&] { cd.PER_decode(CriticalityDiagnostics_descr_, encoded, 1); });
    EXPECT_TRUE(cd == diagnostics_with(items));
  }
  // The four present optional fields (the runtime holds each on the heap) and the list's store
  // together with its slots and its items.
  EXPECT_EQ(news[0], 5);
  EXPECT_EQ(news[1] - news[0], 0);  // nothing per further item, nothing per field
  TTCN_Buffer encoded(fixture::octets("48"));
  Cause cause;
  EXPECT_EQ(allocations_in([&] { cause.PER_decode(Cause_descr_, encoded, 1); }), 0);  // the alternative in place
  EXPECT_TRUE(cause.protocol() == CauseProtocol::semantic__error);
}

}  // namespace
