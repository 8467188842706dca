/*
 * Draws ground warnings, as sectors or rectangles, by spawning decal effects and animating their
 * fill. OnTrigger picks the effect by WarningType and works out a pose for each target, for the
 * target point or for the owner; Spawn keeps each handle with the entity it is anchored to. When a
 * decal loads, SetSector or SetRect shapes it and sets mFillRange, which UpdateAct then uses to
 * run the fill, moving the decals along if IsFollow is set. All decals share one fill amount and
 * timer, and ResetAreas clears the lot at both ends of a play.
 */
#include "engine/act/components/zoe_act_warning.h"

#include <algorithm>
#include <limits>

#include "base/math/scalar.h"
#include "engine/act/act_fields.h"
#include "engine/act/act_support.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "render/actor/controllers/rect_warning_controller.h"
#include "render/actor/controllers/sector_warning_controller.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {
namespace {

using Warning = ZoEActWarning;

// The numbers identify the fields in the written record, so changing one makes existing records
// read differently. The same table describes the fields to the type registry.
constexpr auto FIELDS = ActFields<Warning>(
    WireField(4, "WarningType", &Warning::WarningType), WireField(5, "CircleAngle", &Warning::CircleAngle),
    WireField(6, "OuterRadius", &Warning::OuterRadius), WireField(7, "InnerRadius", &Warning::InnerRadius),
    WireField(8, "isIn2Out", &Warning::isIn2Out), WireField(9, "isRevert", &Warning::isRevert),
    WireField(10, "Width", &Warning::Width), WireField(11, "Height", &Warning::Height),
    WireField(12, "IsFillCenter", &Warning::IsFillCenter), WireField(13, "EdgeWidth", &Warning::EdgeWidth),
    WireField(14, "WorldOffset", &Warning::WorldOffset), WireField(15, "LocalOffset", &Warning::LocalOffset),
    WireField(16, "LocalRotation", &Warning::LocalRotation), WireField(17, "IsAttachTarget", &Warning::IsAttachTarget),
    WireField(18, "IsFollow", &Warning::IsFollow), WireField(19, "FillDuration", &Warning::FillDuration),
    WireField(20, "MaxFillTimes", &Warning::MaxFillTimes), WireField(21, "FillEdgeColor", &Warning::FillEdgeColor),
    WireField(22, "OuterEdgeColor", &Warning::OuterEdgeColor), WireField(23, "WarningAlpha", &Warning::WarningAlpha),
    WireField(24, "Layer", &Warning::Layer));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Warning> type("ZoEngine.Implement.ZoEActWarning");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

constexpr int SECTOR = 0;
constexpr int RECT = 1;

/// The decal's object, while its effect lives and has one.
Ref<SceneObject> DecalObject(const Quarv::EffectHandle& handle) {
    const Quarv::EffectCtrlBase* const effect = handle.EffectSafe();
    return effect ? effect->GetCurGameObject() : Ref<SceneObject>();
}

// The effect must be alive, as it is used without a check. Callers make sure by first getting a
// non-null object from DecalObject, which needs a live effect.
void SetScale(const Quarv::EffectHandle& handle, float scale) {
    Quarv::EffectCtrlBase* const effect = handle.EffectSafe();
    Quarv::LodCommonTransformParam placement = effect->GetTransformParams();
    placement.scale = {scale, scale, scale};
    effect->UpdateTransformParams(placement);
}

bool IsLoaded(const Implement::Entity* entity) {
    return entity && entity->GetResStatus() == ResStatus::OK;
}

}  // namespace

// The caller passes in the starting pose, and offsets are added to it. The local offset runs along
// the entity's own axes, without LocalRotation; a zero LocalRotation leaves the caller's rotation
// as it was.
void ZoEActWarning::GetRealPosition(const Implement::Entity& entity, Vector3& pos, Quaternion& rot) const {
    const Quaternion entityRotation = entity.Rotation();
    if (!ActSupport::IsExactlyZero(LocalRotation))
        rot = entityRotation * Quaternion::Euler(LocalRotation);
    if (!ActSupport::IsExactlyZero(WorldOffset))
        pos += WorldOffset;
    if (!ActSupport::IsExactlyZero(LocalOffset))
        pos += entity.Orientation() * LocalOffset.z + entityRotation * Vector3::Right() * LocalOffset.x +
               entityRotation * Vector3::Up() * LocalOffset.y;
}

// For a bare point with no entity: the local offset follows the axes of the given rotation, and
// LocalRotation plays no part. With OnTrigger's heading, a LocalOffset.z of 2 moves the decal 2
// units further from the owner.
void ZoEActWarning::GetRealPosition(Vector3& pos, Quaternion& rot) const {
    if (!ActSupport::IsExactlyZero(WorldOffset))
        pos += WorldOffset;
    if (!ActSupport::IsExactlyZero(LocalOffset))
        pos += rot * Vector3::Forward() * LocalOffset.z + rot * Vector3::Right() * LocalOffset.x +
               rot * Vector3::Up() * LocalOffset.y;
}

