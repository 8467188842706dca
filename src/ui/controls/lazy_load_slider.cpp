/*
 * Registers the slider and the scrollbar, each with its track class and LazyControl as bases.
 */
#include "ui/controls/lazy_load_slider.h"

#include "base/reflection/describe.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(LazyLoadSlider, "ZoGUI.LazyLoadSlider").Base<Slider>().Base<LazyControl>();
VELK_REGISTER_TYPE(LazyLoadScrollbar, "ZoGUI.LazyLoadScrollbar").Base<Scrollbar>().Base<LazyControl>();

}  // namespace velk::ZoGUI
