#pragma once

#include "tools/debug/overlay/debugger.h"

namespace velk::Orsk::Debugger {

/// The render pipeline's settings, through the manager's pipeline-settings accessor.
class PipelineDebugger final : public Debugger {
public:
    using Debugger::Debugger;
    void InitDebuggerPerScene() override;
    void DoMenuGUI(Rect& r) override;
    void DoDetailsGUI(Rect& r) override;
};

}  // namespace velk::Orsk::Debugger
