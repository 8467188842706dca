#pragma once

#include "tools/debug/overlay/debugger.h"

#include "runtime/graphics/components/camera.h"

namespace velk::Orsk::Debugger {

/// Finds the UI camera by its layer and switches it on and off; it has no details view.
class UIDebugger final : public Debugger {
public:
    using Debugger::Debugger;
    void InitDebuggerPerScene() override;
    void DoMenuGUI(Rect& r) override;
    void DoDetailsGUI(Rect& r) override;

    /// Kept across scenes; none until found, or once the camera is gone.
    Ref<Camera> m_UICamera;
};

}  // namespace velk::Orsk::Debugger
