#include "engine/entity/character_element.h"

#include "base/reflection/describe.h"

namespace velk::ZoEngine {

VELK_REGISTER_ENUM(EAvatarType, "ZoEngine.EAvatarType",
                   {{"NONE", EAvatarType::NONE},
                    {"PART_MAINBONES", EAvatarType::PART_MAINBONES},
                    {"PART_HAIR", EAvatarType::PART_HAIR},
                    {"PART_FACE", EAvatarType::PART_FACE},
                    {"PART_BODY", EAvatarType::PART_BODY},
                    {"PART_WEAPON", EAvatarType::PART_WEAPON}});
VELK_REGISTER_TYPE(CharacterElement, "ZoEngine.CharacterElement")
    .Base<Component>()
    .Field("m_AvatarType", &CharacterElement::m_AvatarType)
    .Field("m_IsMountPart", &CharacterElement::m_IsMountPart);

}  // namespace velk::ZoEngine
