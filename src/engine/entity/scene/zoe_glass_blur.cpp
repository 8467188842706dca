/*
 * Shows a blurring pane in front of a camera, at the height of a target transform. Enabling loads
 * the pane asynchronously the first time and wakes the loaded one later; disabling only hides it.
 * `m_BluringFlag` holds what is wanted and `m_GlassBlurTrans` what has arrived, so enable, disable
 * and load completion may come in any order. `Update` places the pane once both are there, and
 * leaving the scene drops it.
 */
#include "engine/entity/scene/zoe_glass_blur.h"

#include "base/reflection/type_of.h"
#include "engine/core/zoe_root.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {

void ZoEGlassBlur::EnableGlassBlur(const Ref<Camera>& targetCam, const Ref<Transform>& targetRole, float offset,
                                   const std::string& assetName, float blurIntensity) {
    if (m_BluringFlag || !targetCam || !targetRole)
        return;
    m_TargetCam = targetCam;
    m_TargetRole = targetRole;
    m_Offset = offset;
    m_AssetName = assetName;
    m_BlurIntensity = blurIntensity;
    m_BluringFlag = true;
    // A loaded pane is used again whatever `assetName` says, until `OnLeave` drops it.
    if (m_GlassBlurTrans) {
        m_GlassBlurTrans->GetSceneObject()->SetActive(true);
        return SetBlurIntensity();
    }
    // A loader can be left from an enable that was switched off before its pane arrived.
    ReleaseLoader();
    // The component may be gone when the pane arrives.
    const std::weak_ptr<ZoEGlassBlur*> self = m_self;
    blurResLoader = ZoERoot::ResMgr().LoadAssetAsync(
        assetName, TypeOf<SceneObject>(),
        [self](const std::string& name, const Ref<Object>& asset) {
            if (const std::shared_ptr<ZoEGlassBlur*> blur = self.lock())
                (*blur)->OnPaneLoaded(name, asset);
        },
        LoadPriority::HighPrior);
}

void ZoEGlassBlur::OnPaneLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    const Ref<SceneObject> pane = asset.As<SceneObject>();
    if (!pane)
        return;
    m_GlassBlurTrans = pane->GetTransform();
    // A disable that came while the pane loaded holds.
    pane->SetActive(m_BluringFlag);
    if (m_BluringFlag)
        SetBlurIntensity();
}

void ZoEGlassBlur::SetBlurIntensity() {
    if (!m_Render && m_GlassBlurTrans)
        m_Render = m_GlassBlurTrans->GetSceneObject()->GetComponentInChildren<Renderer>(Include::Inactive);
    if (!m_Render)
        return;
    // Copies the block, changes one value and writes it back, so the renderer's other properties
    // survive.
    m_Block = m_Render->properties;
    m_Block.SetFloat(BLUR_DENSITY, m_BlurIntensity);
    m_Render->properties = m_Block;
}

bool ZoEGlassBlur::NotReady() const {
    return !m_TargetCam || !m_TargetRole || !m_GlassBlurTrans;
}

void ZoEGlassBlur::Update() {
    if (!m_BluringFlag || NotReady())
        return;
    const Ref<Transform>& camera = m_TargetCam->GetTransform();
    const Vector3 p = camera->Position();
    // Only a moved camera places the pane anew; turning on the spot does not.
    if (p == m_LastCamPos)
        return;
    m_LastCamPos = p;
    const Vector3 f = camera->Forward();
    // The forward vector loses its y without being stretched again: offset 5 and a forward of (0,
    // -0.6, 0.8) put the pane 4 away, not 5.
    m_GlassBlurTrans->SetPosition({p.x + f.x * m_Offset, m_TargetRole->Position().y, p.z + f.z * m_Offset});
    // Looking at the camera's x and z at the pane's own height keeps the pane upright.
    m_GlassBlurTrans->LookAt({p.x, m_GlassBlurTrans->Position().y, p.z});
}

void ZoEGlassBlur::DisableGlassBlur() {
    if (!m_BluringFlag)
        return;
    m_BluringFlag = false;
    if (m_GlassBlurTrans)
        m_GlassBlurTrans->GetSceneObject()->SetActive(false);
}

void ZoEGlassBlur::OnLeave() {
    if (blurResLoader) {
        ReleaseLoader();
        m_GlassBlurTrans = nullptr;
        m_Render = nullptr;
    }
    m_TargetCam = nullptr;
    m_BluringFlag = false;
    // A position that the camera is not expected to have, so that the next `Update` with a pane
    // places it.
    m_LastCamPos = {-1000, -1000, -1000};
}

void ZoEGlassBlur::OnDestroy() {
    ReleaseLoader();
}

void ZoEGlassBlur::ReleaseLoader() {
    // Emptying the field first makes a repeated call do nothing, as when `OnDestroy` follows
    // `OnLeave`.
    if (IResLoader* loader = std::exchange(blurResLoader, nullptr))
        loader->Release(-1);
}

}  // namespace velk::ZoEngine::Implement
