#pragma once

#include <string>

#include "runtime/scene/component.h"

// Settings on a window's template, which hot-update code acts on.
namespace velk {

/// The window has a black backdrop.
class UIEffectBlack final : public Component {
public:
    /// Kept by whoever opens and closes such windows.
    static inline int m_ActiveCount = 0;

    static bool IsActiveState() { return m_ActiveCount > 0; }

    bool Transparent = false;
    bool IsFullScreenUI = true;
    std::string rootName;
};

/// The window blurs what is behind it.
class UIEffectBlur final : public Component {};

}  // namespace velk
