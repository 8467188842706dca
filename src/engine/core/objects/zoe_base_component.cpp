/*
 * Ties a part to its holder through a weak pointer to the holder's m_self, which expires with the
 * holder, and tracks the enabled flag.
 */
#include "engine/core/objects/zoe_base_component.h"

#include <utility>

#include "engine/core/objects/component_object.h"

namespace velk::ZoEngine::Implement {

ComponentObject* ZoEBaseComponent::Owner() const {
    const auto owner = m_owner.lock();
    return owner ? *owner : nullptr;
}

void ZoEBaseComponent::SetOwner(const ComponentObject* owner) {
    m_owner = owner ? owner->m_self : nullptr;
}

void ZoEBaseComponent::SetEnable(bool enable) {
    // Stored before the callbacks, so they already see the new value.
    if (std::exchange(mEnable, enable) == enable)
        return;
    if (enable)
        OnEnabled();
    else
        OnDisabled();
}

}  // namespace velk::ZoEngine::Implement
