#pragma once

#include "runtime/ui/events/input_module.h"

namespace velk {

/// A pointer that knows its place among the frame's touches. Both numbers stay 0 for the mouse.
struct PointerEventDataEx final : PointerEventData {
    int touchCount = 0;
    int touchIndex = 0;
};

/// The toolkit's input module: the standard one, which also numbers the touches and remembers the latest press.
class StandaloneInputModuleEx final : public InputModule {
public:
    const RaycastResult& LatestPressResult() const { return m_LatestPressResult; }
    /// Does nothing for the same object at the same depth.
    void SetLatestPressResult(RaycastResult result);
    /// What was under the mouse at its last update.
    const Ref<SceneObject>& GetCurrentFocusedGameObject() const { return m_CurFocusedGameObject; }
    /// True everywhere but on a phone.
    bool ShouldIgnoreEventsOnNoFocus() const;

    void Process() override;
    std::string ToString() const override;

    Action<const RaycastResult&> OnLatestPressChange;

private:
    std::shared_ptr<PointerEventData> CreatePointerData() override;
    void OnTouchUpdated(PointerEventData& data, int touchIndex, bool pressed) override;
    void OnMouseUpdated(PointerEventData& leftButton, bool anyPressed) override;

    Ref<SceneObject> m_CurFocusedGameObject;
    RaycastResult m_LatestPressResult;
};

}  // namespace velk
