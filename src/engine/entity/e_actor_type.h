#pragma once

namespace velk::ZoEngine::Implement {

/// The kind of an actor. An actor has exactly one; the values are never combined.
enum class EActorType : int {
    NONE = 0,
    HERO = 1,
    HUMAN = 2,
    MONSTER = 4,
    NPC = 8,
    BULLET = 16,
    TRAP = 32,
    CHARM = 64,
    GATHER = 128,
    STATUE = 256,
    STATIC = 512,
    ELEMENT = 1024,
    PET = 2048,
    TRIGGER = 4096,
    BOSS_TOMBSTONE = 8192,
    VEHICLE = 16384,
    VIRTUAL = 32768,
    UNITEDCHIEFSTATUE = 65536,
    VOODOO = 131072,
    FAKE_ROLE = 262144,
    ROLECHIEF_PET = 524288,
    Parasite = 1048576,
    Mount = 2097152,
    Drop = 4194304,
    StaticObject = 8388608,
};

}  // namespace velk::ZoEngine::Implement
