#pragma once

#include "base/math/crossing.h"
#include "engine/core/util/math_util.h"

namespace velk::Utils {

/// The game's helpers for boxes, rays and segments. They are the engine layer's where the two agree; the rest differ
/// in their tolerances or in the order of their arguments.
class MathUtil : ZoEngine::Implement::MathUtil {
    using Engine = ZoEngine::Implement::MathUtil;

public:
    static constexpr float FloatEpsilon = 1e-4f;
    using Engine::MASK_PIXEL_ARR_LEN_DEFAULT;

    using Engine::BoundContainsPoint;
    using Engine::BoundIntersect;
    using Engine::DimensionToBound;
    using Engine::HexChar2Int;
    using Engine::InverseTransformBounds;
    using Engine::TransformBounds;

    static bool FloatEqual(float f0, float f1) { return Math::Approximately(f0, f1); }

    static bool RaycastBound(const Ray& ray, const Bounds& bound) { return Engine::RaycastBound(bound, ray); }
    static bool RaycastBound(const Ray& ray, const Bounds& bound, float& distance) {
        return Engine::RaycastBound(bound, ray, distance);
    }
    /// Whether `bound1` lies in `bound0`.
    static bool BoundContainsBound(const Bounds& bound0, const Bounds& bound1) {
        return Bound0ContainsBound1(bound0, bound1);
    }
    /// Whether it is flat on any axis.
    static bool IsBoundsInvalide(const Bounds& bd);

    /// Of the segments p0-p1 and q0-q1, their ends included. Here and below, the point is zero after a miss.
    static bool CrossPoint(Vector2 p0, Vector2 p1, Vector2 q0, Vector2 q1, Vector2& c);
    /// Where the segment first crosses the outline with those corners.
    static bool GetNearestCrossPoint(Vector2 p0, Vector2 p1, Vector2 r0, Vector2 r1, Vector2 r2, Vector2 r3,
                                     Vector2& pos) {
        return NearestCrossing(p0, p1, {r0, r1, r2, r3}, &CrossPoint, pos);
    }
    static bool GetNearestCrossPoint(Vector2 src, Vector2 dst, Vector2 min, Vector2 max, Vector2& cross) {
        return NearestCrossing(src, dst, min, max, &CrossPoint, cross);
    }

    /// Where a screen point lies against a rectangle whose y runs down from the screen's top. The row and the column
    /// that hold a 1 are 0 before the rectangle, 1 within and 2 beyond; the entry (3, 3) is the distance from it.
    static Matrix4 GetPointRelativeRectMatrix(Vector2 pointInScreenSpace, Rect rectInGuiSpace);

    /// Paints a pie: `colMask` clockwise from straight up through `angle` degrees. Nothing without a texture.
    static void CalMaskTex(const Ref<Texture2D>& tex, Color colMask, Color colNoMask, float angle) {
        if (tex)
            Engine::CalMaskTex(tex, colMask, colNoMask, angle);
    }
};

}  // namespace velk::Utils
