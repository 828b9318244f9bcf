// Blocks for the union alternatives that do not fit in place (kit/union.hh: a decoded PDU's
// message record, an IE value that is a record of its own) and for the lists' stores
// (kit/record_of.hh). Decoding a PDU makes several of these and dropping it frees them again, so
// that the allocator's general paths (and, beyond its few per-thread cached blocks of a size, its
// bins) would be taken for every one. Here a freed block goes on a list of blocks of its size
// class and the next block of that class taken is that one: two loads and a store each way.
//
// A block is always of its class's full size and comes from operator new, so blocks of a class
// are interchangeable: a block that did not come from a list may go on one, and one that did may
// go back to operator delete.
// Only the thread that loaded the kit uses the lists, and the runtime runs one thread per
// process; a block made or freed on another thread goes straight to operator new and delete,
// and a list holds at most `keep_at_most` blocks, so that what a long list of large IEs once
// needed goes back to the allocator. Under memcheck or AddressSanitizer the lists keep nothing,
// so that a use of a freed alternative is still reported.
#ifndef KIT_BLOCK_POOL_HH
#define KIT_BLOCK_POOL_HH

#include <cstddef>
#include <new>

namespace kit {
namespace block_pool {

constexpr size_t granule = 16;   // a class's size steps, also the blocks' alignment
constexpr size_t classes = 64;   // classes up to 1 KiB; larger blocks go to operator new
constexpr unsigned keep_at_most = 1024;

struct FreeBlock {
  FreeBlock* next;
};
struct Lists {
  FreeBlock* head[classes];
  unsigned kept[classes];
  unsigned limit;     // keep_at_most, 0 under the memory checkers
  const void* owner;  // the thread pointer of the thread that loaded the kit
};
extern Lists lists;  // kit/block_pool.cc

inline const void* this_thread() { return __builtin_thread_pointer(); }

constexpr size_t class_of(size_t size) { return (size + granule - 1) / granule - 1; }

// A block of `size` octets (at least one), aligned for any object of that size; `size` is
// usually a constant, so that the class is worked out at compile time.
inline void* take(size_t size) {
  const size_t c = class_of(size);
  if (c >= classes) return ::operator new(size);
  Lists& l = lists;
  FreeBlock* b = l.head[c];
  if (b != nullptr && this_thread() == l.owner) {
    l.head[c] = b->next;
    --l.kept[c];
    return b;
  }
  return ::operator new((c + 1) * granule);
}

// Gives back a block that take(size) answered, with the same size.
inline void give(void* p, size_t size) {
  const size_t c = class_of(size);
  if (c < classes) {
    Lists& l = lists;
    if (l.kept[c] < l.limit && this_thread() == l.owner) {
      FreeBlock* b = static_cast<FreeBlock*>(p);
      b->next = l.head[c];
      l.head[c] = b;
      ++l.kept[c];
      return;
    }
  }
  ::operator delete(p);
}

// Hands every kept block back to operator delete; on any thread but the owner it does nothing.
// (For a caller that wants the memory back, and for tests that count what a coding allocates.)
void release_all();

}  // namespace block_pool
}  // namespace kit

#endif
