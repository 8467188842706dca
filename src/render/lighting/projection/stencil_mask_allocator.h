#pragma once

namespace velk::Projection::Pipeline {

/// Hands out the stencil bits that projectors may use within one camera. `Init` at the start of each camera; a bit
/// allocated for good is skipped by later requests, and the temporary bit is the lowest one not allocated, shared by
/// every projector of the camera. Main thread only.
struct StencilMaskAllocator {
    static constexpr int STENCIL_BIT_COUNT = 8;

    static void Init(int availableBits);
    /// The bit's value, or 0 when none is left.
    static int AllocateSingleBit();
    /// Allocates nothing; 0 when no bit is left.
    static int GetTemporaryBit() { return s_allocateCount < STENCIL_BIT_COUNT ? 1 << s_allocateCount : 0; }

private:
    static void Advance();

    static inline int s_availableBits = 255;
    static inline int s_allocateCount = 0;
};

}  // namespace velk::Projection::Pipeline
