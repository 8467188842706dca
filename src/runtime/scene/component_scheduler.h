#pragma once

#include <vector>

#include "runtime/scene/component.h"

namespace velk {

/// Keeps, for each per-frame callback, the running components that have it, in the order they were enabled.
/// Internal to the scene runtime.
class ComponentScheduler {
public:
    static void Add(Component& component);
    static void Remove(Component& component);

    /// Gives the newly enabled their `OnStart` and their places in the lists.
    static void Admit();
    static void Run(detail::FrameCallback callback);

private:
    /// Removal leaves a gap, so that a list may change while it is walked.
    struct List {
        std::vector<Component*> components;
        bool hasGaps = false;
    };

    static constexpr std::size_t NEWLY_ENABLED = detail::FRAME_CALLBACK_COUNT;

    static List& ListAt(std::size_t index);
    static void Append(std::size_t index, Component& component);
    static void CloseGaps(std::size_t index);

    template <void (Component::*CALLBACK)()>
    static void CallAll(const std::vector<Component*>& components);
};

}  // namespace velk
