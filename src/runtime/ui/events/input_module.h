#pragma once

#include <map>

#include "runtime/ui/events/event_system.h"

namespace velk {

/// Turns touches, or the mouse while there are none, and then the keys into UI events.
///
/// A press goes to the first handler up the hierarchy. A drag begins past the threshold; when it is another object's,
/// the pressed one gets its pointer-up then, and no click. A release sends pointer-up, then click or drop, then
/// end-drag.
class InputModule : public Component {
public:
    /// Called by the event system once a frame.
    virtual void Process();
    /// One line for each pointer.
    virtual std::string ToString() const;

    /// Forgets the pointers. At the start of the next frame they are let go over nothing: whoever was pressed, dragged
    /// or hovered over hears of it, and nothing is clicked.
    void CancelPointers();

    void OnDisable() override { CancelPointers(); }

protected:
    virtual std::shared_ptr<PointerEventData> CreatePointerData() { return std::make_shared<PointerEventData>(); }
    /// These two see a pointer once it is up to date, before its events are sent.
    virtual void OnTouchUpdated(PointerEventData& /*data*/, int /*touchIndex*/, bool /*pressed*/) {}
    virtual void OnMouseUpdated(PointerEventData& /*leftButton*/, bool /*anyPressed*/) {}

private:
    /// Also tells whether it is new.
    std::pair<std::shared_ptr<PointerEventData>, bool> MovePointer(int id, Vector2 position);
    void ProcessTouch(const Touch& touch, int index);
    void ProcessMouse();

    std::map<int, std::shared_ptr<PointerEventData>> m_pointers;
};

}  // namespace velk
