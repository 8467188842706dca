#pragma once

#include <cstdint>
#include <string>

#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// Hides or shows the whole owner, one part of the actor's model, or one attached entity, and shows the owner and
/// the part again when it ends (an attachment stays as it was set).
class ZoEActActorVisible : public ZoEActComponent {
public:
    bool Visible = false;
    /// An `EAvatarType`; -1 for the whole entity.
    std::int32_t AvatarType = 0;
    /// Act on an attached entity instead.
    bool ForceAttach = false;
    /// Text contained in the attached entity's name.
    std::string AttachName;

    void EnableEntity(bool b);
    void EnableAvatarType(int avatarType, bool isVisible);

    ActType GetActType() const override { return ActType::ActorVisible; }
    void OnTrigger() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;
};

}  // namespace velk::ZoEngine::Implement
