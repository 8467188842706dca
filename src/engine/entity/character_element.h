#pragma once

#include "engine/entity/e_avatar_type.h"
#include "runtime/scene/component.h"

namespace velk::ZoEngine {

/// Marks an object as one part of an actor's model, and which part. Authored with the part's template.
class CharacterElement : public Component {
public:
    EAvatarType m_AvatarType = EAvatarType::PART_BODY;
    /// The part belongs to a mount.
    bool m_IsMountPart = false;
};

}  // namespace velk::ZoEngine
