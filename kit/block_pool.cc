#include "block_pool.hh"

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

namespace kit {
namespace block_pool {

namespace {
bool under_memory_checker() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
#ifdef RUNNING_ON_VALGRIND
  if (RUNNING_ON_VALGRIND) return true;
#endif
  return false;
}
}  // namespace

// Set up when the kit's library is loaded, by the thread that loads it.
Lists lists = {{}, {}, under_memory_checker() ? 0u : keep_at_most, this_thread()};

void release_all() {
  if (this_thread() != lists.owner) return;
  for (size_t c = 0; c < classes; ++c) {
    while (FreeBlock* b = lists.head[c]) {
      lists.head[c] = b->next;
      ::operator delete(b);
    }
    lists.kept[c] = 0;
  }
}

}  // namespace block_pool
}  // namespace kit
