#pragma once

#include "runtime/physics/collider.h"

namespace velk {

/// A box around `Center`, along the object's axes.
class BoxCollider final : public Collider {
public:
    /// Its full size in local units; no side is below 0.
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size);

    static void Describe(TypeBuilder<BoxCollider>& type);

private:
    Vector3 m_size = Vector3::One();
};

}  // namespace velk
