#pragma once

#include "runtime/ui/events/handlers.h"

namespace velk {

/// Finds what is under a pointer and keeps the selection. Once a frame it runs the `InputModule` beside it.
class EventSystem final : public Component {
public:
    /// The first of the enabled ones, which is the only one that works; empty when there is none.
    static Ref<EventSystem> Current();
    /// Every graphic at the point, the foremost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    const Ref<SceneObject>& Selected() const { return m_selected; }
    /// Ignored while a change of the selection is being announced.
    void SetSelected(const Ref<SceneObject>& object);

    /// In pixels.
    int dragThreshold = 10;
    bool sendNavigationEvents = true;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<SceneObject> m_selected;
    bool m_announcing = false;
};

}  // namespace velk
