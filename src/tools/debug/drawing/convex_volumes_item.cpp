/*
 * Sizes a volume's point array once at construction and fills it point by point from text.
 */
#include "tools/debug/drawing/convex_volumes_item.h"

#include <array>

#include "app/support/d.h"
#include "base/errors.h"
#include "base/text/parse.h"
#include "base/text/strings.h"

namespace velk {

ConvexVolumesItem::ConvexVolumesItem(int pointCount, int pointType) : pointCount(pointCount), pointType(pointType) {
    if (pointCount <= 2)
        D::error("数据错误！");
    // Must come before the resize, where the cast would turn a negative count into a huge size.
    if (pointCount < 0)
        throw ArgumentOutOfRangeException("A convex volume can't have a negative number of points.", "pointCount");
    pointArray.resize(static_cast<std::size_t>(pointCount) * 3);
}

void ConvexVolumesItem::AddPointData(std::string_view str, int index) {
    if (str.empty())
        return;
    const std::vector<std::string> parts = Split(str, " ", EmptyPieces::Drop);
    if (parts.size() != 3) {
        D::error("AddPointData error");
        return;
    }
    // Parsed into a local array first, so a bad third number can't leave a point half written.
    std::array<float, 3> values{};
    for (std::size_t part = 0; part < values.size(); ++part)
        values[part] = Parse<float>(parts[part]);
    if (index < 0 || index >= pointCount)
        ThrowIndexOutOfRange(index, static_cast<std::size_t>(pointCount));
    // Point 2 takes the numbers at 6, 7 and 8.
    std::ranges::copy(values, pointArray.begin() + static_cast<std::ptrdiff_t>(index) * 3);
}

}  // namespace velk
