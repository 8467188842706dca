#pragma once

#include <memory>

namespace velk {

/// Where frames are shown and input comes from. While one exists, its OpenGL device is the current graphics device.
/// Both take their size from `Screen`, and throw `NotSupportedException` when the machine can't offer them.
class Display {
public:
    static std::unique_ptr<Display> OpenWindow();
    /// Draws real pixels, which nobody sees unless they are read back.
    static std::unique_ptr<Display> OpenOffscreen();

    virtual ~Display() = default;

    /// Before each frame: passes on input, focus, pause, resizing and the request to quit.
    virtual void PollEvents() {}
    /// After each frame.
    virtual void Present() {}
    virtual bool IsMinimised() const { return false; }
};

}  // namespace velk
