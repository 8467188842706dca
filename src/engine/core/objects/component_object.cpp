#include "engine/core/objects/component_object.h"

#include <algorithm>

#include "base/errors.h"

namespace velk::ZoEngine::Implement {

void ComponentObject::AddComponent(std::shared_ptr<ZoEBaseComponent> component) {
    Require(component, "The component").SetOwner(this);
    mListComponent.push_back(std::move(component));
}

void ComponentObject::DelComponent(const std::shared_ptr<ZoEBaseComponent>& component) {
    if (const auto found = std::ranges::find(mListComponent, component); found != mListComponent.end())
        mListComponent.erase(found);
}

void ComponentObject::OnDestroy() {
    const auto self = KeepAlive();
    CallAll(&ZoEBaseComponent::OnDestroy);
    ClearList();
}

void ComponentObject::CallAll(Operation operation) {
    const auto self = KeepAlive();
    for (std::size_t i = 0; i < mListComponent.size(); ++i) {
        const auto component = mListComponent[i];
        (*component.*operation)();
    }
}

void ComponentObject::Step(Operation operation) {
    const auto self = KeepAlive();
    for (std::size_t i = 0; i < mListComponent.size();) {
        const auto component = mListComponent[i];
        if (component->Enable())
            (*component.*operation)();
        // Its step may have moved it, or taken it off the list.
        if (component->LifeOver && std::ranges::count(mListComponent, component) > 0) {
            DelComponent(component);
            component->OnDestroy();
        } else {
            ++i;
        }
    }
}

}  // namespace velk::ZoEngine::Implement
