#pragma once

#include <memory>
#include <string>

#include "base/math/vector.h"
#include "engine/entity/scene/zoe_scene_component.h"
#include "runtime/graphics/resources/property_block.h"
#include "runtime/scene/ref.h"

namespace velk {
class Camera;
class Object;
class Renderer;
class Transform;
}  // namespace velk

namespace velk::ZoEngine {
class IResLoader;
}

namespace velk::ZoEngine::Implement {

/// Keeps a blurring pane between the camera and a character: a loaded object `m_Offset` in front of the camera at the
/// character's height, turned to face the camera, its strength in the material property "_BlurDensity". The game adds
/// it to the game scene; the pane is loaded once and kept until the scene is left.
class ZoEGlassBlur : public ZoESceneComponent {
public:
    static constexpr const char* BLUR_DENSITY = "_BlurDensity";

    /// Ignored while blurring, or without a camera or a character.
    void EnableGlassBlur(const Ref<Camera>& targetCam, const Ref<Transform>& targetRole, float offset,
                         const std::string& assetName, float blurIntensity);
    /// Also while the pane is still loading: it then arrives hidden.
    void DisableGlassBlur();
    /// The camera, the character or the pane is missing.
    bool NotReady() const;
    void SetBlurIntensity();

    void Update() override;
    void OnLeave() override;
    void OnDestroy() override;

    bool IsBlurring() const { return m_BluringFlag; }
    const Ref<Transform>& Pane() const { return m_GlassBlurTrans; }

private:
    void OnPaneLoaded(const std::string& name, const Ref<Object>& asset);
    void ReleaseLoader();

    Ref<Camera> m_TargetCam;
    Ref<Transform> m_TargetRole;
    Ref<Transform> m_GlassBlurTrans;
    Ref<Renderer> m_Render;
    float m_Offset = 20;
    bool m_BluringFlag = false;
    float m_BlurIntensity = 0;
    Vector3 m_LastCamPos{-1000, -1000, -1000};
    std::string m_AssetName;
    PropertyBlock m_Block;
    IResLoader* blurResLoader = nullptr;
    /// What a load's callback watches.
    std::shared_ptr<ZoEGlassBlur*> m_self = std::make_shared<ZoEGlassBlur*>(this);
};

}  // namespace velk::ZoEngine::Implement
