#pragma once

#include "runtime/physics/collider.h"

namespace velk {

/// A sphere around `Center`. Under an uneven scale it takes the largest of the three.
class SphereCollider final : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    static void Describe(TypeBuilder<SphereCollider>& type);

private:
    float m_radius = 0.5f;
};

}  // namespace velk
