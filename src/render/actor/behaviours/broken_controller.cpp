/*
 * Pushes the bodies around an object away with an explosion force and, when a running countdown
 * ends, shows the renderers again, destroys the pieces and reports back. `StartBroken` stores the
 * callback, and `DoBroken` and `OnUpdate` share `CallBack` to deliver it, at most once for each
 * time it is stored.
 */
#include "render/actor/behaviours/broken_controller.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(BrokenController, "BrokenController");

void BrokenController::Describe(TypeBuilder<BrokenController>& type) {
    type.Base<Component>()
        .Field("m_Renderers", &BrokenController::m_Renderers)
        .Field("m_BrokenCenterOffset", &BrokenController::m_BrokenCenterOffset)
        .Field("m_BrokenPrefabName", &BrokenController::m_BrokenPrefabName)
        .Field("m_ReleaseInterval", &BrokenController::m_ReleaseInterval)
        .Field("m_BrokenRadius", &BrokenController::m_BrokenRadius)
        .Field("m_BrokenForce", &BrokenController::m_BrokenForce)
        .Field("m_BrokenUpperForce", &BrokenController::m_BrokenUpperForce)
        .Field("m_LayerMask", &BrokenController::m_LayerMask);
}

void BrokenController::StartBroken(Action<> callback) {
    if (NotReady()) {
        if (callback)
            callback();
        return;
    }
    // Replaces a callback still waiting from an earlier start, which is then not called.
    m_Callback = std::move(callback);
    m_ReleaseTick = 0;
}

void BrokenController::CallBack() {
    // The field is emptied before the call, so a callback that starts again can store a new one
    // without losing it.
    if (const Action<> callback = std::exchange(m_Callback, {}))
        callback();
}

void BrokenController::DoBroken() {
    const Vector3 center = GetTransform()->Position() + m_BrokenCenterOffset;
    // `m_LayerMask` is used as a layer index, not as a mask: 8 gives 256. The `& 31` keeps the
    // shift within an int, so 33 counts as layer 1.
    const int mask = 1 << (m_LayerMask & 31);
    bool found = false;
    for (const Ref<Collider>& collider : Physics::OverlapSphere(center, m_BrokenRadius, mask)) {
        found = true;
        if (const Ref<Rigidbody> body = collider ? collider->GetSceneObject()->GetComponent<Rigidbody>() : nullptr)
            body->AddExplosionForce(m_BrokenForce, center, m_BrokenRadius, m_BrokenUpperForce);
    }
    // Colliders count here even without a body to push. If the sphere touches none, the callback
    // runs at once.
    if (!found)
        CallBack();
}

void BrokenController::OnUpdate() {
    if (m_ReleaseTick <= 0)
        return;
    m_ReleaseTick -= ::velk::Time::DeltaTime();
    if (m_ReleaseTick > 0)
        return;
    SetRenderVisible(true);
    if (const Ref<SceneObject> pieces = std::exchange(m_BrokenGO, nullptr))
        Destroy(pieces);
    // Runs last, so the callback finds the renderers enabled and `m_BrokenGO` already cleared.
    CallBack();
}

void BrokenController::SetRenderVisible(bool visible) {
    for (const Ref<Renderer>& renderer : m_Renderers)
        if (renderer)
            renderer->SetEnabled(visible);
}

}  // namespace velk::Quarv
