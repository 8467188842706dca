#include "runtime/scene/transform.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "runtime/scene/placement_changes.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"

namespace velk {
namespace {

std::uint64_t g_placementChanges = 0;

float Ratio(float wanted, float unit, float fallback) {
    return unit != 0 ? wanted / unit : fallback;
}

}  // namespace

VELK_REGISTER_TYPE(Transform, "Transform");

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
    if (next && next->IsChildOf(this))
        throw ArgumentException("'" + Name() + "' cannot become its own descendant.", "parent");

    SceneObject& object = *GetSceneObject();
    if (keepWorldPlacement) {
        const Vector3 position = Position(), scale = WorldScale();
        const Quaternion rotation = Rotation();
        object.Relink(next, object.GetScene());
        m_localPosition = next ? next->InverseTransformPoint(position) : position;
        SetRotation(rotation);

        const Vector3 own = std::exchange(m_localScale, Vector3::One());
        const Vector3 unit = WorldScale();
        SetLocalScale({Ratio(scale.x, unit.x, own.x), Ratio(scale.y, unit.y, own.y), Ratio(scale.z, unit.z, own.z)});
    } else {
        object.Relink(next, object.GetScene());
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

void Transform::Invalidate() {
    ++g_placementChanges;
    m_localStale = true;
    InvalidateWorld();
}

void Transform::InvalidateWorld() {
    // Everything below a stale transform is stale already.
    if (std::exchange(m_stale, true))
        return;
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
    SwapLifelines(old);
}

}  // namespace velk
