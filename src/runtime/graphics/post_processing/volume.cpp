#include "runtime/graphics/post_processing/volume.h"

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

std::vector<Volume*>& EnabledVolumes() {
    static Immortal<std::vector<Volume*>> volumes;
    return *volumes;
}

/// By priority, keeping the enabled order among equals. Insertion sort: the list is short, nearly sorted and must
/// not allocate.
std::vector<Volume*>& ByPriority() {
    static Immortal<std::vector<Volume*>> sorted;
    sorted->assign(EnabledVolumes().begin(), EnabledVolumes().end());
    for (std::size_t index = 1; index < sorted->size(); ++index)
        for (std::size_t at = index; at > 0 && (*sorted)[at - 1]->priority > (*sorted)[at]->priority; --at)
            std::swap((*sorted)[at - 1], (*sorted)[at]);
    return *sorted;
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
    const Transform& transform = *GetTransform();
    const Vector3 local = transform.WorldToLocal().MultiplyPoint(point) - shape.center;
    Vector3 closest;
    if (shape.kind == VolumeShape::Kind::Sphere) {
        const float length = local.Magnitude();
        closest = length <= shape.size.x ? local : local * (shape.size.x / length);
    } else {
        const Vector3 half = shape.size / 2;
        closest = Vector3::Min(Vector3::Max(local, -half), half);
    }
    return Vector3::Distance(transform.TransformPoint(closest + shape.center), point);
}

float Volume::WeightAt(Vector3 point) const {
    const float distance = DistanceTo(point);
    const float reach = distance <= 0 ? 1 : blendDistance > 0 ? 1 - distance / blendDistance : 0;
    return Math::Clamp01(reach) * Math::Clamp01(weight);
}

void Volume::OnEnable() {
    EnabledVolumes().push_back(this);
}

void Volume::OnDisable() {
    std::erase(EnabledVolumes(), this);
}

void VolumeManager::Update(VolumeStack& stack, Vector3 position, std::uint32_t layerMask) {
    stack.Reset();
    for (const Volume* volume : ByPriority()) {
        if (!volume->profile || !(layerMask >> (volume->GetSceneObject()->Layer() & 31) & 1))
            continue;
        const float weight = volume->WeightAt(position);
        if (weight <= 0)
            continue;
        for (const std::unique_ptr<VolumeComponent>& component : volume->profile->Components()) {
            if (!component->active)
                continue;
            VolumeComponent& blended = stack.At(component->TypeIndex());
            blended.active = true;
            blended.Override(*component, weight);
        }
    }
}

const std::vector<Volume*>& VolumeManager::Volumes() {
    return EnabledVolumes();
}

}  // namespace velk
