/*
 * Loads an effect object, hangs it under the main camera at its own local pose and a scale fitted
 * to the field of view, and takes it off again at the end. OnTrigger starts the load and
 * OnEffectArrived does the hanging, so the component can run for a while with no object.
 * OnPreDestroy either releases at once or starts a fade that UpdateAct carries on from frame to
 * frame. Both ways end in ReleaseEffect, which OnDestroyAct also calls for an act that stops
 * before the fade is over.
 */
#include "engine/act/components/zoe_act_camera_effect.h"

#include <cmath>

#include "base/math/scalar.h"
#include "base/text/strings.h"
#include "engine/act/act_fields.h"
#include "engine/act/components/act_screen_targets.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "runtime/animation/animator.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

using Self = ZoEActCameraEffect;

// Reflection, writing, merging and sizing share this table, so a field added here reaches all
// four. The numbers identify the fields in stored records and must stay with their fields.
constexpr auto FIELDS =
    ActFields<Self>(WireField(4, "EffectName", &Self::EffectName), WireField(5, "MaxTime", &Self::MaxTime),
                    WireField(6, "IsFadeOut", &Self::IsFadeOut));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Self> type("ZoEngine.Implement.ZoEActCameraEffect");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180;

/// The camera's object, or none.
Ref<SceneObject> CameraObject() {
    const Ref<Camera> camera = ActMainCamera();
    return camera ? camera->GetSceneObject() : Ref<SceneObject>();
}

}  // namespace

// What a camera sees at a given distance grows with tan(fov / 2), so growing the object by the
// same ratio cancels the change. At 90 degrees the scale is tan 45 / tan 30 = 1 / 0.577, about
// 1.73; at 60 it is 1. Depth keeps its scale.
Vector3 ZoEActCameraEffect::GetLocalScale() const {
    const Ref<Camera> camera = ActMainCamera();
    if (!camera)
        return Vector3::One();
    const float scale =
        std::tan(camera->fieldOfView * 0.5f * DEGREES_TO_RADIANS) / std::tan(mStandardFOV * 0.5f * DEGREES_TO_RADIANS);
    return {scale, scale, 1};
}

void ZoEActCameraEffect::OnTrigger() {
    if (!CameraObject()) {
        LifeOver = true;
        return;
    }
    effectLowLoader.Load(EffectName, TypeOf<SceneObject>(),
                         [this](const Ref<Object>& asset) { OnEffectArrived(asset); });
}

void ZoEActCameraEffect::OnEffectArrived(const Ref<Object>& asset) {
    // An asset that is missing or of another type leaves this null. The component then lives on
    // with nothing to show, and the later steps cope with that.
    m_EffectObj = asset.As<SceneObject>();
    if (!m_EffectObj)
        return;
    const Ref<Transform> transform = m_EffectObj->GetTransform();
    // Taken before the parent changes: the pose is set again under the camera, and once more when
    // ReleaseEffect detaches the object.
    m_LocalPositon = transform->LocalPosition();
    m_LocalRotation = transform->LocalRotation();
    // The camera may have gone while the object loaded.
    const Ref<SceneObject> camera = CameraObject();
    if (!camera) {
        ReleaseEffect();
        LifeOver = true;
        return;
    }
    transform->SetParent(camera->GetTransform(), false);
    transform->SetLocalPosition(m_LocalPositon);
    transform->SetLocalRotation(m_LocalRotation);
    transform->SetLocalScale(GetLocalScale());
    mAnimator = m_EffectObj->GetComponentInChildren<Animator>();
    for (const Ref<Renderer>& renderer : m_EffectObj->GetComponentsInChildren<Renderer>()) {
        if (!renderer || renderer->SharedMaterials().empty())
            continue;
        // SetFadeOut pairs the two lists by index. A renderer whose material has no base colour
        // enters only this one, so three renderers with two colours give sizes 3 and 2, and the
        // whole effect then stays unfaded until its release.
        mRenderers.push_back(renderer);
        if (const Ref<Material> material = renderer->SharedMaterial(); material && material->HasProperty(BASE_COLOR))
            mMatsColors.push_back(material->GetColor(BASE_COLOR));
    }
}

