/*
 * Drives the start, fixed-update, update and late-update calls of components. Add parks a
 * component in a waiting list; each Run first calls Admit, which starts the waiting ones and moves
 * them into a list per callback, then closes the gaps in its own list and walks it. A component's
 * m_slots hold its index in each list, so Remove finds the entries without a search.
 */
#include "runtime/scene/component_scheduler.h"

#include <algorithm>

#include "base/immortal.h"
#include "runtime/system/log.h"

namespace velk {

ComponentScheduler::List& ComponentScheduler::ListAt(std::size_t index) {
    static Immortal<std::array<List, NEWLY_ENABLED + 1>> lists;
    return (*lists)[index];
}

void ComponentScheduler::Append(std::size_t index, Component& component) {
    auto& components = ListAt(index).components;
    component.m_slots[index] = static_cast<std::uint32_t>(components.size());
    components.push_back(&component);
}

void ComponentScheduler::Add(Component& component) {
    const detail::ComponentClass& type = *component.m_class;
    if ((type.hasStart && !component.m_started) || std::ranges::count(type.has, true) > 0)
        Append(NEWLY_ENABLED, component);
}

void ComponentScheduler::Remove(Component& component) {
    for (std::size_t index = 0; index <= NEWLY_ENABLED; ++index) {
        if (const auto slot = std::exchange(component.m_slots[index], Component::NO_SLOT); slot != Component::NO_SLOT) {
            ListAt(index).components[slot] = nullptr;
            ListAt(index).hasGaps = true;
        }
    }
}

// A component enabled during OnUpdate is admitted by the late-update Run: it gets OnStart and
// OnLateUpdate in that same frame, and its first OnUpdate in the next.
void ComponentScheduler::Admit() {
    auto& waiting = ListAt(NEWLY_ENABLED).components;
    // By index: OnStart may enable more components, or disable its own.
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        Component* component = waiting[i];
        if (component && !std::exchange(component->m_started, true))
            Log::Guard([component] { component->OnStart(); });
        // OnStart disabled the component, and Remove nulled this entry. If it was enabled again, a
        // later entry admits it.
        if (!waiting[i])
            continue;

        // The waiting list is cleared below, so a kept index would make a later Remove write to a
        // stale place.
        component->m_slots[NEWLY_ENABLED] = Component::NO_SLOT;
        for (std::size_t index = 0; index < detail::FRAME_CALLBACK_COUNT; ++index)
            if (component->m_class->has[index])
                Append(index, *component);
    }
    waiting.clear();
}

// [A, null, C] becomes [A, C] and C's slot goes from 2 to 1; with the old slot, Remove would miss
// C's entry.
void ComponentScheduler::CloseGaps(std::size_t index) {
    List& list = ListAt(index);
    if (!std::exchange(list.hasGaps, false))
        return;
    std::erase(list.components, nullptr);
    for (std::uint32_t slot = 0; slot < list.components.size(); ++slot)
        list.components[slot]->m_slots[index] = slot;
}

template <void (Component::*CALLBACK)()>
void ComponentScheduler::CallAll(const std::vector<Component*>& components) {
    // Only Admit appends, so the list does not move during the walk.
    for (Component* component : components)
        if (component)
            Log::Guard([component] { (component->*CALLBACK)(); });
}

void ComponentScheduler::Run(detail::FrameCallback callback) {
    Admit();
    CloseGaps(callback);
    const auto& components = ListAt(callback).components;
    if (callback == detail::FIXED_UPDATE)
        CallAll<&Component::OnFixedUpdate>(components);
    else if (callback == detail::UPDATE)
        CallAll<&Component::OnUpdate>(components);
    else
        CallAll<&Component::OnLateUpdate>(components);
}

}  // namespace velk
