#pragma once

namespace velk {

/// The picture that the player sees, in pixels, with its origin at the bottom left. The display keeps it up to
/// date. Main thread only.
struct Screen {
    static inline int Width = 1280;
    static inline int Height = 720;
    static inline bool HasFocus = true;
};

}  // namespace velk
