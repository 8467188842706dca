#include "runtime/system/heap.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELK_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELK_SANITIZER_HEAP 1
#endif

#if defined(VELK_SANITIZER_HEAP)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace velk {

std::size_t Heap::BytesInUse() {
#if defined(VELK_SANITIZER_HEAP)
    // Every block comes from the sanitizer's own heap, which the C library's count never sees.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace velk
