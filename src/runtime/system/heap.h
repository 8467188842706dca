#pragma once

#include <cstddef>

namespace velk {

/// The C library's heap, for checks that a long run holds steady. Safe on any thread.
struct Heap {
    /// The bytes that the heap has handed out and not had back, large blocks of their own included. Under the
    /// address and thread sanitizers, which keep heaps of their own, what those have handed out and not had back.
    static std::size_t BytesInUse();
};

}  // namespace velk
