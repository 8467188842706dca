/*
 * Changes what is visible when triggered and shows it again at the end. The trigger acts on one of
 * three things: an attachment found by name, the whole owner, or one part of the actor's model. An
 * attachment run ends itself on the spot, while the other two stay alive until `OnDestroyAct`
 * makes things visible again. A single field table serves registration, writing, merging and
 * sizing.
 */
#include "engine/act/components/zoe_act_actor_visible.h"

#include "engine/act/act_fields.h"
#include "engine/entity/entity.h"
#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {
namespace {

// The numbers identify the fields in serialized data, so changing one breaks data already written
// with it.
constexpr auto FIELDS = ActFields<ZoEActActorVisible>(WireField(4, "Visible", &ZoEActActorVisible::Visible),
                                                      WireField(5, "AvatarType", &ZoEActActorVisible::AvatarType),
                                                      WireField(6, "ForceAttach", &ZoEActActorVisible::ForceAttach),
                                                      WireField(7, "AttachName", &ZoEActActorVisible::AttachName));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActActorVisible> type("ZoEngine.Implement.ZoEActActorVisible");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActActorVisible::EnableEntity(bool b) {
    if (Implement::Entity* const owner = GetEntity())
        owner->SetVisible(b);
}

void ZoEActActorVisible::EnableAvatarType(int avatarType, bool isVisible) {
    if (ZoEActorEntity* const actor = GetActor())
        actor->SetAvatarTypeVisible(static_cast<EAvatarType>(avatarType), isVisible);
}

void ZoEActActorVisible::OnTrigger() {
    if (!ForceAttach) {
        // With `Visible` false, -1 hides the whole entity, while 2 hides just the part with that
        // `EAvatarType` value.
        if (AvatarType == -1)
            EnableEntity(Visible);
        else
            EnableAvatarType(AvatarType, Visible);
        return;
    }
    if (Implement::Entity* const owner = GetEntity())
        if (const auto attached = owner->GetAttchByName(AttachName))
            attached->SetVisible(Visible);
    SetEnable(false);
    LifeOver = true;
}

void ZoEActActorVisible::OnDestroyAct(bool isForce) {
    // An attachment run never changed the owner's own visibility, so it is not touched here
    // either.
    if (!ForceAttach)
        EnableEntity(true);
    EnableAvatarType(AvatarType, true);
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActActorVisible::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActActorVisible::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActActorVisible::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
