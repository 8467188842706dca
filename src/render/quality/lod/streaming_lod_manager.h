#pragma once

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {
class Camera;
}

namespace velk::Quarv {

class StreamingLODMgr;

/// Gives the level-of-detail manager its frame: each frame the effect manager, the actor level-of-detail manager
/// and then the group manager, with the unscaled frame time. Only the first component to register drives; it lives
/// across scene loads. Main thread only.
class StreamingLODManager final : public Component {
public:
    static constexpr Vector4 LODDistLimit{250, 300, 1000, 0};
    static constexpr Vector4 FarLODDistLimit{400, 500, 1000, 0};
    static constexpr const char* ObjectName = "StreamingLODManager";

    /// The registered component, or none.
    static StreamingLODManager* instance() { return s_Instance; }
    static StreamingLODMgr* Mgr();

    static void SetCamera(const Ref<Camera>& camera);
    static void SetTarget(const Ref<Transform>& target);
    /// The reference position of the current frame.
    static Vector3 ViewerPos();

    void Init();
    /// False when any component is registered already.
    bool CheckAndSetAsMainMgr();
    void OnHeroCreated() {}
    void OnEnterScene() {}
    void OnLeaveScene() {}

    void OnCreate() override;
    void OnEnable() override { Init(); }
    void OnDisable() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<StreamingLODManager>& type);

private:
    static inline StreamingLODManager* s_Instance = nullptr;
};

}  // namespace velk::Quarv
