#pragma once

#include "engine/core/resources/bundled_loader.h"
#include "runtime/assets/bundle.h"

namespace velk::ZoEngine::Implement {

/// Loads a scene. A scene's callbacks get no object when all went well, so a failure is only logged: the scene's
/// `AssetObject` is dropped and they never run.
class SceneLoader final : public BundledLoader {
public:
    /// `name` has its ending.
    void Init(const std::string& name, int loadPriority, SceneLoadMode mode);
    void Clear() override { *this = {}; }

private:
    void StartContent() override;
    bool FinishContent() override;

    std::string sceneName;
    SceneLoadMode sceneMode = SceneLoadMode::Single;
    LoadRequest<Scene> asyncOperation;
};

}  // namespace velk::ZoEngine::Implement
