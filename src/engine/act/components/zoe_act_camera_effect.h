#pragma once

#include <string>
#include <vector>

#include "base/math/color.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "engine/act/components/act_asset_load.h"
#include "engine/act/zoe_act_component.h"
#include "runtime/graphics/resources/property_block.h"

namespace velk {
class Animator;
class Renderer;
class SceneObject;
}  // namespace velk

namespace velk::ZoEngine::Implement {

/// Hangs an effect object under the main camera (flashes, streaks at the screen's edges), scaled so that it keeps
/// its size on screen whatever the camera's field of view, and takes it away when the act winds down: at once, or
/// fading its base colours out over the act's end offset. The object goes back to its pool as it came.
class ZoEActCameraEffect : public ZoEActComponent {
public:
    /// The field of view at which the object has its own size.
    static constexpr float mStandardFOV = 60;

    std::string EffectName;
    /// Carried in the record; nothing reads it.
    float MaxTime = 0;
    /// Fade out while the act winds down instead of going at once.
    bool IsFadeOut = false;

    /// (s, s, 1), s being tan(fov / 2) / tan(30°) for the main camera's vertical field of view; 1 without a camera.
    Vector3 GetLocalScale() const;
    /// Sets the alpha of every base colour to `percent` of the way from its loaded value to 0, when every renderer
    /// collected has one.
    void SetFadeOut(float percent);
    /// Takes the object off the camera and gives it and its load back. Again, it does nothing.
    void ReleaseEffect();

    ActType GetActType() const override { return ActType::CameraEffect; }
    void UpdateAct() override;
    void OnTrigger() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void OnPreDestroy() override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    /// The object shown, or none.
    const Ref<SceneObject>& EffectObject() const { return m_EffectObj; }

private:
    void OnEffectArrived(const Ref<Object>& asset);

    ActAssetLoad effectLowLoader;
    Ref<SceneObject> m_EffectObj;
    Vector3 m_LocalPositon;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::One();
    bool m_Fading = false;
    float m_FadeOutTime = 0;
    float m_FadeOutTicks = 0;
    std::vector<Ref<Renderer>> mRenderers;
    std::vector<Color> mMatsColors;
    PropertyId BASE_COLOR{"_BaseColor"};
    Ref<Animator> mAnimator;
};

}  // namespace velk::ZoEngine::Implement
