#pragma once

#include "runtime/ui/graphics/graphic.h"

namespace velk::ZoGUI {

/// Tints a graphic with two colours that blend within a band of equal segments. The graphic's length is measured
/// once, when its mesh is first built.
class GradientSegment final : public MeshEffect {
public:
    enum class GradientType { Top2Bottom, Right2Left };

    void ModifyMesh(MeshData& mesh) override;

    Color32 fromColor{255, 255, 255, 255};
    Color32 toColor{0, 0, 0, 255};
    GradientType gradientType = GradientType::Top2Bottom;
    /// With 0 the graphic stays as it is.
    float segmentCount = 0;
    /// The first and the last segment of the blend, counted from 1 at the start side.
    float fromStartsegment = 1;
    float toEndsegment = 0;

private:
    Ref<UiRect> cahceRectTransform;
    float limitDistance = 0;
};

}  // namespace velk::ZoGUI
