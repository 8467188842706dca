/*
 * Hands a loaded material to the actor's blend effect and later asks for the reverse. The trigger
 * settles the fade time and starts the load, the arrival starts the blend with a positive time,
 * and a normal end starts it again with the time negated. The held material also marks that there
 * may be a blend to undo. One field table drives reflection, reading, writing and sizing, so these
 * cannot drift apart.
 */
#include "engine/act/components/zoe_act_actor_blend_effect.h"

#include <array>

#include "base/text/strings.h"
#include "base/value.h"
#include "engine/act/act_fields.h"
#include "engine/act/components/act_render_effect_end.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/render_effects/e_render_effect.h"
#include "runtime/graphics/resources/material.h"

namespace velk::ZoEngine::Implement {
namespace {

// The sign of the time tells blending in from blending out, and 0 would lose it: 0.05 is raised to
// 0.1, and the way out then takes -0.1.
constexpr float MIN_FADE_TIME = 0.1f;

// The numbers identify the fields in stored records, so changing or reusing one would misread data
// already written.
constexpr auto FIELDS =
    ActFields<ZoEActActorBlendEffect>(WireField(4, "FadeTime", &ZoEActActorBlendEffect::FadeTime),
                                      WireField(5, "MaterialName", &ZoEActActorBlendEffect::MaterialName),
                                      WireField(6, "Height", &ZoEActActorBlendEffect::Height),
                                      WireField(7, "BottomOffset", &ZoEActActorBlendEffect::BottomOffset),
                                      WireField(8, "IsVerticalFade", &ZoEActActorBlendEffect::IsVerticalFade));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActActorBlendEffect> type("ZoEngine.Implement.ZoEActActorBlendEffect");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActActorBlendEffect::Start() {
    ZoEActComponent::Start();
    mActorEntity = RememberActor(GetActor());
}

void ZoEActActorBlendEffect::OnTrigger() {
    mActorEntity = RememberActor(GetActor());
    // Not a number is raised as well.
    FadeTime = FadeTime > MIN_FADE_TIME ? FadeTime : MIN_FADE_TIME;
    if (Trim(MaterialName).empty()) {
        LifeOver = true;
        return;
    }
    m_MaterialLoad.Load(MaterialName, TypeOf<Material>(),
                        [this](const Ref<Object>& asset) { OnMaterialArrived(asset); });
}

void ZoEActActorBlendEffect::OnMaterialArrived(const Ref<Object>& asset) {
    m_Material = asset.As<Material>();
    if (m_Material)
        StartBlend(FadeTime);
}

// A FadeTime of 2 comes in as 2 on arrival and as -2 at a normal end. The empty callback means the
// end of the blend is not reported, so it does not set LifeOver.
void ZoEActActorBlendEffect::StartBlend(float fadeTime) {
    const std::shared_ptr<ZoEActorEntity> actor = mActorEntity.lock();
    if (!actor)
        return;
    const std::array<Value, 5> data{Value(fadeTime), Value(m_Material), Value(Height), Value(BottomOffset),
                                    Value(IsVerticalFade)};
    actor->StartEffect(EAvatarType::NONE, ERenderEffect::MaterialsBlendEffect, {}, false, data);
}

void ZoEActActorBlendEffect::PreLoad() {
    if (const auto scene = ZoERoot::SceneImp(); scene && !Trim(MaterialName).empty())
        scene->Preload(MaterialName);
}

void ZoEActActorBlendEffect::GetResAsset(OrderedSet<std::string>& setRes) {
    if (!Trim(MaterialName).empty())
        setRes.insert(MaterialName);
}

void ZoEActActorBlendEffect::OnDestroyAct(bool isForce) {
    if (const std::shared_ptr<ZoEActorEntity> actor = mActorEntity.lock()) {
        if (isForce) {
            // Hidden even when the material has not arrived; only the stop depends on it.
            actor->SetVisible(false);
            if (m_Material)
                actor->StopEffect(ERenderEffect::MaterialsBlendEffect, EAvatarType::NONE);
        } else if (m_Material) {
            // Has to run before the material is cleared below, because StartBlend passes
            // m_Material on to the effect.
            StartBlend(-FadeTime);
        }
    }
    // Cuts off a load still under way, so a late material cannot start a blend after the end.
    m_MaterialLoad.Release();
    m_Material = nullptr;
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActActorBlendEffect::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActActorBlendEffect::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActActorBlendEffect::CalcSerializedSize() {
    // The size is kept as well as returned; a field changed later leaves the kept value out of
    // date until the next call.
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
