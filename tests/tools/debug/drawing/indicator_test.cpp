/*
 * Checks the timed debug indicators both as pixels and as data. The renderer keeps a list of live
 * indicators, each with a scene object and a line strip of its own, and ends them as frames pass.
 * Pixel tests draw a frame and count its red and green pixels, while the others read the strip's
 * points or the list directly. Drawing a frame also moves time on, so the number of frames taken
 * is part of what these tests check.
 */
#include <gmock/gmock.h>

#include "base/io/file.h"

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/line_strip_renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"
#include "tools/debug/drawing/indicator_render.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::SizeIs;

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1};

/// A camera that shows x and y from -0.25 to 0.25 on 32 pixels, so that a line of the indicators' width covers three
/// rows.
class Indicators : public PixelTest {
protected:
    // The members below are initialised before this body runs, so the camera already exists here.
    // Half the view height is 0.25, which makes a pixel 0.5 / 32 = 1/64 of a unit.
    Indicators() : PixelTest(32) {
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 0.25f;
        camera->background = Color::Black();
    }

    /// How many pixels of the frame are nearest to pure red and to pure green.
    std::pair<int, int> CountColors() {
        // Each call draws a new frame and so uses up some of the indicators' time. Both counts
        // come from one picture for that reason.
        const std::string sketch = Sketch(DrawFrame());
        return {static_cast<int>(std::ranges::count(sketch, 'r')), static_cast<int>(std::ranges::count(sketch, 'g'))};
    }

    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    Ref<IndicatorRender> render = IndicatorRender::Insctance();
};

TEST_F(Indicators, ALineIsSeenInItsColourForItsDurationAndUpToOneFrameMore) {
    const auto line = render->DrawLine({-0.2f, 0, 0}, {0.2f, 0, 0}, RED, 0.25f);
    EXPECT_EQ(line->Indicator()->Name(), "Indicator");
    EXPECT_EQ(line->LineStrip()->SharedMaterial()->GetShader()->Name(), "Unlit/Color");
    EXPECT_EQ(line->LineStrip()->SharedMaterial()->GetColor("_Color"), RED);

    const Bitmap first = DrawFrame();
    File::Replace(data.PathOf("indicator.png"), first.EncodePng());
    const std::string sketch = Sketch(first);
    // The line is 0.4 * 64, or about 26 pixels long, so 40 red ones take more than a single row.
    EXPECT_GE(std::ranges::count(sketch, 'r'), 40) << "a band across the view, at least a pixel high";
    // Red and background together must fill the whole picture, which rules out a line in a blended
    // or wrong colour.
    EXPECT_EQ(std::ranges::count(sketch, 'r') + std::ranges::count(sketch, '.'), 32 * 32) << sketch;

    // 0.25 s is eight frames of 1/32 s; one more passes its time, and the next ends it.
    for (int frame = 1; frame < 9; ++frame)
        EXPECT_GT(CountColors().first, 0) << frame;
    // This is the tenth frame since the line was made. It is gone from the picture, from the list
    // and from the scene alike.
    EXPECT_EQ(CountColors().first, 0);
    EXPECT_THAT(render->Renders(), IsEmpty());
    EXPECT_FALSE(line->Indicator()) << "its object is gone";
}

TEST_F(Indicators, ABoxAndACircleAreDrawnInTheirOwnColours) {
    const float r = 0.15f;
    // The side of 0.3 units is about 19 pixels, so the four sides pass 60 even at one pixel's
    // width. The orthographic camera looks along z, so the far face falls exactly on the near one.
    render->DrawBound(
        {Vector3{-r, -r, 0}, {r, -r, 0}, {r, r, 0}, {-r, r, 0}, {-r, -r, 1}, {r, -r, 1}, {r, r, 1}, {-r, r, 1}}, RED,
        10);
    render->DrawCircle({0, 0, 0}, 0.1f, GREEN, 10);
    const Bitmap frame = DrawFrame();
    File::Replace(data.PathOf("shapes.png"), frame.EncodePng());
    const std::string sketch = Sketch(frame);
    EXPECT_GT(std::ranges::count(sketch, 'r'), 60);
    // The circle lies flat, so the camera sees it edge on: a short green band.
    EXPECT_GT(std::ranges::count(sketch, 'g'), 0);
}

TEST_F(Indicators, EachKindPlacesItsPointsInItsOrder) {
    const auto line = render->DrawLine({1, 2, 3}, {4, 5, 6}, RED, 1);
    EXPECT_THAT(line->LineStrip()->Positions(), ElementsAre(Vector3{1, 2, 3}, Vector3{4, 5, 6}));

    const auto circle = render->DrawCircle({1, 2, 3}, 2, RED, 1);
    const std::vector<Vector3>& round = circle->LineStrip()->Positions();
    // 24 steps of 15 degrees need 25 points, because the first is repeated to close the circle.
    // Point 6 is at 6 * 15 = 90 degrees, which moves the radius of 2 from x to z: {1, 2, 3 + 2}.
    ASSERT_THAT(round, SizeIs(25));
    EXPECT_EQ(round.front(), (Vector3{3, 2, 3}));
    EXPECT_EQ(round.back(), round.front());
    EXPECT_NEAR(round[6].x, 1, 1e-6);  // 90 degrees
    EXPECT_NEAR(round[6].z, 5, 1e-6);
    for (const Vector3& point : round)
        EXPECT_EQ(point.y, 2);

    std::array<Vector3, 8> corners;
    // Each corner carries its own index as x, so the positions of the strip read directly as the
    // order in which corners are visited.
    for (int index = 0; index < 8; ++index)
        corners[static_cast<std::size_t>(index)] = {static_cast<float>(index), 0, 0};
    const auto box = render->DrawBound(corners, RED, 1);
    std::vector<float> visited;
    for (const Vector3& point : box->LineStrip()->Positions())
        visited.push_back(point.x);
    // One unbroken strip has to cover all twelve edges of the box, which cannot be done without
    // going over some twice. The 17 points give 16 segments: the twelve edges, three repeats (4-7,
    // 3-2 and 6-5) and one of no length at 3-3.
    EXPECT_THAT(visited, ElementsAre(0, 1, 2, 3, 0, 4, 5, 6, 7, 4, 7, 3, 3, 2, 6, 5, 1));
    EXPECT_THAT(log.errors, IsEmpty());
}

