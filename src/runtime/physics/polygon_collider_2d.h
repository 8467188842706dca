#pragma once

#include <vector>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

/// An outline in the world's x-y plane. Overlaps are reported; nothing is pushed apart.
class PolygonCollider2D final : public Component {
public:
    /// `point` is in the world.
    bool OverlapPoint(Vector2 point) const;
    bool Overlaps(const PolygonCollider2D& other) const;

    /// In local space.
    std::vector<Vector2> points;
    /// An overlap is a trigger when either side is one, else a collision.
    bool isTrigger = false;

private:
    /// The kind is kept, so that a contact ends as what it began as even when `other` is gone.
    struct Touching {
        Ref<PolygonCollider2D> other;
        bool isTrigger;

        bool operator==(const Touching&) const = default;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;

    std::vector<Vector2> WorldPoints() const;

    std::vector<Touching> m_touching;
};

struct Contact2D {
    enum class Phase { Enter, Stay, Exit };

    Phase phase;
    bool isTrigger;
    /// On exit it may have been destroyed.
    Ref<PolygonCollider2D> other;
};

/// A component beside a collider that hears of its contacts, once each fixed step.
class IContactListener2D {
public:
    virtual ~IContactListener2D() = default;

    virtual void OnContact(const Contact2D& contact) = 0;
};

}  // namespace velk
