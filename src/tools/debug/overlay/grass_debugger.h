#pragma once

#include "tools/debug/overlay/debugger.h"

#include "runtime/scene/ref.h"

namespace velk {
class TerrainGrassRuntime;
}

namespace velk::Orsk::Debugger {

/// The level-of-detail distances of the scene's grass, one slider each.
class GrassDebugger final : public Debugger {
public:
    using Debugger::Debugger;
    void InitDebuggerPerScene() override;
    void DoMenuGUI(Rect& r) override;
    void DoDetailsGUI(Rect& r) override;

    /// The scene's grass, found when the scene was entered; none without one.
    Ref<TerrainGrassRuntime> grassRuntime;
};

}  // namespace velk::Orsk::Debugger
