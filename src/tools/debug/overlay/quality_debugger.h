#pragma once

#include "tools/debug/overlay/debugger.h"

namespace velk::Orsk::Debugger {

/// The engine's quality settings: texture mips, filtering, probes, streaming, shadow mask, skinning, level of detail.
class QualityDebugger final : public Debugger {
public:
    using Debugger::Debugger;
    void InitDebuggerPerScene() override;
    void DoMenuGUI(Rect& r) override;
    void DoDetailsGUI(Rect& r) override;
};

}  // namespace velk::Orsk::Debugger
