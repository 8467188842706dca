/*
 * Recolours a mesh's vertices by their place along one axis. ModifyMesh turns the segment numbers
 * into two limits around the centre; past them a vertex takes one pure tint, and between them a
 * mix.
 */
#include "ui/graphics/gradient_segment.h"

#include "base/reflection/describe.h"

namespace velk::ZoGUI {
namespace {

/// What the segments leave of the graphic's length.
constexpr float MARGIN = 5;

// Multiplies channel by channel, so the graphic's own shading survives: half-strength red under a
// tint of 200 gives about 100.
Color32 Tinted(Color32 color, Color32 tint) {
    const auto times = [](float share, float channel) { return Math::ToInt<std::uint8_t>(share * channel); };
    const auto [r, g, b, a] = color.ToColor();
    return {times(r, tint.r), times(g, tint.g), times(b, tint.b), times(a, tint.a)};
}

}  // namespace

VELK_REGISTER_ENUM(GradientSegment::GradientType, "ZoGUI.GradientSegment.GradientType",
                   {{"Top2Bottom", GradientSegment::GradientType::Top2Bottom},
                    {"Right2Left", GradientSegment::GradientType::Right2Left}});
VELK_REGISTER_TYPE(GradientSegment, "ZoGUI.GradientSegment")
    .Base<MeshEffect>()
    .Field("fromColor", &GradientSegment::fromColor)
    .Field("toColor", &GradientSegment::toColor)
    .Field("gradientType", &GradientSegment::gradientType)
    .Field("segmentCount", &GradientSegment::segmentCount)
    .Field("fromStartsegment", &GradientSegment::fromStartsegment)
    .Field("toEndsegment", &GradientSegment::toEndsegment);

void GradientSegment::ModifyMesh(MeshData& mesh) {
    if (!IsActiveAndEnabled())
        return;
    const int axis = gradientType == GradientType::Right2Left ? 0 : 1;
    if (!cahceRectTransform) {
        cahceRectTransform = GetUiRect();
        limitDistance = cahceRectTransform->GetRect().Size()[axis] - MARGIN;
    }
    if (segmentCount == 0)
        return;

    // Positions count from the centre. With 100 usable units, 4 segments and a blend from 2 to 3,
    // a segment is 25, toLimit -25, fromLimit 25 and blendLength 50, so a vertex at 0 gets a share
    // of 0.5.
    const float half = limitDistance / 2, segment = limitDistance / segmentCount;
    const float toLimit = segment * (segmentCount - toEndsegment) - half;
    const float fromLimit = half - segment * (fromStartsegment - 1);
    const float blendLength = segment * (std::abs(toEndsegment - fromStartsegment) + 1);

    for (Vertex& vertex : mesh.vertices) {
        const float at = vertex.position[axis];
        // A usable length of 0 makes blendLength 0, and the division must then be left out.
        const float blend = blendLength == 0 ? 0 : (at - toLimit) / blendLength;
        const float share = at < toLimit ? 0 : at > fromLimit ? 1 : blend;
        vertex.color = Color32::Lerp(Tinted(vertex.color, toColor), Tinted(vertex.color, fromColor), share);
    }
}

}  // namespace velk::ZoGUI