// A line wants two points, a circle a point and then a number, and a box eight points. The cases
// break the count, the kind or the order, one of them with eight values that are all numbers.
TEST_F(Indicators, DataOfTheWrongShapeGivesAnEmptyStripThatStillTimesOut) {
    const struct {
        ERenderType type;
        IndicatorData data;
    } cases[] = {
        {ERenderType::ELine, {Vector3{}}},
        {ERenderType::ELine, {Vector3{}, 1.0f}},
        {ERenderType::ELine, {Vector3{}, Vector3{}, Vector3{}}},
        {ERenderType::ECircle, {Vector3{}}},
        {ERenderType::ECircle, {1.0f, Vector3{}}},
        {ERenderType::ECircle, {Vector3{}, Vector3{}}},
        {ERenderType::EBound, {Vector3{}, Vector3{}}},
        {ERenderType::EBound, IndicatorData(8, 1.0f)},
        {ERenderType::EBound, {}},
    };
    for (const auto& c : cases) {
        const auto indicator = render->DrawIndicator(c.type, c.data, RED, 0);
        ASSERT_TRUE(indicator);
        EXPECT_EQ(indicator->LineStrip()->PositionCount(), 0);
    }
    // One error for each case, so none is accepted quietly and none is reported twice.
    EXPECT_THAT(log.errors, ElementsAreArray(std::vector<std::string>(std::size(cases), "data format error")));
    frames.StepFrames(2);
    EXPECT_THAT(render->Renders(), IsEmpty());
}

TEST_F(Indicators, AnUnknownTypeDrawsNothingAndLetsTheOthersExpire) {
    const auto before = render->DrawLine({}, {1, 0, 0}, RED, 0);
    // The values lie outside the known types. A refused request must leave no entry in the list,
    // or the indicators around it could not be ended properly.
    for (const int type : {-1, 3, 100})
        EXPECT_FALSE(render->DrawIndicator(ERenderType(type), {Vector3{}, Vector3{}}, RED, 0));
    const auto after = render->DrawLine({}, {1, 0, 0}, RED, 0);
    EXPECT_THAT(render->Renders(), ElementsAre(before, after));
    frames.Step();
    EXPECT_THAT(render->Renders(), SizeIs(2)) << "a duration of 0 lasts one frame";
    frames.Step();
    EXPECT_THAT(render->Renders(), IsEmpty());
}

// Both lines have 100 seconds to live, so running out of time cannot be what ends them.
TEST_F(Indicators, RemovedOrLeftBehindIndicatorsAreEnded) {
    const auto early = render->DrawLine({}, {1, 0, 0}, RED, 100);
    const auto late = render->DrawLine({}, {1, 0, 0}, RED, 100);
    render->RemoveRenderBase(early);
    frames.Step();
    EXPECT_FALSE(early->Indicator());
    EXPECT_THAT(render->Renders(), ElementsAre(late));

    // Destroying the renderer ends the live ones too, so no line outlives its time.
    DestroyNow(render->GetSceneObject());
    frames.Step();
    EXPECT_FALSE(late->Indicator());
    // The old reference still names the destroyed renderer, while asking again creates a fresh
    // one.
    EXPECT_NE(IndicatorRender::Insctance(), render) << "a new one is made when asked for";
}

// The single load destroys the line's object together with the old scene, but the renderer lives
// on with the line in its list. Five frames of 1/32 s pass the 0.1 s, so the renderer meets an
// entry whose object is already gone and must drop it without an error.
TEST_F(Indicators, TheRendererSurvivesSceneLoadsAndIndicatorsGoneWithTheirSceneAreForgotten) {
    const auto line = render->DrawLine({}, {1, 0, 0}, RED, 0.1f);
    Scene::Load("Next", {}, SceneLoadMode::Single);
    frames.StepFrames(5);
    EXPECT_TRUE(render);
    EXPECT_THAT(render->Renders(), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Indicators, ARendererLeftOutOfDrawingIsNotSeenThoughEnabled) {
    // Ten seconds keep the line alive throughout, so only the switch can account for its vanishing
    // and coming back.
    const auto line = render->DrawLine({-0.2f, 0, 0}, {0.2f, 0, 0}, GREEN, 10);
    EXPECT_GT(CountColors().second, 0);
    line->LineStrip()->forceRenderingOff = true;
    EXPECT_EQ(CountColors().second, 0);
    line->LineStrip()->forceRenderingOff = false;
    EXPECT_GT(CountColors().second, 0);
}

}  // namespace
}  // namespace velk::test
