#pragma once

#include "camera/i_zoe_camera.h"
#include "engine/core/objects/component_object.h"
#include "engine/entity/scene/zoe_scene_component.h"

namespace velk {
class CameraBrain;
class Object;
class Transform;
}  // namespace velk

namespace velk::ZoEngine {

class IResLoader;

/// The game scene's camera component, first in its list. On each scene entry it takes the scene's flagged camera,
/// gives it the main camera's layers, depth and rig brain with its blend table, and tells the listeners. It does
/// nothing each frame: controllers, the rig and shakes move the camera. It can hold `ZoECameraComponent`s.
class ZoECamera final : public Implement::ZoESceneComponent, public Implement::ComponentObject, public IZoECamera {
public:
    static constexpr float DEFAULT_DEPTH = -1;
    /// Every layer but 5, 10, 11, 17 and 23.
    static constexpr std::uint32_t MAIN_CAMERA_MASK = 0xFF7DF3DF;
    static constexpr const char* BLENDS_ASSET = "MainCameraBlends.asset";

    ~ZoECamera() override;

    void OnEnter() override;
    void OnLeave() override;
    /// Releases the blend table's load.
    void OnDestroy() override;

    Ref<Camera> GetCamera() const override { return mCamera; }
    /// The same camera, for the act components.
    Ref<Camera> ActCamera() const { return mCamera; }
    Quaternion Rotation() const override;
    void SetRotation(Quaternion rotation) override;
    void SetOnMainCameraReseted(const SafeAction<const Ref<Camera>&>& reseted) override {
        mOnMainCameraReseted = reseted;
    }
    SafeAction<const Ref<Camera>&>& OnMainCameraReseted() override { return mOnMainCameraReseted; }
    bool IsInCameraView(Vector3 position) const override;
    bool IsInCameraView(Vector3 position, Plane& plane) const override;
    void GetInCameraViewPos(Vector3 position, Vector2& viewPosition) const override;
    void CullMaskReset() override;
    void CullMaskAdd(int layer) override;
    void CullMaskDel(int layer) override;

    /// The first camera of the loaded scenes, inactive ones included, whose object carries a `MainCameraFlag`.
    Ref<Camera> GetMainCamera() const;
    /// Makes `camera` the main camera and raises `OnMainCameraReseted`.
    void OnCreateCamera(const Ref<Camera>& camera);

    Ref<Transform> mCacheTrans;
    /// None until a scene with a flagged camera is entered.
    Ref<Camera> mCamera;
    Ref<CameraBrain> brain;
    /// The culling mask that `CullMaskReset` restores.
    int m_DefaultLayer = -1;

private:
    void ReleaseBlendLoader();
    void OnBlendLoaded(const std::string& name, const Ref<Object>& asset);

    SafeAction<const Ref<Camera>&> mOnMainCameraReseted;
    IResLoader* blendLoader = nullptr;
};

}  // namespace velk::ZoEngine