void ZoEActCameraEffect::SetFadeOut(float percent) {
    if (mRenderers.empty() || mRenderers.size() != mMatsColors.size())
        return;
    for (std::size_t i = 0; i < mRenderers.size(); ++i) {
        const Ref<Renderer>& renderer = mRenderers[i];
        if (!renderer)
            continue;
        // Starts from the colour stored on arrival, not from the current one, so repeated calls do
        // not add up and 0 restores the loaded alpha. A loaded alpha of 0.8 at 0.25 becomes 0.6.
        Color color = mMatsColors[i];
        color.a = Math::Lerp(color.a, 0.0f, percent);
        // The colour goes into the renderer's own properties because the material is shared, and
        // changing it would tint other users of it.
        PropertyBlock block;
        block.SetColor(BASE_COLOR, color);
        renderer->properties = std::move(block);
    }
}

void ZoEActCameraEffect::OnPreDestroy() {
    if (!IsFadeOut) {
        ReleaseEffect();
        return;
    }
    if (mAnimator)
        mAnimator->SetEnabled(false);
    m_Fading = true;
    // Without an act the length is 0, and the next UpdateAct releases the object at once.
    m_FadeOutTime = EntityAct ? EntityAct->EndOffsetTime : 0;
}

void ZoEActCameraEffect::UpdateAct() {
    ZoEActComponent::UpdateAct();
    if (!m_Fading)
        return;
    m_FadeOutTicks += EntityAct ? EntityAct->DeltaTime() : 0;
    // Ticks start at 0, so passing this test means that the length is above 0 and the division is
    // defined. With an end offset of 0.5, 0.2 seconds in gives 0.4.
    if (m_FadeOutTicks < m_FadeOutTime) {
        SetFadeOut(m_FadeOutTicks / m_FadeOutTime);
    } else {
        m_Fading = false;
        m_FadeOutTicks = 0;
        ReleaseEffect();
    }
}

void ZoEActCameraEffect::ReleaseEffect() {
    // The member is emptied first, so a second call skips the restoring.
    if (const Ref<SceneObject> object = std::exchange(m_EffectObj, nullptr)) {
        if (mAnimator)
            mAnimator->SetEnabled(false);
        object->SetActive(false);
        // Puts the loaded alphas back. It needs both lists, which is why they are cleared only
        // further down.
        SetFadeOut(0);
        const Ref<Transform> transform = object->GetTransform();
        transform->SetParent(nullptr, false);
        transform->SetLocalPosition(m_LocalPositon);
        transform->SetLocalRotation(m_LocalRotation);
        transform->SetLocalScale(m_LocalScale);
        // The copy goes back to its pool as it came, for whoever takes it next.
        if (mAnimator)
            mAnimator->SetEnabled(true);
    }
    // Outside the block above, so that a load which has not delivered an object is given up too.
    // When there is an object, it has left the camera by now.
    effectLowLoader.Release();
    mAnimator = nullptr;
    m_Fading = false;
    m_FadeOutTicks = 0;
    mRenderers.clear();
    mMatsColors.clear();
}

void ZoEActCameraEffect::PreLoad() {
    if (const auto scene = ZoERoot::SceneImp(); scene && !EffectName.empty())
        scene->Preload(EffectName);
}

void ZoEActCameraEffect::GetResAsset(OrderedSet<std::string>& setRes) {
    if (!Trim(EffectName).empty())
        setRes.insert(EffectName);
}

void ZoEActCameraEffect::OnDestroyAct(bool isForce) {
    ReleaseEffect();
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActCameraEffect::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActCameraEffect::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActCameraEffect::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
