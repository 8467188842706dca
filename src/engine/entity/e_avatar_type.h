#pragma once

namespace velk::ZoEngine {

/// The parts that an actor's model is put together from. `NONE` also stands for the whole body.
enum class EAvatarType : int {
    NONE = -1,
    PART_MAINBONES = 0,
    PART_HAIR = 1,
    PART_FACE = 2,
    PART_BODY = 3,
    PART_WEAPON = 4
};

}  // namespace velk::ZoEngine