void ZoEActWarning::Start() {
    ZoEActComponent::Start();
    ResetAreas();
}

// Calling it twice does no harm: the second call finds the list empty. Effects that are already
// gone are skipped through the handle.
void ZoEActWarning::ResetAreas() {
    mFillTimer = 0;
    mFillTimes = 0;
    mCurFillAmount = 0;
    for (const auto& [handle, anchor] : mEffectHandles)
        if (Quarv::EffectCtrlBase* const effect = handle.EffectSafe())
            effect->StopAndDestroy();
    mEffectHandles.clear();
}

void ZoEActWarning::Spawn(const std::shared_ptr<Implement::Entity>& shownOn,
                          const std::shared_ptr<Implement::Entity>& anchor, Vector3 pos, Quaternion rot) {
    const bool isRect = WarningType == RECT;
    // Each detail level that loads calls back, perhaps after this component has ended.
    const Quarv::EffectHandle handle =
        EntityAct->AddEffect(shownOn, mEffectName, Quarv::EffectCtrlBase::Important, 15, Layer, pos, rot,
                             Vector3::One(), {}, 1, -1, m_Alive.Guard([this, isRect](Quarv::EffectCtrlBase*) {
                                 if (isRect)
                                     SetRect();
                                 else
                                     SetSector();
                             }));
    // An empty handle is not kept, so UpdateAct does no work when nothing could be spawned.
    if (!handle.IsEmpty())
        mEffectHandles.emplace_back(handle, anchor);
}

void ZoEActWarning::OnTrigger() {
    Implement::Entity* const owner = GetEntity();
    // Leaving here does not end the component; it lives on without decals, as it does for a
    // WarningType that is neither shape.
    if (!IsLoaded(owner))
        return;
    if (WarningType == SECTOR)
        mEffectName = SectorEffectName;
    else if (WarningType == RECT)
        mEffectName = RectEffectName;
    else
        return;
    const auto ownerShared = std::static_pointer_cast<Implement::Entity>(owner->weak_from_this().lock());
    const auto& targets = EntityAct->TargetList();
    if (IsAttachTarget && !targets.empty()) {
        for (const auto& target : targets) {
            if (!target)
                continue;
            Vector3 pos = target->Position();
            Quaternion rot = target->Rotation();
            GetRealPosition(*target, pos, rot);
            Spawn(target, target, pos, rot);
        }
    } else if (IsAttachTarget) {
        Vector3 pos = EntityAct->TargetPos;
        if (const auto scene = ZoERoot::SceneImp())
            scene->GetHeight(pos, ZoEGameScene::GROUND_LAYER_MASK);
        const Vector3 ownerPos = owner->Position();
        // The height difference is dropped so that the decal stays level: an owner at (0, 0, 0)
        // and a point at (3, 1, 4) give the direction (3, 0, 4).
        Quaternion rot = Quaternion::LookRotation({pos.x - ownerPos.x, 0, pos.z - ownerPos.z});
        GetRealPosition(pos, rot);
        Spawn(ownerShared, ownerShared, pos, rot);
    } else {
        Vector3 pos = owner->Position();
        Quaternion rot = owner->Rotation();
        GetRealPosition(*owner, pos, rot);
        Spawn(nullptr, ownerShared, pos, rot);
    }
}

// Runs whenever a detail level loads and goes over all the decals, so those already shown are
// shaped again and the shared fill amount returns to its start.
void ZoEActWarning::SetSector() {
    const float outer = std::max(OuterRadius, 0.0f);
    const float inner = Math::Clamp(InnerRadius, 0.0f, OuterRadius);
    const float angle = Math::Clamp(CircleAngle, 0.0f, 360.0f);
    // The ring's share of the radius, in units of StandardParam: an outer radius of 4 and an inner
    // one of 1 give 0.75. The test on OuterRadius keeps a zero radius out of the division.
    const float edge = OuterRadius > 0 ? (outer - inner) / outer * StandardParam : 0;
    for (const auto& [handle, anchor] : mEffectHandles) {
        const Ref<SceneObject> object = DecalObject(handle);
        if (!object)
            continue;
        // The scale is a diameter, hence twice the radius: 8 for a radius of 4.
        SetScale(handle, 2 * outer);
        mFillRange = edge;
        mCurFillAmount = isIn2Out ? 0 : edge;
        const Ref<SectorWarningController> decal = object->GetComponentInChildren<SectorWarningController>();
        if (!decal)
            continue;
        decal->SetSector(edge, angle);
        // Unreverted, the fill starts at the inner circle's share, 0.25 of StandardParam for radii
        // 4 and 1.
        decal->SetFill(isRevert ? StandardParam : StandardParam - edge);
        if (isRevert)
            decal->SetColor(FillEdgeColor, FillEdgeColor, {OuterEdgeColor.r, OuterEdgeColor.g, OuterEdgeColor.b, 0},
                            WarningAlpha);
        else
            decal->SetColor({0, 0, 0, 1}, FillEdgeColor, OuterEdgeColor, WarningAlpha);
    }
}

