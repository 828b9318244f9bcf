// The PER coders allocate nothing per bit or per field: encoding allocates nothing at all, and
// decoding allocates the value's own objects only (one per list element here). Counted with
// this program's own operator new, which every C++ allocation of the coders goes through.
#include "hnbap_test_support.hh"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
long news_counted = 0;
bool counting = false;
}  // namespace

// The replaced pair hands out and takes back malloc's memory, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (counting) ++news_counted;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace hnbap_test;

namespace {

template <class F>
long news_in(F&& body) {
  news_counted = 0;
  counting = true;
  body();
  counting = false;
  return news_counted;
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
    EXPECT_EQ(news_in([&] { cd.PER_encode(CriticalityDiagnostics_descr_, buf, 1); }), 0);
    EXPECT_EQ(buf.get_len(), 5u + 3u * items);
  }
  Cause cause;
  cause.protocol() = CauseProtocol::semantic__error;
  TTCN_Buffer buf;
  reserve(buf, 16);
  EXPECT_EQ(news_in([&] { cause.PER_encode(Cause_descr_, buf, 1); }), 0);
}

TEST(HnbapPerAllocation, DecodingAllocatesOnlyTheValuesObjects) {
  long news[2];
  int at = 0;
  for (int items : {1, 256}) {
    TTCN_Buffer encoded;
    diagnostics_with(items).PER_encode(CriticalityDiagnostics_descr_, encoded, 1);
    encoded.rewind();
    CriticalityDiagnostics cd;
    news[at++] = news_in([&] { cd.PER_decode(CriticalityDiagnostics_descr_, encoded, 1); });
    EXPECT_TRUE(cd == diagnostics_with(items));
  }
  EXPECT_EQ(news[1] - news[0], 255);  // one item object per further item, nothing per field
  TTCN_Buffer encoded(fixture::octets("48"));
  Cause cause;
  EXPECT_EQ(news_in([&] { cause.PER_decode(Cause_descr_, encoded, 1); }), 1);  // the alternative
}

}  // namespace
