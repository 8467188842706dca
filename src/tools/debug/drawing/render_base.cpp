/*
 * Builds the line strip behind a timed indicator and turns its raw data into points. Create sets
 * up the scene object, colour and material, then asks the derived class's Points for the vertices,
 * so lines, circles and boxes share one path. Positions checks the data of the line and the box,
 * while the circle checks its mixed data itself. DoUpdate adds up the time that TimeOut tests.
 */
#include "tools/debug/drawing/render_base.h"

#include <cmath>
#include <numbers>

#include "app/support/d.h"
#include "runtime/graphics/components/line_strip_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk {

void RenderBase::Create(IndicatorData data, Color color, float duration) {
    mIndicator = SceneObject::Create("Indicator");
    mLineRender = mIndicator->AddComponent<LineStripRenderer>();
    mLineRender->startColor = mLineRender->endColor = color;
    mLineRender->startWidth = mLineRender->endWidth = LINE_WIDTH;
    mMaterial = MakeRef<Material>(Shader::Find("Unlit/Color"));
    mMaterial->SetColor("_Color", color);
    mLineRender->SetMaterial(mMaterial);
    // Stored before Points is called below, because the overrides read mData.
    mData = std::move(data);
    mDuration = duration;

    if (const std::optional<std::vector<Vector3>> points = Points()) {
        mLineRender->SetPositions(*points);
    } else {
        D::error("data format error");
        mLineRender->SetPositionCount(0);
    }
}

void RenderBase::DoShow() {
    if (mIndicator)
        mIndicator->SetActive(true);
}

void RenderBase::DoHide() {
    if (mIndicator)
        mIndicator->SetActive(false);
}

void RenderBase::DoUpdate() {
    // TimeOut compares strictly, so with a duration of 1 an indicator whose frames add up to
    // exactly 1 is still live.
    mTimeCount += Time::DeltaTime();
}

void RenderBase::DoEnd() {
    // At once, so that an ended indicator is not in this frame's picture; the object goes with its scene, which may
    // have happened first.
    if (mIndicator)
        DestroyNow(mIndicator);
}

std::optional<std::vector<Vector3>> RenderBase::Positions(std::size_t count) const {
    if (mData.size() != count)
        return std::nullopt;
    std::vector<Vector3> positions;
    for (const auto& value : mData) {
        if (!std::holds_alternative<Vector3>(value))
            return std::nullopt;
        positions.push_back(std::get<Vector3>(value));
    }
    return positions;
}

std::optional<std::vector<Vector3>> CircleRender::Points() const {
    if (mData.size() != 2 || !std::holds_alternative<Vector3>(mData[0]) || !std::holds_alternative<float>(mData[1]))
        return std::nullopt;
    const Vector3 center = std::get<Vector3>(mData[0]);
    const float radius = std::get<float>(mData[1]);
    std::vector<Vector3> points;
    // Steps of 15 degrees give 25 points: index 6 is at 90 degrees, and index 24 is at 360, which
    // the remainder turns into 0.
    for (int index = 0; index < mVertexCount; ++index) {
        // A full turn is taken as no turn, so that the circle closes exactly.
        const double angle = (index * mAngleInterval % 360) * std::numbers::pi / 180;
        points.push_back(center + Vector3{static_cast<float>(std::cos(angle)) * radius, 0,
                                          static_cast<float>(std::sin(angle)) * radius});
    }
    return points;
}

std::optional<std::vector<Vector3>> BounderRender::Points() const {
    const std::optional<std::vector<Vector3>> corners = Positions(8);
    if (!corners)
        return std::nullopt;
    std::vector<Vector3> points;
    // One unbroken strip cannot draw a box without going back, so the 17 visits retrace the edges
    // 4-7, 2-3 and 5-6 and repeat corner 3 to cover all twelve edges.
    for (const int corner : ORDER)
        points.push_back((*corners)[static_cast<std::size_t>(corner)]);
    return points;
}

}  // namespace velk
