#pragma once

#include "base/math/vector.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
class Material;
class Renderer;

namespace Projection {
class ProjectorBase;
namespace Pipeline {
class ProjectorTARN;
}
}  // namespace Projection

/// Throws a live caster map onto the ground under a follow target: its camera draws the target from above into a
/// small texture for two frames, which the caster material gets as "_CasterMap" and the projector throws. The map is
/// kept until its size changes, and freed 10 s after the projector is switched off. Everything does nothing until
/// the camera, both projectors, the caster material and the target renderer are set. Main thread only.
class ProjectorTARNController final : public Component {
public:
    static constexpr const char* SHADER_CASTER_PROP = "_CasterMap";

    void EnableProjector(bool enable, const Ref<Transform>& followTarget, float offsetY, int rtWidth, int rtHeight,
                         float projectorSize, float projectorFarplane);

    const Ref<RenderTexture>& CasterMap() const { return m_RT; }
    int FrameIndex() const { return m_FrameIndex; }

    /// Receives size and far plane.
    Ref<Projection::ProjectorBase> m_BuiltinProjector;
    Ref<Projection::Pipeline::ProjectorTARN> m_TarnProjector;
    Ref<Camera> m_Camera;
    Ref<Renderer> m_TargetRenderer;
    Ref<Material> m_ProjectorCaster;
    RenderTextureFormat m_Format = RenderTextureFormat::ARGB4444;
    float m_DelayReleaseResTime = 10;

private:
    bool IsReady() const;
    void SetRendering(bool on);
    void ReleaseCasterMap();
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<RenderTexture> m_RT;
    int m_TextureWidth = 512;
    int m_TextureHeight = 512;
    int m_FrameIndex = -1;
    float m_DelayTick = 0;
    Ref<Transform> m_FollowTarget;
    Vector3 m_Offset;
    Vector3 m_LastFollowTargetPos;
};

}  // namespace velk
