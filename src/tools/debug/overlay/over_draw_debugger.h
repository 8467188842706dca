#pragma once

#include "tools/debug/overlay/debugger.h"

namespace velk::Orsk::Debugger {

/// Switches the active pipeline between the manager's normal and overdraw assets; it has no details view.
class OverDrawDebugger final : public Debugger {
public:
    using Debugger::Debugger;
    void InitDebuggerPerScene() override;
    void DoMenuGUI(Rect& r) override;
    void DoDetailsGUI(Rect& r) override;

    /// The overdraw pipeline is active. Kept across scenes, as is the active pipeline.
    bool m_Enabled = false;
};

}  // namespace velk::Orsk::Debugger
