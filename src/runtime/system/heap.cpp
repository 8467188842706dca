#include "runtime/system/heap.h"

#include <malloc.h>

namespace velk {

std::size_t Heap::BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace velk
