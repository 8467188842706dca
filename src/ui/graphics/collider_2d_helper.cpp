/*
 * Sorts contacts by trigger or collision and then by phase, and calls the one slot that fits.
 * Triggers hand over the other collider, collisions the whole contact.
 */
#include "ui/graphics/collider_2d_helper.h"

#include "base/reflection/describe.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(Collider2DHelper, "ZoGUI.Collider2DHelper").Base<Component>();

void Collider2DHelper::OnContact(const Contact2D& contact) {
    const auto raise = [phase = contact.phase](const auto& enter, const auto& stay, const auto& exit,
                                               const auto& argument) {
        // Any phase but Enter and Stay counts as an exit; an empty slot is skipped.
        if (const auto& slot = phase == Contact2D::Phase::Enter ? enter : phase == Contact2D::Phase::Stay ? stay : exit)
            slot(argument);
    };
    if (contact.isTrigger)
        raise(onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D, contact.other);
    else
        raise(onCollisionEnter2D, onCollisionStay2D, onCollisionExit2D, contact);
}

}  // namespace velk::ZoGUI
