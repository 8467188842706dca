/*
 * Keeps a shared list of the enabled volumes and blends their profiles into a camera's stack.
 * Enabling or disabling a volume changes the list and marks its sorted copy as outdated. Each
 * update resets the stack, walks that copy in rising priority, weighs volumes by their distance to
 * the given position and overrides the stack's components by that weight.
 */
#include "runtime/graphics/post_processing/volume.h"

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

struct Registry {
    std::vector<Volume*> enabled;
    /// By priority, each with its place in `enabled` to keep equals in order; `enabled` is copied in again when it
    /// changes.
    std::vector<std::pair<Volume*, std::size_t>> places;
    bool changed = false;
};

Registry& TheRegistry() {
    static Immortal<Registry> registry;
    return *registry;
}

/// An insertion sort, which is one pass when nothing moved, and needs no memory.
const std::vector<std::pair<Volume*, std::size_t>>& ByPriority() {
    Registry& registry = TheRegistry();
    auto& places = registry.places;
    if (std::exchange(registry.changed, false)) {
        places.clear();
        for (std::size_t index = 0; index < registry.enabled.size(); ++index)
            places.emplace_back(registry.enabled[index], index);
    }
    // Equal priorities fall back to the enabling order, whatever the last sort left: priorities 1,
    // 0, 1 give places 1, 0, 2.
    const auto before = [](const auto& a, const auto& b) {
        return a.first->priority < b.first->priority || (a.first->priority == b.first->priority && a.second < b.second);
    };
    // Runs on every call because `priority` is a public field that can change without setting
    // `changed`.
    for (std::size_t index = 1; index < places.size(); ++index)
        for (std::size_t at = index; at > 0 && before(places[at], places[at - 1]); --at)
            std::swap(places[at - 1], places[at]);
    return places;
}

}  // namespace

VELK_REGISTER_TYPE(Volume, "Volume")
    .Base<Component>()
    .Field("isGlobal", &Volume::isGlobal)
    .Field("blendDistance", &Volume::blendDistance)
    .Field("weight", &Volume::weight)
    .Field("priority", &Volume::priority)
    .Field("profile", &Volume::profile);

float Volume::DistanceTo(Vector3 point) const {
    if (isGlobal)
        return 0;
    const Transform& transform = *GetSceneObject()->GetTransform();
    // The transform counts the times its matrix goes stale: while the count stands, so does the inverse.
    const std::uint32_t changes = transform.WorldChanges();
    const Matrix4& localToWorld = transform.LocalToWorld();
    // A new volume's count of 0 could equal the transform's, so `m_seen` forces the first inverse.
    if (!m_seen || changes != m_seenWorldChanges) {
        m_seen = true;
        m_seenWorldChanges = changes;
        m_worldToLocal = localToWorld.Inverse();
    }
    const Vector3 local = m_worldToLocal.MultiplyPoint(point) - shape.center;
    Vector3 closest;
    if (shape.kind == VolumeShape::Kind::Sphere) {
        const float length = local.Magnitude();
        closest = length <= shape.size.x ? local : local * (shape.size.x / length);
    } else {
        const Vector3 half = shape.size / 2;
        closest = Vector3::Min(Vector3::Max(local, -half), half);
    }
    // Measured in world space, so `blendDistance` doesn't grow with the object: at scale 2, a unit
    // box's face is 1 from its centre, and a point at 3 is 2 away.
    return Vector3::Distance(localToWorld.MultiplyPoint(closest + shape.center), point);
}

float Volume::WeightAt(Vector3 point) const {
    const float distance = DistanceTo(point);
    // Without a blend distance the edge is hard, and nothing is divided by 0. At distance 1 of 4
    // the reach is 0.75, which a weight of 0.5 turns into 0.375.
    const float reach = distance <= 0 ? 1 : blendDistance > 0 ? 1 - distance / blendDistance : 0;
    return Math::Clamp01(reach) * Math::Clamp01(weight);
}

void Volume::OnEnable() {
    TheRegistry().enabled.push_back(this);
    TheRegistry().changed = true;
}

// The sorted copy still holds this pointer until the flag makes the next walk rebuild it.
void Volume::OnDisable() {
    std::erase(TheRegistry().enabled, this);
    TheRegistry().changed = true;
}

void VolumeManager::Update(VolumeStack& stack, Vector3 position, std::uint32_t layerMask) {
    stack.Reset();
    for (const auto& placed : ByPriority()) {
        const Volume* volume = placed.first;
        // Masking with 31 keeps the shift below 32; layer 5 tests bit 5.
        if (!volume->profile || !(layerMask >> (volume->GetSceneObject()->Layer() & 31) & 1))
            continue;
        const float weight = volume->WeightAt(position);
        if (weight <= 0)
            continue;
        for (const std::unique_ptr<VolumeComponent>& component : volume->profile->Components()) {
            if (!component->active)
                continue;
            VolumeComponent& blended = stack.At(component->TypeIndex());
            // Set even when the component overrides no parameter.
            blended.active = true;
            blended.Override(*component, weight);
        }
    }
}

const std::vector<Volume*>& VolumeManager::Volumes() {
    return TheRegistry().enabled;
}

}  // namespace velk
