#pragma once

#include <memory>
#include <vector>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"
#include "runtime/ui/events/event_data.h"

namespace velk {

class Canvas;
class Image;
class UiRect;
class EventSystem;

/// What the on-screen controls share: their rectangle and root canvas, where they are anchored, whether they show
/// and take touches, and the first UI element under a point. Main thread only.
class VornBase : public Component {
public:
    enum class RectAnchor {
        UserDefined = 0,
        BottomLeft = 1,
        BottomCenter = 2,
        BottonRight = 3,
        CenterLeft = 4,
        Center = 5,
        CenterRight = 6,
        TopLeft = 7,
        TopCenter = 8,
        TopRight = 9,
    };

    bool visible() const { return _visible; }
    /// A change shows or hides the control.
    void visible(bool value);
    bool activated() const { return _activated; }
    /// A change lets the control take touches or not.
    void activated(bool value);
    RectAnchor anchor() const { return _anchor; }
    void anchor(RectAnchor value);
    Vector2 anchorOffet() const { return _anchorOffet; }
    void anchorOffet(Vector2 value);
    /// The pointer id of the dragging finger; -1 while none drags.
    int TouchIndex() const { return isOnDrag ? touchIndex : -1; }

    /// Activates or deactivates the object to match `visible`, and lets touches through while not activated.
    virtual void SetVisible();
    virtual void SetActivated();
    /// Lets go of whatever finger holds the control.
    virtual void ForceResetJoyStick() {}
    /// Places the control at its anchor; a user-defined anchor leaves it where it is.
    void SetAnchorPosition();
    /// The object of the foremost UI element at the screen point; empty without an event system.
    Ref<SceneObject> GetFirstUIElement(Vector2 point);
    /// The touches on the screen now.
    static int GetTouchCount();

    Ref<UiRect> cachedRectTransform;
    Ref<Canvas> cachedRootCanvas;
    RectAnchor _anchor = RectAnchor::UserDefined;
    Vector2 _anchorOffet;
    bool _visible = true;
    bool _activated = true;
    int touchIndex = 0;
    bool enableKeySimulation = true;
    bool allowSimulationStandalone = false;
    bool useFixedUpdate = true;
    std::vector<RaycastResult> uiRaycastResultCache;
    /// The pointer at the point that `GetFirstUIElement` looks under.
    std::shared_ptr<PointerEventData> uiPointerEventData;
    Ref<EventSystem> uiEventSystem;
    bool isOnDrag = false;
    std::vector<Ref<Image>> cacheImges;
    Color hideColor{0, 0, 0, 0};
    Color showColor = Color::White();
    bool isInThumb = true;

protected:
    void OnCreate() override;
};

}  // namespace velk
