#pragma once

#include "tools/debug/overlay/debugger.h"

namespace velk::Orsk::Debugger {

/// The engine's target frame rate and vertical sync.
class FrameLimitDebugger final : public Debugger {
public:
    using Debugger::Debugger;
    void InitDebuggerPerScene() override;
    void DoMenuGUI(Rect& r) override;
    void DoDetailsGUI(Rect& r) override;
};

}  // namespace velk::Orsk::Debugger
