#pragma once

#include <string_view>
#include <vector>

namespace velk {

/// One convex volume's outline: `pointCount` points of three numbers each, filled in from text.
class ConvexVolumesItem {
public:
    /// Two points or fewer are logged as "数据错误！"; the item is made all the same, but a negative count throws
    /// `ArgumentOutOfRangeException`.
    ConvexVolumesItem(int pointCount, int pointType);

    /// Three numbers separated by blanks become point `index`. Empty text does nothing; another number of values is
    /// logged as "AddPointData error" and changes nothing. Text that is no number throws `FormatException`, and an
    /// index without a point `IndexOutOfRangeException`, before anything is written.
    void AddPointData(std::string_view str, int index);

    int pointCount;
    int pointType;
    /// Three numbers a point.
    std::vector<float> pointArray;
};

}  // namespace velk
