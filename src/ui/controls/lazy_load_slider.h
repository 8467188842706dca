#pragma once

#include "runtime/ui/controls/slider.h"
#include "ui/controls/lazy_control.h"

namespace velk::ZoGUI {

/// Unlike the other controls, these keep their sprites from their start until they are destroyed.
template <class Track>
class LazyTrack : public Track, public LazyControl {
public:
    LazyTrack() : LazyControl(static_cast<Selectable&>(*this)) {}

    void OnStart() override { TakeSpriteState(); }
    void OnDestroy() override { GiveBackSpriteState(); }
};

class LazyLoadSlider : public LazyTrack<Slider> {};
class LazyLoadScrollbar : public LazyTrack<Scrollbar> {};

}  // namespace velk::ZoGUI
