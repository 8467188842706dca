#pragma once

#include "tools/debug/overlay/debugger.h"

namespace velk::Orsk::Debugger {

/// Screen resolution presets that keep the aspect ratio of the screen the manager started with.
class ResolutionDebugger final : public Debugger {
public:
    explicit ResolutionDebugger(DebuggerManager& manager);
    void InitDebuggerPerScene() override;
    void DoMenuGUI(Rect& r) override;
    void DoDetailsGUI(Rect& r) override;

    /// The screen size when the page was made.
    int m_OriginalResolutionWidth = 0;
    int m_OriginalResolutionHeight = 0;
};

}  // namespace velk::Orsk::Debugger
