/*
 * Keeps one process-wide list of name and control pairs, in the order of registration, behind the
 * static functions of VornControls. Lookups scan it from the front, and registering, unregistering
 * or listing also sweeps out entries whose control is gone.
 */
#include "runtime/joystick/vorn_controls.h"

#include <algorithm>

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/joystick/vorn_markers.h"

namespace velk {
namespace {

std::vector<std::pair<std::string, Ref<Component>>>& Registry() {
    static Immortal<std::vector<std::pair<std::string, Ref<Component>>>> controls;
    return *controls;
}

void ForgetDestroyed() {
    std::erase_if(Registry(), [](const auto& entry) { return !entry.second; });
}

}  // namespace

VELK_REGISTER_TYPE(VornArea, "VornArea").Base<Component>();
VELK_REGISTER_TYPE(VornTouchPad, "VornTouchPad").Base<Component>();

void VornControls::Register(std::string name, const Ref<Component>& control) {
    ForgetDestroyed();
    // Both the name's former holder and the control's former entry go, so a name finds one control
    // and a control has one name.
    std::erase_if(Registry(), [&](const auto& entry) { return entry.first == name || entry.second == control; });
    Registry().emplace_back(std::move(name), control);
}

void VornControls::Unregister(const Ref<Component>& control) {
    std::erase_if(Registry(), [&](const auto& entry) { return entry.second == control || !entry.second; });
}

Ref<Component> VornControls::Find(std::string_view name) {
    const auto found =
        std::ranges::find(Registry(), name, [](const auto& entry) { return std::string_view(entry.first); });
    return found == Registry().end() ? Ref<Component>() : found->second;
}

std::vector<std::pair<std::string, Ref<Component>>> VornControls::All() {
    ForgetDestroyed();
    return Registry();
}

}  // namespace velk
