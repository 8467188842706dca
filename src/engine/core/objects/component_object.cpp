#include "engine/core/objects/component_object.h"

#include <algorithm>
#include <iterator>

#include "base/errors.h"

namespace velk::ZoEngine::Implement {
namespace {

/// What a pass took off its holder's list. Moved out first: a part's destructor may change the holder. The emptied
/// list goes back for its room, so that a pass that takes parts off allocates nothing once warm.
[[gnu::noinline]] void ReleaseRemoved(std::vector<std::shared_ptr<ZoEBaseComponent>>& removedInPass) {
    auto removed = std::exchange(removedInPass, {});
    removed.clear();
    if (removedInPass.empty())
        removedInPass.swap(removed);
}

}  // namespace

void ComponentObject::AddComponent(std::shared_ptr<ZoEBaseComponent> component) {
    Require(component, "The component").SetOwner(this);
    mListComponent.push_back(std::move(component));
}

void ComponentObject::DelComponent(const std::shared_ptr<ZoEBaseComponent>& component) {
    DelComponent(component.get());
}

void ComponentObject::DelComponent(const ZoEBaseComponent* component) {
    const auto found = std::ranges::find_if(mListComponent, [&](const auto& held) { return held.get() == component; });
    if (found == mListComponent.end())
        return;
    if (m_passDepth > 0)
        m_removedInPass.push_back(std::move(*found));
    mListComponent.erase(found);
}

void ComponentObject::ClearList() {
    if (m_passDepth > 0)
        std::ranges::move(mListComponent, std::back_inserter(m_removedInPass));
    mListComponent.clear();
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

template <ComponentObject::Operation operation>
void ComponentObject::Step() {
    const auto self = KeepAliveForStep();
    // What a step takes off the list is kept until the pass ends, so the parts need no reference each.
    struct Pass {
        ComponentObject& holder;
        explicit Pass(ComponentObject& object) : holder(object) { ++holder.m_passDepth; }
        ~Pass() {
            if (--holder.m_passDepth == 0 && !holder.m_removedInPass.empty())
                ReleaseRemoved(holder.m_removedInPass);
        }
    } pass(*this);
    for (std::size_t i = 0; i < mListComponent.size();) {
        ZoEBaseComponent* const component = mListComponent[i].get();
        if (component->Enable())
            (component->*operation)();
        // Its step may have moved it, or taken it off the list.
        if (component->LifeOver &&
            std::ranges::any_of(mListComponent, [&](const auto& held) { return held.get() == component; })) {
            DelComponent(component);
            component->OnDestroy();
        } else {
            ++i;
        }
    }
}

template void ComponentObject::Step<&ZoEBaseComponent::Update>();
template void ComponentObject::Step<&ZoEBaseComponent::FixedUpdate>();

}  // namespace velk::ZoEngine::Implement
