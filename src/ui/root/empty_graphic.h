#pragma once

#include "runtime/ui/graphics/graphic.h"

namespace velk::ZoGUI {

/// Draws nothing, but pointers still hit it.
class EmptyGraphic final : public Graphic {
private:
    void BuildMesh(MeshData&) override {}
};

}  // namespace velk::ZoGUI
