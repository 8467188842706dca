#pragma once

namespace velk {

/// The picture that the player sees, in pixels, with its origin at the bottom left. The display keeps it up to
/// date. Main thread only.
struct Screen {
    static inline int Width = 1280;
    static inline int Height = 720;
    static inline bool HasFocus = true;
    static inline bool FullScreen = false;

    /// The size that the picture is drawn at from now on.
    static void SetResolution(int width, int height, bool fullScreen) {
        Width = width > 0 ? width : 1;
        Height = height > 0 ? height : 1;
        FullScreen = fullScreen;
    }
};

}  // namespace velk
