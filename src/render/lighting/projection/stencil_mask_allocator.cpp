/*
 * Walks the eight stencil bits from low to high; s_allocateCount rests on the next bit the mask
 * permits, or on 8 when none is left.
 */
#include "render/lighting/projection/stencil_mask_allocator.h"

namespace velk::Projection::Pipeline {

void StencilMaskAllocator::Init(int availableBits) {
    s_availableBits = availableBits;
    s_allocateCount = 0;
    Advance();
}

int StencilMaskAllocator::AllocateSingleBit() {
    if (s_allocateCount >= STENCIL_BIT_COUNT)
        return 0;
    const int bit = 1 << s_allocateCount++;
    Advance();
    return bit;
}

void StencilMaskAllocator::Advance() {
    // With mask 10 (binary 1010) Init stops at index 1; allocating returns 2 and moves on to index
    // 3.
    while (s_allocateCount < STENCIL_BIT_COUNT && !(s_availableBits >> s_allocateCount & 1))
        ++s_allocateCount;
}

}  // namespace velk::Projection::Pipeline
