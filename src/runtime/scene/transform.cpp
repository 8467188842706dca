#include "runtime/scene/transform.h"

#include <algorithm>
#include <bit>
#include <new>
#include <type_traits>

#include "base/reflection/describe.h"
#include "runtime/scene/placement_changes.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"

namespace velk {
namespace {

std::uint64_t g_placementChanges = 0;

/// The tracked transforms by address, with open addressing: every transform that goes stale looks itself up once
/// anything is tracked, so a lookup is one probe in most cases and touches no other memory.
class TrackedTransforms {
public:
    struct Slot {
        const Transform* transform = nullptr;
        std::uint32_t trackers = 0;
        bool listed = false;
    };

    bool Empty() const { return m_count == 0; }

    Slot* Find(const Transform* transform) {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t at = Home(transform);; at = Next(at)) {
            if (m_slots[at].transform == transform)
                return &m_slots[at];
            if (!m_slots[at].transform)
                return nullptr;
        }
    }

    Slot& Insert(const Transform* transform) {
        if (Slot* found = Find(transform))
            return *found;
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        ++m_count;
        std::size_t at = Home(transform);
        while (m_slots[at].transform)
            at = Next(at);
        m_slots[at] = {transform};
        return m_slots[at];
    }

    /// Moves the later entries of its run back, so that no probe meets a gap before its entry.
    void Erase(Slot& slot) {
        std::size_t gap = static_cast<std::size_t>(&slot - m_slots.data());
        m_slots[gap] = {};
        --m_count;
        for (std::size_t at = Next(gap); m_slots[at].transform; at = Next(at)) {
            const std::size_t home = Home(m_slots[at].transform);
            // Whether its home lies cyclically in (gap, at]: then it stays.
            if (gap <= at ? (gap < home && home <= at) : (gap < home || home <= at))
                continue;
            m_slots[gap] = m_slots[at];
            m_slots[at] = {};
            gap = at;
        }
    }

private:
    /// The product's top bits, which every bit of the address reaches; its low ones follow only the address's low
    /// bits, which objects of one size share.
    std::size_t Home(const Transform* transform) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(transform));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    std::size_t Next(std::size_t at) const { return (at + 1) & (m_slots.size() - 1); }

    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, m_slots.size() * 2));
        old.swap(m_slots);
        m_shift = 64 - std::countr_zero(m_slots.size());
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.transform)
                Insert(slot.transform) = slot;
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    int m_shift = 64;
};

TrackedTransforms g_tracked;
std::vector<Transform*> g_moved;

/// The counts of invalidations of the transforms that were asked for one, four bytes each, in chunks that are kept
/// until exit. A count is named by its place plus one, so that 0 names none, and a freed one holds the name of the
/// next free one. Nothing here has a destructor, so a transform freed while statics die still gives its count back.
class InvalidationCounts {
public:
    std::uint32_t Take() {
        std::uint32_t name = m_free;
        if (name) {
            m_free = At(name);
        } else {
            if (m_used % CHUNK == 0) {
                if (m_used / CHUNK == CHUNKS)
                    throw std::bad_alloc();
                m_chunks[m_used / CHUNK] = static_cast<std::uint32_t*>(::operator new(CHUNK * sizeof(std::uint32_t)));
            }
            name = ++m_used;
        }
        At(name) = 0;
        return name;
    }

    void Give(std::uint32_t name) {
        At(name) = m_free;
        m_free = name;
    }

    std::uint32_t& At(std::uint32_t name) { return m_chunks[(name - 1) / CHUNK][(name - 1) % CHUNK]; }

private:
    static constexpr std::uint32_t CHUNK = 4096, CHUNKS = 4096;

    std::uint32_t* m_chunks[CHUNKS] = {};
    std::uint32_t m_used = 0;
    std::uint32_t m_free = 0;
};

static_assert(std::is_trivially_destructible_v<InvalidationCounts>);
constinit InvalidationCounts g_counts;

void Unlist(const Transform* transform) {
    std::erase(g_moved, transform);
}

float Ratio(float wanted, float unit, float fallback) {
    return unit != 0 ? wanted / unit : fallback;
}

}  // namespace

VELK_REGISTER_TYPE(Transform, "Transform");

Transform::~Transform() {
    if (m_countName)
        g_counts.Give(m_countName);
}

const std::uint32_t& Transform::Invalidations() const {
    if (!m_countName)
        m_countName = g_counts.Take();
    return g_counts.At(m_countName);
}

void Transform::Describe(TypeBuilder<Transform>& type) {
    type.Base<Component>()
        .Field("localPosition", &Transform::m_localPosition)
        .Field("localRotation", &Transform::m_localRotation)
        .Field("localScale", &Transform::m_localScale)
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation);
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPlacement) {
    Transform* const next = parent.Get();
    Transform* const previous = m_parent.Get();
    if (next == previous || IsDying())
        return;
    // By address: a handle to this would be counted up and down for every move.
    for (const Transform* node = next; node; node = node->m_parent.Get())
        if (node == this)
            throw ArgumentException("'" + Name() + "' cannot become its own descendant.", "parent");

    SceneObject& object = *GetSceneObject();
    // A root's scene is found above it, and only a new root needs it.
    const auto relink = [&] { object.Relink(next, next ? Ref<Scene>() : object.GetScene()); };
    if (keepWorldPlacement) {
        const Vector3 position = Position(), scale = WorldScale();
        const Quaternion rotation = Rotation();
        relink();
        m_localPosition = next ? next->InverseTransformPoint(position) : position;
        SetRotation(rotation);

        const Vector3 own = std::exchange(m_localScale, Vector3::One());
        const Vector3 unit = WorldScale();
        SetLocalScale({Ratio(scale.x, unit.x, own.x), Ratio(scale.y, unit.y, own.y), Ratio(scale.z, unit.z, own.z)});
    } else {
        relink();
    }
    OnReparented(keepWorldPlacement);
    object.AnnounceMove(previous ? previous->GetSceneObject().Get() : nullptr);
}

