/*
 * Spawns one world effect at the trigger from the owner's position and rotation at that moment,
 * and keeps its handle to pause, resume or destroy it. The placement is worked out once and not
 * updated afterwards. MaxTime decides who ends the effect: with a positive value the component
 * ends only itself and leaves the effect alone.
 */
#include "engine/act/components/zoe_act_scene_effect.h"

#include "base/math/quaternion.h"
#include "base/text/strings.h"
#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

using Self = ZoEActSceneEffect;

/// Layers 4, 12 and 13: what counts as ground.
constexpr int GROUND_MASK = 0x3010;
constexpr int PRIORITY = 15;

constexpr auto FIELDS =
    ActFields<Self>(WireField(4, "EffectName", &Self::EffectName), WireField(5, "Offset", &Self::Offset),
                    WireField(6, "Scale", &Self::Scale), WireField(7, "OffsetFollow", &Self::OffsetFollow),
                    WireField(8, "Rot", &Self::Rot), WireField(9, "RotFollow", &Self::RotFollow),
                    WireField(10, "IsTargetPosition", &Self::IsTargetPosition), WireField(11, "Layer", &Self::Layer),
                    WireField(12, "MaxTime", &Self::MaxTime));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Self> type("ZoEngine.Implement.ZoEActSceneEffect");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    // Described to the type system but absent from the field table, so it is neither written to
    // nor read from the stream.
    type.Field("EffectAnim", &Self::EffectAnim);
    return true;
}();

}  // namespace

void ZoEActSceneEffect::Start() {
    ZoEActComponent::Start();
    m_Time = 0;
}

void ZoEActSceneEffect::OnTrigger() {
    m_Time = 0;
    Entity* const owner = GetEntity();
    if (!owner || !EntityAct)
        return;
    const Quaternion facing = owner->Rotation();
    // With the owner turned 180 degrees about the vertical, an Offset of (0, 0, 2) becomes (0, 0,
    // -2).
    const Vector3 offset = OffsetFollow ? facing * Offset : Offset;
    // A copy, so moving it to the ground leaves the act's own TargetPos as it was; without a scene
    // the height stays unchanged. The offset is added later, so Offset.y counts from the ground.
    Vector3 target = EntityAct->TargetPos;
    if (const auto scene = ZoERoot::SceneImp())
        scene->GetHeight(target, GROUND_MASK);
    const Vector3 base = IsTargetPosition ? target : owner->Position();
    Quaternion rotation = Quaternion::Euler(Rot);
    // In this order Rot turns first and the owner's rotation second, so Rot is taken in the
    // owner's frame.
    if (RotFollow)
        rotation = facing * rotation;
    m_EffectHandle = EntityAct->AddEffect(nullptr, EffectName, Quarv::EffectCtrlBase::IsScene, PRIORITY, Layer,
                                          base + offset, rotation, Scale, nullptr, 1, -1, {});
}

void ZoEActSceneEffect::UpdateAct() {
    ZoEActComponent::UpdateAct();
    m_Time += Time::DeltaTime();
    if (m_Time > MaxTime && MaxTime > 0)
        LifeOver = true;
}

void ZoEActSceneEffect::Pause() {
    if (Quarv::EffectCtrlBase* const effect = m_EffectHandle.EffectSafe())
        effect->Pause();
    SetEnable(false);
}

void ZoEActSceneEffect::Restart() {
    if (Quarv::EffectCtrlBase* const effect = m_EffectHandle.EffectSafe())
        effect->Play();
    SetEnable(true);
}

void ZoEActSceneEffect::PreLoad() {
    if (const auto scene = ZoERoot::SceneImp(); scene && !EffectName.empty())
        scene->Preload(EffectName);
}

void ZoEActSceneEffect::GetResAsset(OrderedSet<std::string>& setRes) {
    if (!Trim(EffectName).empty())
        setRes.insert(EffectName);
}

void ZoEActSceneEffect::OnDestroyAct(bool isForce) {
    // A positive MaxTime spares the effect even when the act ends earlier than that, and even when
    // the end is forced.
    if (Quarv::EffectCtrlBase* const effect = m_EffectHandle.EffectSafe(); effect && !(MaxTime > 0))
        effect->StopAndDestroy();
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActSceneEffect::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActSceneEffect::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActSceneEffect::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
