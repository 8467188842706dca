/*
 * Reports contacts between enabled polygon outlines as they begin, go on and end. `OnEnable` and
 * `OnDisable` keep one list shared by all colliders, and `OnFixedUpdate` tests its own outline
 * against that list, but only when a listener sits on the same object. What it finds is compared
 * with `m_touching`, the result of its previous pass. The geometry works on world points with z
 * dropped and rests on one question: on which side of a line a point lies.
 */
#include "runtime/physics/polygon_collider_2d.h"

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

using Colliders = std::vector<Ref<PolygonCollider2D>>;

Colliders& EnabledColliders() {
    static Immortal<Colliders> colliders;
    return *colliders;
}

// Compares the two halves of a cross product; a point exactly on the line counts as not left.
bool IsLeftOf(Vector2 point, Vector2 from, Vector2 to) {
    return (to.x - from.x) * (point.y - from.y) > (to.y - from.y) * (point.x - from.x);
}

// The modulo joins the last point to the first, so the outline need not repeat its start. An empty
// outline counts 0.
template <class Predicate>
int CountEdges(const std::vector<Vector2>& outline, Predicate counts) {
    int count = 0;
    for (std::size_t i = 0; i < outline.size(); ++i)
        count += counts(outline[i], outline[(i + 1) % outline.size()]);
    return count;
}

// Counts the edges that a ray from `point` towards positive x passes; an odd count means inside.
// For the square (0,0), (2,0), (2,2), (0,2) and the point (1,1) only the edge at x = 2 counts, so
// the result is 1 and the point is enclosed.
bool Encloses(const std::vector<Vector2>& outline, Vector2 point) {
    const auto passesOnTheRight = [point](Vector2 a, Vector2 b) {
        // An end at exactly the point's height is taken as below it, so a ray through a corner
        // where the outline goes on upwards counts one edge, not two, and level edges never count.
        return (a.y > point.y) != (b.y > point.y) && IsLeftOf(point, a, b) == (b.y > a.y);
    };
    return CountEdges(outline, passesOnTheRight) % 2 == 1;
}

}  // namespace

VELK_REGISTER_TYPE(PolygonCollider2D, "PolygonCollider2D")
    .Base<Component>()
    .Field("points", &PolygonCollider2D::points)
    .Field("isTrigger", &PolygonCollider2D::isTrigger);

std::vector<Vector2> PolygonCollider2D::WorldPoints() const {
    std::vector<Vector2> outline;
    for (const Vector2 point : points) {
        const Vector3 world = GetTransform()->TransformPoint({point.x, point.y, 0});
        outline.emplace_back(world.x, world.y);
    }
    return outline;
}

bool PolygonCollider2D::OverlapPoint(Vector2 point) const {
    return Encloses(WorldPoints(), point);
}

bool PolygonCollider2D::Overlaps(const PolygonCollider2D& other) const {
    const std::vector<Vector2> mine = WorldPoints(), theirs = other.WorldPoints();
    // `front()` below needs at least one point on each side.
    if (mine.empty() || theirs.empty())
        return false;
    // Two edges cross when the ends of each lie on different sides of the other.
    const auto crossesTheirs = [&](Vector2 a, Vector2 b) {
        return CountEdges(theirs, [&](Vector2 c, Vector2 d) {
            return IsLeftOf(c, a, b) != IsLeftOf(d, a, b) && IsLeftOf(a, c, d) != IsLeftOf(b, c, d);
        });
    };
    // Without crossing edges, one outline lies wholly inside the other or they are apart, so one
    // corner of each is enough. The test of every pair of edges comes last because it costs the
    // most.
    return Encloses(mine, theirs.front()) || Encloses(theirs, mine.front()) || CountEdges(mine, crossesTheirs) > 0;
}

void PolygonCollider2D::OnEnable() {
    EnabledColliders().emplace_back(this);
}

void PolygonCollider2D::OnDisable() {
    std::erase(EnabledColliders(), Ref<PolygonCollider2D>(this));
    // An overlap that outlasts a disable and enable is then reported as `Enter` again.
    m_touching.clear();
}

void PolygonCollider2D::OnFixedUpdate() {
    const auto listeners = GetSceneObject()->GetComponents<IContactListener2D>();
    if (listeners.empty())
        return;

    // Entries still in `before` after the loop are the contacts that have ended.
    std::vector<Touching> before = std::exchange(m_touching, {});
    std::vector<Contact2D> contacts;
    for (const Ref<PolygonCollider2D>& other : EnabledColliders()) {
        if (other->GetSceneObject() == GetSceneObject() || !Overlaps(*other))
            continue;
        const Touching& now = m_touching.emplace_back(Touching{other, isTrigger || other->isTrigger});
        // `Touching` compares the kind too: if `isTrigger` changes during an overlap, the new kind
        // enters and the old one exits.
        contacts.push_back(
            {std::erase(before, now) ? Contact2D::Phase::Stay : Contact2D::Phase::Enter, now.isTrigger, other});
    }
    for (const Touching& ended : before)
        contacts.push_back({Contact2D::Phase::Exit, ended.isTrigger, ended.other});

    // Listeners are called only after the loop over the shared list, since a callback may enable
    // or disable colliders and so change that list. Each reference is tested again because an
    // earlier callback may have destroyed the listener.
    for (const Contact2D& contact : contacts)
        for (const Ref<IContactListener2D>& listener : listeners)
            if (listener)
                Log::Guard([&] { listener->OnContact(contact); });
}

}  // namespace velk
