#pragma once

namespace velk {

/// The engine's global quality state: plain values that the quality code writes and the systems that follow them
/// read. Two writers may set the same value; the later one wins. Main thread only.
struct QualitySettings {
    /// Multiplies every level-of-detail switch distance of the groups that follow quality.
    static inline float lodBias = 1;
    /// The finest level of detail that such groups may show.
    static inline int maximumLODLevel = 0;
};

}  // namespace velk
