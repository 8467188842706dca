#include "ui/root/empty_graphic.h"

#include "base/reflection/describe.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(EmptyGraphic, "ZoGUI.EmptyGraphic").Base<Graphic>();

}  // namespace velk::ZoGUI