// Like SetSector, it shapes every loaded decal again. A width or height of 0 or less counts as 1,
// which also keeps the divisions below valid.
void ZoEActWarning::SetRect() {
    const float width = Width > 0 ? Width : 1;
    const float height = Height > 0 ? Height : 1;
    // The longer side takes the whole of StandardParam and the shorter its proportion, while the
    // object is scaled evenly by the longer side. A width of 2 and a height of 4 give u = 0.5 and
    // v = 1 times StandardParam, at scale 4.
    const float u = width > height ? StandardParam : width / height * StandardParam;
    const float v = width > height ? height / width * StandardParam : StandardParam;
    for (const auto& [handle, anchor] : mEffectHandles) {
        const Ref<SceneObject> object = DecalObject(handle);
        if (!object)
            continue;
        SetScale(handle, std::max(width, height));
        mCurFillAmount = 0;
        // Filling from the centre runs over the full range; otherwise the fill stops at the
        // rectangle's own extent v.
        mFillRange = IsFillCenter ? StandardParam : v;
        const Ref<RectWarningController> decal = object->GetComponentInChildren<RectWarningController>();
        if (!decal)
            continue;
        decal->SetRect(u, v, EdgeWidth, IsFillCenter);
        decal->SetColor(FillEdgeColor, OuterEdgeColor, WarningAlpha);
        decal->SetFill(mCurFillAmount);
    }
}

void ZoEActWarning::SetFill(float fill) {
    for (const auto& [handle, anchor] : mEffectHandles) {
        const Ref<SceneObject> object = DecalObject(handle);
        if (!object)
            continue;
        if (WarningType == RECT) {
            if (const auto decal = object->GetComponentInChildren<RectWarningController>())
                decal->SetFill(fill);
        } else if (const auto decal = object->GetComponentInChildren<SectorWarningController>()) {
            decal->SetFill(fill);
        }
    }
}

void ZoEActWarning::UpdateAct() {
    ZoEActComponent::UpdateAct();
    if (!IsLoaded(GetEntity()) || mEffectHandles.empty())
        return;
    if (IsFollow) {
        for (const auto& [handle, anchor] : mEffectHandles) {
            Quarv::EffectCtrlBase* const effect = handle.EffectSafe();
            if (!effect || !anchor)
                continue;
            // The pose is built afresh from the anchor each frame; starting from the decal's last
            // position would add the offsets again every time.
            Vector3 pos = anchor->Position();
            Quaternion rot = anchor->Rotation();
            GetRealPosition(*anchor, pos, rot);
            Quarv::LodCommonTransformParam placement = effect->GetTransformParams();
            placement.pos = pos;
            placement.rotation = rot;
            effect->UpdateTransformParams(placement);
        }
    }
    // A FillDuration of 0 or less never enters this branch, so the division below cannot be by
    // zero.
    if (mFillTimer < FillDuration) {
        // Once the allowed rounds are done, the decals keep the last fill that was drawn; with
        // MaxFillTimes 0 no round is run at all.
        if (mFillTimes >= MaxFillTimes)
            return;
        // The blend starts from the previous amount, not from the round's start, so the result
        // depends on the frame steps. Filling outwards over a range of 1 with steps of a quarter
        // of the duration gives 0, 0.25, 0.625 and then about 0.906.
        mCurFillAmount = Math::Lerp(mCurFillAmount, isIn2Out ? mFillRange : 0.0f, mFillTimer / FillDuration);
        SetFill(mCurFillAmount);
        mFillTimer += EntityAct->DeltaTime();
    } else {
        // A round ends without drawing; the restored start amount shows on the next frame, if
        // another round is allowed.
        mFillTimer = 0;
        // With no duration this branch runs every frame, so the count is held at the maximum
        // rather than overflowing.
        if (mFillTimes < std::numeric_limits<int>::max())
            ++mFillTimes;
        mCurFillAmount = isIn2Out ? 0 : mFillRange;
    }
}

// Both shapes are preloaded, whatever WarningType says.
void ZoEActWarning::PreLoad() {
    ActSupport::Preload(SectorEffectName);
    ActSupport::Preload(RectEffectName);
}

void ZoEActWarning::GetResAsset(OrderedSet<std::string>& setRes) {
    ActSupport::AddResource(setRes, SectorEffectName);
    ActSupport::AddResource(setRes, RectEffectName);
}

void ZoEActWarning::OnDestroyAct(bool isForce) {
    // The decals are stopped here because they are separate effects with handles held by this
    // component.
    ResetAreas();
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActWarning::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActWarning::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActWarning::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