Ref<Transform> Transform::Root() {
    return m_parent ? m_parent->Root() : this;
}

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
    for (const Transform* node = this; node; node = node->m_parent.Get())
        if (node == ancestor.Get())
            return true;
    return false;
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const Ref<Transform>& child : m_children) {
        if (child->Name() != path.substr(0, slash))
            continue;
        if (Ref<Transform> found = slash == path.npos ? child : child->Find(path.substr(slash + 1)))
            return found;
    }
    return {};
}

int Transform::SiblingIndex() const {
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::ranges::find(siblings, this, &Ref<Transform>::Get) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent || IsDying())
        return;
    auto& siblings = m_parent->m_children;
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = index >= 0 && index < std::ssize(siblings) ? siblings.begin() + index : siblings.end() - 1;
    if (from == to)
        return;
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    m_parent->GetSceneObject()->AnnounceChildrenChanged();
}

void Transform::SetLocalPosition(Vector3 position) {
    m_localPosition = position;
    Invalidate();
    OnLocalPositionSet();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    m_localRotation = rotation.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    Invalidate();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(m_parent ? m_parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::WorldScale() const {
    if (!m_parent)
        return m_localScale;
    const Quaternion unturn = Rotation().Inverse();
    const auto stretched = [&](Vector3 axis) { return unturn * m_parent->TransformVector(m_localRotation * axis); };
    return Vector3::Scale(m_localScale,
                          {stretched(Vector3::Right()).x, stretched(Vector3::Up()).y, stretched(Vector3::Forward()).z});
}

void Transform::LookAt(Vector3 point, Vector3 up) {
    if (const Vector3 direction = point - Position(); direction != Vector3::Zero())
        SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::CheckDestroyable() const {
    if (GetSceneObject())
        throw InvalidOperationException("The transform of '" + Name() + "' can only be destroyed with its object.");
}

void Transform::UpdateWorld() const {
    if (std::exchange(m_localStale, false))
        m_local = Matrix4::TRS(m_localPosition, m_localRotation, m_localScale);
    const Transform* parent = m_parent.Get();
    m_world = parent ? parent->LocalToWorld() * m_local : m_local;
    m_stale = false;
}

std::uint64_t PlacementChanges() {
    return g_placementChanges;
}

void TrackMoves(const Transform& transform) {
    ++g_tracked.Insert(&transform).trackers;
}

void StopTrackingMoves(const Transform& transform) {
    TrackedTransforms::Slot* slot = g_tracked.Find(&transform);
    if (!slot || --slot->trackers > 0)
        return;
    if (slot->listed)
        Unlist(&transform);
    g_tracked.Erase(*slot);
}

void TakeMoved(std::vector<Transform*>& into) {
    into.clear();
    into.swap(g_moved);
    for (const Transform* moved : into)
        if (TrackedTransforms::Slot* slot = g_tracked.Find(moved))
            slot->listed = false;
}

void Transform::Invalidate() {
    ++g_placementChanges;
    m_localStale = true;
    InvalidateWorld();
}

void Transform::InvalidateWorld() {
    // Everything below a stale transform is stale already.
    if (std::exchange(m_stale, true))
        return;
    if (m_countName)
        ++g_counts.At(m_countName);
    if (!g_tracked.Empty())
        if (TrackedTransforms::Slot* slot = g_tracked.Find(this); slot && !std::exchange(slot->listed, true))
            g_moved.push_back(this);
    OnWorldInvalidated();
    for (Transform* child = m_firstChained; child; child = child->m_nextChained)
        if (!child->IsDead())
            child->InvalidateWorld();
}

void Transform::ChainTo(Transform* parent) {
    if (m_chainedFrom)
        *m_chainedFrom = m_nextChained;
    if (m_nextChained)
        m_nextChained->m_chainedFrom = m_chainedFrom;

    m_chainedFrom = parent ? &parent->m_firstChained : nullptr;
    m_nextChained = parent ? std::exchange(parent->m_firstChained, this) : nullptr;
    if (m_nextChained)
        m_nextChained->m_chainedFrom = &m_nextChained;
}

void Transform::TakeOver(Transform& old) {
    old.Invalidate();
    m_parent = old.m_parent;
    m_children = old.m_children;
    old.ChainTo(nullptr);
    ChainTo(m_parent.Get());
    for (const Ref<Transform>& child : m_children)
        child->ChainTo(this);
    m_localPosition = old.m_localPosition;
    m_localRotation = old.m_localRotation;
    m_localScale = old.m_localScale;
    // The handles to the old one reach this one now: the count goes on from the old one's, one ahead, so that
    // whoever kept a count of it sees the change.
    if (old.m_countName) {
        const std::uint32_t count = g_counts.At(old.m_countName);
        if (!m_countName)
            m_countName = g_counts.Take();
        g_counts.At(m_countName) = count + 1;
    }
    m_stale = m_localStale = true;
    if (TrackedTransforms::Slot* slot = g_tracked.Find(&old)) {
        const TrackedTransforms::Slot tracked = *slot;
        if (tracked.listed)
            Unlist(&old);
        g_tracked.Erase(*slot);
        TrackedTransforms::Slot& taken = g_tracked.Insert(this);
        taken.trackers = tracked.trackers;
        // It is stale from the start, so it would not be listed by its first move.
        taken.listed = true;
        g_moved.push_back(this);
    }
    SwapLifelines(old);
}

}  // namespace velk
