#include "base/math/vector.h"

#include "base/text/format.h"

namespace velk {

std::string Vector2::ToString() const {
    return Format("({0:F}, {1:F})", x, y);
}

std::string Vector3::ToString() const {
    return Format("({0:F}, {1:F}, {2:F})", x, y, z);
}

std::string Vector4::ToString() const {
    return Format("({0:F}, {1:F}, {2:F}, {3:F})", x, y, z, w);
}

std::string Vector2Int::ToString() const {
    return Format("({0}, {1})", x, y);
}

std::string Vector3Int::ToString() const {
    return Format("({0}, {1}, {2})", x, y, z);
}

}  // namespace velk
