#pragma once

#include "runtime/scene/component.h"

namespace velk {

class Scene;

/// For a scene that brings light probes: rebuilds the probes' index on its first frame, and again once a scene is
/// unloaded after it was disabled. Main thread only.
class AddSceneLightProbesUpdater final : public Component {
private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    /// Outlives the component, so it holds nothing of it.
    static void OnSceneUnloaded(const Ref<Scene>& scene);
};

}  // namespace velk
