#pragma once

#include <string_view>
#include <vector>

#include "base/math/matrix4.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

/// A scene object's place in the hierarchy and in space. Every object has exactly one; adding a component that
/// derives from `Transform` replaces it, and the `Ref`s to the old one then lead to the new.
class Transform : public Component {
public:
    /// Empty for a root.
    const Ref<Transform>& Parent() const { return m_parent; }
    /// Becomes the last child of `parent`, or a root of its present scene. Throws `ArgumentException` when `parent`
    /// is this or one of its descendants.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPlacement = true);
    Ref<Transform> Root();
    /// True of itself too.
    bool IsChildOf(const Ref<Transform>& ancestor) const;

    /// The live list: copy it before calling anything that may change the hierarchy.
    const std::vector<Ref<Transform>>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    /// Throws `IndexOutOfRangeException`.
    Ref<Transform> GetChild(int index) const { return At(m_children, index); }
    /// The descendant at a path of names such as "Panel/Title", active or not; empty when there is none.
    Ref<Transform> Find(std::string_view path) const;

    /// 0 for a root.
    int SiblingIndex() const;
    /// An index outside the siblings means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// Only approximate below a parent that is both rotated and unevenly scaled.
    Vector3 WorldScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    /// Keeps its rotation when it stands on the point.
    void LookAt(Vector3 point, Vector3 up = Vector3::Up());
    /// Turns about its own axes.
    void Rotate(Vector3 degrees) { SetLocalRotation(m_localRotation * Quaternion::Euler(degrees)); }

    /// Cached until this or an ancestor changes.
    const Matrix4& LocalToWorld() const {
        if (m_stale)
            UpdateWorld();
        return m_world;
    }

    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    /// Counts the times that `LocalToWorld` went stale since the count was first asked for, here or by
    /// `Invalidations`, bringing it up to date first: while the count stands, so does the matrix, so a cache of several
    /// placements can pass over those that did not move.
    std::uint32_t WorldChanges() const {
        if (m_stale)
            UpdateWorld();
        return Invalidations();
    }
    /// The same count, not brought up to date: it goes up whenever the cached world placement goes stale, by a move
    /// of this transform or of an ancestor. It lies beside the counts of the transforms asked before and after it
    /// rather than in the transform, at an address that lasts as long as the transform, so a cache of many
    /// placements keeps the addresses and reads them without reaching into each transform. A transform that is
    /// never asked counts nothing.
    const std::uint32_t& Invalidations() const;

    // A direction is only rotated, a vector scaled too, a point moved as well.
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().MultiplyPoint(point); }
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorld().MultiplyVector(vector); }
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformPoint(Vector3 point) const { return WorldToLocal().MultiplyPoint(point); }
    Vector3 InverseTransformVector(Vector3 vector) const { return WorldToLocal().MultiplyVector(vector); }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }

    static void Describe(TypeBuilder<Transform>& type);

    ~Transform() override;

protected:
    /// After `SetLocalPosition`, and so after `SetPosition`.
    virtual void OnLocalPositionSet() {}
    /// After `SetParent`, active or not, and before any component is told.
    virtual void OnReparented(bool /*keptWorldPlacement*/) {}
    /// The cached world matrix has gone stale; not called again until it has been read. Must only take note.
    virtual void OnWorldInvalidated() {}

private:
    friend class Instantiator;
    friend class SceneObject;

    void CheckDestroyable() const final;
    void UpdateWorld() const;
    void Invalidate();
    void InvalidateWorld();
    void ChainTo(Transform* parent);
    void TakeOver(Transform& old);

    mutable bool m_stale = true;
    mutable bool m_localStale = true;
    /// Which count of invalidations is this transform's; 0 until one is asked for.
    mutable std::uint32_t m_countName = 0;
    // The children once more, chained in no order. A move visits all that is below it, and this way each step is
    // one load, where through `m_children` and a `Ref` it is three.
    Transform* m_firstChained = nullptr;
    Transform* m_nextChained = nullptr;
    Transform** m_chainedFrom = nullptr;
    Ref<Transform> m_parent;
    std::vector<Ref<Transform>> m_children;
    mutable Matrix4 m_world;
    mutable Matrix4 m_local;
    Vector3 m_localPosition = Vector3::Zero();
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
};

}  // namespace velk
