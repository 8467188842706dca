#pragma once

#include "engine/core/resources/project_resource_interface.h"
#include "runtime/scene/component.h"

namespace velk::ZoEngine {

class IZoEGameScene;
class IZoEQualityMgr;
class ZoECamera;

namespace Implement {
class ProjectResource;
class ZoEGameScene;
}  // namespace Implement

/// The engine layer's root: it owns the services, drives them each frame, and is how everything reaches them.
class ZoERoot final : public Component {
public:
    /// What the game scene loads between two scenes.
    static constexpr const char* EmptySceneName = "EmptyScene";

    static inline Ref<ZoERoot> root;
    static inline ResourceMode resourceMode = ResourceMode::None;
    static inline bool IsEditor = true;

    /// Puts the root on `context`, which then survives scene loads. `onReady` is called once, in the first frame in
    /// which the bundle map has been read. While there is a root, a further call changes nothing.
    static void Start(const Ref<SceneObject>& context, const Action<>& onReady, ResourceMode mode);

    /// Throws `NullReferenceException` while there is none, as does `GetZoEQualityMgr`.
    static IProjectResource& ResMgr() { return Require(s_resMgr, "The resource manager"); }
    static bool HasResMgr() { return s_resMgr != nullptr; }
    /// Makes `resources` what `ResMgr` gives; null for none.
    static void UseResMgr(IProjectResource* resources) { s_resMgr = resources; }
    /// The root's own; null while there is none.
    static Implement::ProjectResource* ResMgrImp() { return root ? root->mResMgr.get() : nullptr; }
    static IZoEQualityMgr& GetZoEQualityMgr() { return Require(root->mQualityMgr, "The quality manager"); }
    /// The game scene; null while there is no root.
    static std::shared_ptr<IZoEGameScene> Scene();
    static std::shared_ptr<Implement::ZoEGameScene> SceneImp();
    /// The game scene's camera component; null while there is no root.
    static std::shared_ptr<ZoECamera> ZoECameraImp();

    /// Shuts the services down. Runs by itself when the component is destroyed.
    void Destroy();

private:
    void Init();
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override { Destroy(); }

    static inline IProjectResource* s_resMgr = nullptr;

    Action<> mOnEngineReady;
    Ref<SceneObject> mContextGo;
    std::shared_ptr<Implement::ZoEGameScene> mGameScene;
    std::shared_ptr<Implement::ProjectResource> mResMgr;
    std::shared_ptr<IZoEQualityMgr> mQualityMgr;
};

}  // namespace velk::ZoEngine
