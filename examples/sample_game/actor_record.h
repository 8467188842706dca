#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/wire/field_table.h"

namespace sample {

/// The pace, in metres a second, that the valley's other actors walk at, and that the server reckons their walks by.
constexpr float ACTOR_WALK_SPEED = 2;
/// The most actors that are in the valley at once; the client turns away any more.
constexpr int MOST_ACTORS = 10;
/// The models that the package has for them; the client turns away any other.
constexpr std::array<const char*, 2> ACTOR_MODELS{"Villager.prefab", "Pilgrim.prefab"};
/// How far from the valley's middle, along either axis, an actor may stand or be sent: the valley's ground. The client
/// turns away a position beyond it, or one that is not a number.
constexpr float ACTOR_REACH = 64;

/// The body of the actors' messages, the same for the server and the client. What a message leaves out reads as
/// empty: a move names no model, a leave only the actor.
struct ActorRecord {
    std::int64_t actor = 0;
    std::string model;
    float x = 0;
    float z = 0;
    std::string act;

    static constexpr velk::FieldTable FIELDS{
        velk::WireField(1, "actor", &ActorRecord::actor), velk::WireField(2, "model", &ActorRecord::model),
        velk::WireField(3, "x", &ActorRecord::x),         velk::WireField(4, "z", &ActorRecord::z),
        velk::WireField(5, "act", &ActorRecord::act),
    };

    int Size() const { return FIELDS.Size(*this); }
    void WriteTo(velk::CodedOutputStream& output) const { FIELDS.Write(*this, output); }
    void MergeFrom(velk::CodedInputStream& input) { FIELDS.Merge(*this, input); }
};

}  // namespace sample
