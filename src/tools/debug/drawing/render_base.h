#pragma once

#include <variant>
#include <vector>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {

class LineStripRenderer;
class Material;
class SceneObject;

enum class ERenderType { EBound = 0, ECircle = 1, ELine = 2 };

/// What an indicator is drawn from: positions, or a position and a number, as each kind asks.
using IndicatorData = std::vector<std::variant<Vector3, float>>;

/// A timed indicator: a line strip on a scene object of its own, named "Indicator", in one colour with a material
/// of its own. Made by `IndicatorFactory`; the indicator renderer counts its time and ends it. Data of the wrong
/// shape is logged as "data format error" and leaves the strip without points. Main thread only.
class RenderBase {
public:
    static constexpr float LINE_WIDTH = 0.05f;

    virtual ~RenderBase() = default;

    /// Makes the object and its strip, then lets the kind place the points.
    void Create(IndicatorData data, Color color, float duration);

    bool TimeOut() const { return mTimeCount > mDuration; }
    const Ref<SceneObject>& Indicator() const { return mIndicator; }
    void InitDuration(float duration) { mDuration = duration; }
    virtual void DoStart() {}
    void DoShow();
    void DoHide();
    /// Counts the frame's time as shown.
    void DoUpdate();
    /// Destroys the object at once.
    void DoEnd();

    const Ref<LineStripRenderer>& LineStrip() const { return mLineRender; }
    const IndicatorData& Data() const { return mData; }

protected:
    /// The points for `mData`, or none when it has the wrong shape.
    virtual std::optional<std::vector<Vector3>> Points() const = 0;
    /// The positions of `mData` when it holds exactly `count` of them and nothing else.
    std::optional<std::vector<Vector3>> Positions(std::size_t count) const;

    Ref<SceneObject> mIndicator;
    Ref<LineStripRenderer> mLineRender;
    Ref<Material> mMaterial;
    int mVertexCount = 0;
    IndicatorData mData;
    float mTimeCount = 0;
    float mDuration = 0;
};

/// A line between two positions.
class LineRender final : public RenderBase {
public:
    static constexpr int VERTEX_COUNT = 2;

    LineRender() { mVertexCount = VERTEX_COUNT; }

private:
    std::optional<std::vector<Vector3>> Points() const override { return Positions(VERTEX_COUNT); }
};

/// A flat circle in the horizontal plane, from a centre and a radius; its last point is its first.
class CircleRender final : public RenderBase {
public:
    static constexpr int mAngleInterval = 15;

    CircleRender() { mVertexCount = 360 / mAngleInterval + 1; }

private:
    std::optional<std::vector<Vector3>> Points() const override;
};

/// The edges of a box from its eight corners, c0 to c3 one face and c4 to c7 the other.
class BounderRender final : public RenderBase {
public:
    /// The corners in the order they are visited.
    static constexpr int ORDER[] = {0, 1, 2, 3, 0, 4, 5, 6, 7, 4, 7, 3, 3, 2, 6, 5, 1};

    BounderRender() { mVertexCount = static_cast<int>(std::size(ORDER)); }

private:
    std::optional<std::vector<Vector3>> Points() const override;
};

}  // namespace velk
