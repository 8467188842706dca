/*
 * Loads the beam material and, once it arrives, starts one LinkEffectController on the owner's
 * object for each usable target, running from the owner's bind point to the target's. OnTrigger
 * only starts the load, so the target list that counts is the one at arrival. The controllers are
 * collected in m_LinkEffectControllders, from which OnDestroyAct stops and destroys them before it
 * lets go of the material.
 */
#include "engine/act/components/zoe_act_link_effect_to_target.h"

#include "base/text/strings.h"
#include "engine/act/act_fields.h"
#include "engine/act/components/act_screen_targets.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "render/actor/controllers/link_effect_controller.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {
namespace {

using Self = ZoEActLinkEffectToTarget;

constexpr auto FIELDS = ActFields<Self>(
    WireField(4, "EffectName", &Self::EffectName), WireField(5, "SenderAttachNode", &Self::SenderAttachNode),
    WireField(6, "TargetAttachNode", &Self::TargetAttachNode), WireField(7, "ScrollSpeedX", &Self::ScrollSpeedX),
    WireField(8, "ScrollSpeedY", &Self::ScrollSpeedY), WireField(9, "TilingX", &Self::TilingX),
    WireField(10, "TilingY", &Self::TilingY), WireField(11, "OffsetX", &Self::OffsetX),
    WireField(12, "OffsetY", &Self::OffsetY), WireField(13, "Width", &Self::Width),
    WireField(14, "Layer", &Self::Layer));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Self> type("ZoEngine.Implement.ZoEActLinkEffectToTarget");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActLinkEffectToTarget::OnTrigger() {
    materialLoader.Load(
        EffectName, TypeOf<Material>(), [this](const Ref<Object>& asset) { OnMaterialArrived(asset); },
        LoadPriority::Default);
}

// A failure here leaves a message at most and does not set LifeOver: the component stays without
// beams until it ends in the usual way.
void ZoEActLinkEffectToTarget::OnMaterialArrived(const Ref<Object>& asset) {
    m_Material = asset.As<Material>();
    if (!m_Material) {
        SetErrorMsg("找不到材质球Name:" + EffectName);
        return;
    }
    if (!EntityAct || EntityAct->TargetList().empty()) {
        SetErrorMsg("目标列表为空");
        return;
    }
    Entity* const owner = GetEntity();
    if (!owner)
        return;
    // Without a camera the beams start all the same: their controllers keep no camera and draw nothing.
    const Ref<Camera> camera = ActMainCamera();
    // A copy, so that the loop does not depend on the act's list staying unchanged while
    // controllers are added and started.
    const std::vector<std::shared_ptr<Entity>> targets = EntityAct->TargetList();
    for (const std::shared_ptr<Entity>& target : targets) {
        // Targets whose resources are not ready are passed over without a message, and are not
        // tried again later.
        if (!target || target->GetResStatus() != ResStatus::OK)
            continue;
        const Ref<Transform> from = owner->GetBindPoint(SenderAttachNode);
        const Ref<Transform> to = target->GetBindPoint(TargetAttachNode);
        const Ref<SceneObject> object = owner->GameObject();
        if (from && to && object) {
            const Ref<LinkEffectController> controller = object->AddComponent<LinkEffectController>();
            // Recorded before it starts, so that OnDestroyAct finds it.
            m_LinkEffectControllders.push_back(controller);
            // The settings are packed in fours, the first pair for the first texture and the
            // second pair for the other. The defaults give a scroll of (0, -0.8, 0, -0.8) and a
            // tiling of (1, 0.1, 0, 0).
            controller->StartLinkEffect(from, to, camera, m_Material, Layer,
                                        {ScrollSpeedX, ScrollSpeedY, ScrollSpeedX, ScrollSpeedY},
                                        {TilingX, TilingY, OffsetX, OffsetY}, Width);
            continue;
        }
        // A missing bind point costs only this target its beam; the loop goes on with the next.
        if (!from)
            SetErrorMsg("找不到自身挂点");
        if (!to)
            SetErrorMsg("找不到目标挂点");
    }
}

void ZoEActLinkEffectToTarget::PreLoad() {
    if (const auto scene = ZoERoot::SceneImp())
        scene->Preload(EffectName);
}

void ZoEActLinkEffectToTarget::GetResAsset(OrderedSet<std::string>& setRes) {
    // A name made up of blanks adds no asset. Any other name goes in as it is, untrimmed.
    if (!Trim(EffectName).empty())
        setRes.insert(EffectName);
}

void ZoEActLinkEffectToTarget::OnDestroyAct(bool isForce) {
    // The exchange empties the member before the loop, so a repeated call finds no controllers to
    // stop twice.
    for (const Ref<LinkEffectController>& controller : std::exchange(m_LinkEffectControllders, {}))
        if (controller) {
            controller->StopLinkEffect();
            Destroy(controller);
        }
    // Comes after the beams have stopped, since they draw with this material.
    materialLoader.Release();
    m_Material = nullptr;
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActLinkEffectToTarget::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActLinkEffectToTarget::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActLinkEffectToTarget::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
