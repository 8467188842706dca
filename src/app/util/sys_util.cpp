#include "app/util/sys_util.h"

#include "app/util/math_util.h"
#include "runtime/graphics/debug_lines.h"

namespace velk::Utils {

void SysUtil::DrawDebugBounds(const Bounds& bound, const Matrix4& mtx, Color col) {
    if (!isDebug)
        return;
    // A corner's number has one bit for each axis, and an edge joins two corners that differ in one bit.
    const auto corner = [&](int bits) {
        const Vector3 side(bits & 1 ? 1 : -1, bits & 2 ? 1 : -1, bits & 4 ? 1 : -1);
        return mtx.MultiplyPoint(bound.center + Vector3::Scale(bound.extents, side));
    };
    for (int bits = 0; bits < 8; ++bits)
        for (const int axis : {1, 2, 4})
            if (!(bits & axis))
                DebugLines::Draw(corner(bits), corner(bits | axis), col);
}

void SysUtil::DrawDebugDimension(Vector3 dim, int origin, Vector3 pos, Color col) {
    DrawDebugBounds(MathUtil::DimensionToBound(dim, origin), Matrix4::TRS(pos, {}, Vector3::One()), col);
}

}  // namespace velk::Utils
