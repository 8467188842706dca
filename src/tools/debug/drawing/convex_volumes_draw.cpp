/*
 * Draws each listed volume as two closed outlines, one above the other, straight from the stored
 * numbers.
 */
#include "tools/debug/drawing/convex_volumes_draw.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {
namespace {

Vector3 PointOf(const ConvexVolumesItem& item, std::size_t point) {
    const float* numbers = item.pointArray.data() + point * 3;
    return {numbers[2], numbers[1], numbers[0]};
}

}  // namespace

VELK_REGISTER_TYPE(ConvexVolumesDraw, "ConvexVolumesDraw").Base<Component>();

void ConvexVolumesDraw::Draw() {
    const Vector3 raise{0, RAISE, 0};
    for (const std::shared_ptr<ConvexVolumesItem>& item : ConvexVolumesItemList) {
        // Counted from the numbers held, not from `pointCount`; an empty array draws nothing, so
        // the remainder below never divides by 0.
        const std::size_t count = item->pointArray.size() / 3;
        for (std::size_t point = 0; point < count; ++point) {
            const Vector3 from = PointOf(*item, point);
            // After the last point comes point 0, which closes the outline.
            const Vector3 to = PointOf(*item, (point + 1) % count);
            Gizmos::DrawLine(from, to);
            Gizmos::DrawLine(from + raise, to + raise);
        }
    }
}

}  // namespace velk
