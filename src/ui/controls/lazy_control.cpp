/*
 * Takes a pooled sprite loader for a control that swaps sprites, and later returns it and clears
 * the control's sprites. Repeated calls do nothing, since the pointer tells whether a loader is
 * held.
 */
#include "ui/controls/lazy_control.h"

#include "base/reflection/describe.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(LazyControl, "ZoGUI.LazyControl").Field("spriteStateName", &LazyControl::spriteStateName);

void LazyControl::TakeSpriteState() {
    if (loadSpriteState || m_control.transition != Selectable::Transition::SpriteSwap)
        return;
    loadSpriteState = ReferencePool::Acquire<LazyLoadSpriteState>();
    loadSpriteState->Init(spriteStateName, {this, &LazyControl::loadCallback});
}

void LazyControl::GiveBackSpriteState() {
    if (!loadSpriteState)
        return;
    std::exchange(loadSpriteState, nullptr)->Release();
    m_control.SetSpriteState({});
}

}  // namespace velk::ZoGUI
