#include "base/math/shapes.h"

namespace velk {

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float along = -DistanceTo(ray.origin) / Vector3::Dot(normal, ray.direction);
    return std::isfinite(along) && along >= 0 ? std::optional(along) : std::nullopt;
}

std::array<Vector3, 8> Bounds::Corners() const {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] =
            center + Vector3::Scale(extents, {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    return corners;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 shared = Vector3::Min(Max(), other.Max()) - Vector3::Max(Min(), other.Min());
    return shared.x >= 0 && shared.y >= 0 && shared.z >= 0;
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = Between(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float low = Min()[axis] - ray.origin[axis];
        const float high = Max()[axis] - ray.origin[axis];
        if (const float speed = ray.direction[axis]; speed != 0) {
            enter = std::max(enter, (speed > 0 ? low : high) / speed);
            leave = std::min(leave, (speed > 0 ? high : low) / speed);
        } else if (low > 0 || high < 0) {
            return std::nullopt;
        }
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace velk
