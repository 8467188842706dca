#pragma once

#include "runtime/physics/collider.h"

namespace velk {

/// A cylinder with round ends along one local axis, centred on `Center`. `Height` includes both ends; below twice
/// the radius it is a sphere.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X, Y, Z };

    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    Axis Direction() const { return m_direction; }
    void SetDirection(Axis direction);

    static void Describe(TypeBuilder<CapsuleCollider>& type);

private:
    float m_radius = 0.5f;
    float m_height = 2;
    Axis m_direction = Axis::Y;
};

}  // namespace velk
