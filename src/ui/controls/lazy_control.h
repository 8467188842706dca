#pragma once

#include "ui/controls/lazy_load_sprite_state.h"

namespace velk::ZoGUI {

/// What all the lazily loaded controls share: when their transition swaps sprites, those are loaded by name.
class LazyControl {
public:
    LazyControl(const LazyControl&) = delete;
    LazyControl& operator=(const LazyControl&) = delete;

    void loadCallback(const SpriteState& state) { m_control.SetSpriteState(state); }

    SpriteNameState spriteStateName;

protected:
    explicit LazyControl(Selectable& control) : m_control(control) {}

    void TakeSpriteState();
    void GiveBackSpriteState();

    Selectable& m_control;

private:
    /// The pool's; every control that takes it is later disabled and destroyed, which gives it back.
    LazyLoadSpriteState* loadSpriteState = nullptr;
};

}  // namespace velk::ZoGUI
