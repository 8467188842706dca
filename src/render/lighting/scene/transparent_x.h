#pragma once

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class Renderer;

/// Turns its object see-through while it stands between the camera and the player's character, by showing a
/// see-through renderer in place of the normal one and driving its "_Alpha"; when the view clears it fades back.
/// The camera and character are registered once for every instance.
class TransparentX final : public Component {
public:
    static constexpr std::string_view ALPHA_PROPERTY_NAME = "_Alpha";

    static void Initialize(const Ref<Transform>& camTrans, const Ref<Transform>& targetRole);
    static void Release();

    /// "_Alpha" from 1 at 0 to the see-through value at 1.
    void FadeRevert(float percentage);
    void SetTransparentEffect(float alpha);
    void InitRangeValue();
    /// Whether the camera, where it was last tested, is inside the trigger box.
    bool IsInRange() const;
    bool NotReady() const;
    /// On the ground plane: the object is nearer the camera than the character, within the cover angle.
    bool RayCast() const;

    Ref<Renderer> m_TransparentRender;
    Ref<Renderer> m_Render;
    float m_TransparentValue = 0.5f;
    Vector3 m_Offset;
    Vector3 m_Size = Vector3::One();
    /// The cosine of the widest angle at which the object covers the character.
    float m_CosValue = 0.8f;
    float m_FadeOutTime = 0;

    static inline Ref<Transform> m_Camera;
    static inline Ref<Transform> m_RoleTarget;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void ShowSeeThrough(bool on);
    void FadeBack();

    Vector3 _lastCamPos;
    Vector3 _minRange;
    Vector3 _maxRange;
    bool _inRangeFlag = false;
    Vector2 _renderPos2;
    float _fadeTimeTick = 0;
    float _fadeScale = 0;
};

}  // namespace velk
