/*
 * Runs a small caster camera for a short while and lets the projectors go on throwing the finished
 * texture. EnableProjector prepares the map and switches the components, and OnUpdate then counts
 * the drawn frames, counts down to the release of the map and follows the target. An index of -1
 * means that no drawing is being counted, and a positive delay tick that a release is pending.
 */
#include "render/lighting/projection/projector_tarn_controller.h"

#include "render/lighting/projection/projector_tarn.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

void Match(Component& component, bool enabled) {
    if (component.Enabled() != enabled)
        component.SetEnabled(enabled);
}

}  // namespace

bool ProjectorTARNController::IsReady() const {
    return m_Camera && m_BuiltinProjector && m_TarnProjector && m_ProjectorCaster && m_TargetRenderer;
}

void ProjectorTARNController::EnableProjector(bool enable, const Ref<Transform>& followTarget, float offsetY,
                                              int rtWidth, int rtHeight, float projectorSize, float projectorFarplane) {
    if (!IsReady())
        return;
    if (enable) {
        m_FrameIndex = 0;
        // Enabling again within the delay cancels the pending release, so a map of unchanged size
        // is used again.
        m_DelayTick = 0;
        if (!m_RT || m_TextureWidth != rtWidth || m_TextureHeight != rtHeight) {
            ReleaseCasterMap();
            m_RT = MakeRef<RenderTexture>(RenderTextureDescriptor{rtWidth, rtHeight, 0, m_Format});
            m_TextureWidth = rtWidth;
            m_TextureHeight = rtHeight;
            // Both users of the map get the new one, since the old one has just been destroyed.
            m_ProjectorCaster->SetTexture(SHADER_CASTER_PROP, m_RT);
            m_Camera->targetTexture = m_RT;
        }
        m_BuiltinProjector->farClipPlane = projectorFarplane;
        m_BuiltinProjector->orthographicSize = projectorSize;
        m_Offset.y = offsetY;
        m_FollowTarget = followTarget;
    } else {
        m_FrameIndex = -1;
        m_DelayTick = m_DelayReleaseResTime;
    }
    Match(*m_Camera, enable);
    Match(*m_BuiltinProjector, enable);
    Match(*m_TarnProjector, enable);
    Match(*m_TargetRenderer, enable);
}

void ProjectorTARNController::SetRendering(bool on) {
    Match(*m_Camera, on);
    Match(*m_TargetRenderer, on);
}

void ProjectorTARNController::ReleaseCasterMap() {
    if (m_RT)
        DestroyNow(std::exchange(m_RT, {}));
}

void ProjectorTARNController::OnUpdate() {
    if (!IsReady())
        return;
    // Two frames draw the map; then it stands until the target is enabled again.
    if (m_FrameIndex != -1 && ++m_FrameIndex > 1) {
        // From 0 the first update makes the index 1 and the second makes it 2, which ends the
        // drawing.
        m_FrameIndex = -1;
        // Only the camera and the target renderer stop; the projectors stay enabled.
        SetRendering(false);
    }
    if (m_DelayTick > 0) {
        m_DelayTick -= Time::DeltaTime();
        if (m_DelayTick <= 0)
            ReleaseCasterMap();
    }
    if (m_FollowTarget) {
        const Vector3 position = m_FollowTarget->Position();
        // The target's own position is compared, without the offset, so a target at rest causes no
        // transform write.
        if (!(position == m_LastFollowTargetPos)) {
            m_LastFollowTargetPos = position;
            GetTransform()->SetPosition(position + m_Offset);
        }
    }
}

void ProjectorTARNController::OnDestroy() {
    ReleaseCasterMap();
}

}  // namespace velk
