/*
 * Defines records of two and three optional floats, each stored with a flag that tells whether it
 * was set. `Record` does the serializing: it reads the private table of each class, which ties a
 * wire number and a name to a member.
 */
#pragma once

#include "net/protocol/record.h"

namespace velk::ZoEGame::Message {

/// On the ground plane, `Y` is the world's z.
class DVector2 final : public Record<DVector2> {
public:
    float X() const { return x_.value; }
    bool HasX() const { return x_.present; }
    void SetX(float value) { x_.Set(value); }

    float Y() const { return y_.value; }
    bool HasY() const { return y_.present; }
    void SetY(float value) { y_.Set(value); }

private:
    // The base reads `FIELDS` through the derived type, and that is private.
    friend Record<DVector2>;

    Flagged<float> x_;
    Flagged<float> y_;

    // Has to stay below the fields: a static member's initializer sees only what the class has
    // declared so far.
    static constexpr FieldTable FIELDS{
        WireField(1, "x_", &DVector2::x_),
        WireField(2, "y_", &DVector2::y_),
    };
};

/// Held and copied by value, unlike the other records.
class DVector3 final : public Record<DVector3> {
public:
    float X() const { return x_.value; }
    bool HasX() const { return x_.present; }
    void SetX(float value) { x_.Set(value); }

    float Y() const { return y_.value; }
    bool HasY() const { return y_.present; }
    void SetY(float value) { y_.Set(value); }

    float Z() const { return z_.value; }
    bool HasZ() const { return z_.present; }
    void SetZ(float value) { z_.Set(value); }

private:
    friend Record<DVector3>;

    // A kept size of 0 counts as none here, just like the -1 that `Reset` leaves.
    static constexpr int SMALLEST_KEPT_SIZE = 1;

    Flagged<float> x_;
    Flagged<float> y_;
    Flagged<float> z_;

    static constexpr FieldTable FIELDS{
        WireField(1, "x_", &DVector3::x_),
        WireField(2, "y_", &DVector3::y_),
        WireField(3, "z_", &DVector3::z_),
    };
};

}  // namespace velk::ZoEGame::Message
