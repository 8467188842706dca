#pragma once

#include <memory>

namespace velk {

/// The player's steering of the rig: axis values, and the pinch that zooms the framing bodies. There is none until
/// the game installs one; without it the rig reads no input. Main thread only.
class InputAxisProvider {
public:
    static constexpr int HORIZONTAL = 0;
    static constexpr int VERTICAL = 1;

    virtual ~InputAxisProvider() = default;

    /// The steering of `axis` in this frame, about -1 to 1.
    virtual float GetAxisValue(int axis) = 0;
    /// How far the pinch changed in this frame; positive when the fingers part.
    virtual float TouchDistance() = 0;
    virtual bool IsPinchMode() = 0;
    virtual bool IsDragging() = 0;

    /// Null when none is installed.
    static InputAxisProvider* Shared() { return s_shared.get(); }
    static void SetShared(std::shared_ptr<InputAxisProvider> provider) { s_shared = std::move(provider); }

private:
    static inline std::shared_ptr<InputAxisProvider> s_shared;
};

}  // namespace velk
