/*
 * Finds, appends and erases a profile's components by type index with a linear scan; `Insert` does
 * not look for duplicates, so it relies on `Add` having searched first.
 */
#include "runtime/graphics/post_processing/volume_profile.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(VolumeProfile, "VolumeProfile").Base<Asset>();

VolumeComponent* VolumeProfile::Find(int typeIndex) const {
    const auto found = std::ranges::find(m_components, typeIndex, &VolumeComponent::TypeIndex);
    return found == m_components.end() ? nullptr : found->get();
}

VolumeComponent& VolumeProfile::Insert(std::unique_ptr<VolumeComponent> component) {
    // The reference stays good when the vector grows, since only the owning pointers move.
    return *m_components.emplace_back(std::move(component));
}

void VolumeProfile::Erase(int typeIndex) {
    std::erase_if(m_components, [&](const auto& component) { return component->TypeIndex() == typeIndex; });
}

}  // namespace velk
