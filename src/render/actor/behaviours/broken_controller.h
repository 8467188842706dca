#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {
class Renderer;
class SceneObject;
}  // namespace velk

namespace velk::Quarv {

/// On a breakable scene object: pushes the rigid bodies around its break centre apart, and keeps the bookkeeping of
/// a shatter (its callback, the release timer, the intact renderers). Loading and placing the broken pieces is the
/// caller's. Main thread only.
class BrokenController final : public Component {
public:
    /// The renderers of the intact object.
    std::vector<Ref<Renderer>> m_Renderers;
    Vector3 m_BrokenCenterOffset;
    /// The template of the broken pieces.
    std::string m_BrokenPrefabName;
    float m_ReleaseInterval = 5;
    float m_BrokenRadius = 5;
    float m_BrokenForce = 200;
    float m_BrokenUpperForce = 3;
    /// A layer number; the push reaches that layer only.
    int m_LayerMask = 14;

    /// Not ready: `callback` at once. Otherwise it is kept for the end of the shatter.
    void StartBroken(Action<> callback);
    /// Pushes every rigid body within the radius of the break centre on the layer; with none there, the kept
    /// callback is called.
    void DoBroken();
    void SetRenderVisible(bool visible);
    /// Without renderers or a broken template.
    bool NotReady() const { return m_Renderers.empty() || m_BrokenPrefabName.empty(); }

    static void Describe(TypeBuilder<BrokenController>& type);

private:
    void OnUpdate() override;
    void CallBack();

    Ref<SceneObject> m_BrokenGO;
    Action<> m_Callback;
    float m_ReleaseTick = 0;
};

}  // namespace velk::Quarv
