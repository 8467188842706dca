/*
 * Checks the debug drawing helpers through what they leave behind: parsed points, logged errors,
 * collected gizmo lines and a frame count. Drawing is observed by collecting the lines and
 * comparing their ends and colours, without rendering a picture. Several helpers keep static state
 * that outlives the scene object, so a test that changes such a switch has to put it back.
 */
#include <gmock/gmock.h>

#include "base/errors.h"
#include "runtime/graphics/gizmos.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"
#include "tools/debug/drawing/a_star_helper.h"
#include "tools/debug/drawing/convex_volumes_draw.h"
#include "tools/debug/drawing/debug_screen.h"
#include "tools/debug/preview/player_preview.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class EditorView : public RuntimeTest {};

// Three points take nine floats, and point n starts at 3 * n, so index 2 fills places 6 to 8. An
// empty text is passed over in silence, whereas a blank one or a wrong count of numbers is logged.
// Either way the point keeps its zeros.
TEST_F(EditorView, PointTextNeedsExactlyThreeNumbersAndAPointThatExists) {
    ConvexVolumesItem item(3, 1);
    ASSERT_THAT(item.pointArray, SizeIs(9));
    item.AddPointData("1 2 3", 0);
    item.AddPointData("  4   5 6 ", 2);
    item.AddPointData("", 1);
    for (const char* wrong : {"1 2", "1 2 3 4", " "})
        item.AddPointData(wrong, 1);
    EXPECT_THAT(log.errors, ElementsAre("AddPointData error", "AddPointData error", "AddPointData error"));
    EXPECT_THAT(item.pointArray, ElementsAre(1, 2, 3, 0, 0, 0, 4, 5, 6));

    // The last index guards the multiplication: 3 * 2^30 does not fit in a 32-bit int, so the
    // range check must not rely on the product.
    for (const int index : {-1, 3, 1 << 30})
        EXPECT_THROW(item.AddPointData("7 8 9", index), IndexOutOfRangeException) << index;
    // The 7 is valid and comes first, so the text has to be parsed completely before anything is
    // stored.
    EXPECT_THROW(item.AddPointData("7 x 9", 1), FormatException);
    EXPECT_THAT(item.pointArray, ElementsAre(1, 2, 3, 0, 0, 0, 4, 5, 6)) << "nothing written by a refused text";
}

// The report comes before the array is made, which is why the refused count of -1 adds a third
// error to those of 2 and 0. Counts of 2 and 0 still give a usable item of the matching size.
TEST_F(EditorView, AVolumeOfTwoPointsOrFewerIsReportedAndANegativeCountRefused) {
    for (const int count : {2, 0}) {
        const ConvexVolumesItem item(count, 0);
        EXPECT_THAT(item.pointArray, SizeIs(static_cast<std::size_t>(count) * 3));
    }
    EXPECT_THROW(ConvexVolumesItem(-1, 0), ArgumentOutOfRangeException);
    EXPECT_THAT(log.errors, ElementsAre("数据错误！", "数据错误！", "数据错误！"));

    ConvexVolumesItem empty(0, 0);
    EXPECT_THROW(empty.AddPointData("1 2 3", 0), IndexOutOfRangeException);
}

// Each point is drawn with its numbers in reverse order, so "1 2 3" appears at {3, 2, 1}. An edge
// is followed directly by its copy with 3 added to y, and the last edge leads back to the first
// point.
TEST_F(EditorView, VolumesAreClosedOutlinesWithTheirNumbersReversedAndACopyThreeUnitsUp) {
    auto item = std::make_shared<ConvexVolumesItem>(3, 0);
    item->AddPointData("1 2 3", 0);
    item->AddPointData("1 0 0", 1);
    item->AddPointData("0 0 1", 2);
    ConvexVolumesDraw::ConvexVolumesItemList.push_back(item);
    SceneObject::Create("Volumes")->AddComponent<ConvexVolumesDraw>();

    const std::vector<Gizmos::Line> lines = Gizmos::Collect();
    const Color white = Color::White();
    EXPECT_THAT(lines,
                ElementsAre(Gizmos::Line{{3, 2, 1}, {0, 0, 1}, white}, Gizmos::Line{{3, 5, 1}, {0, 3, 1}, white},
                            Gizmos::Line{{0, 0, 1}, {1, 0, 0}, white}, Gizmos::Line{{0, 3, 1}, {1, 3, 0}, white},
                            Gizmos::Line{{1, 0, 0}, {3, 2, 1}, white}, Gizmos::Line{{1, 3, 0}, {3, 5, 1}, white}));
    ConvexVolumesDraw::UnLoadRes();
    EXPECT_FALSE(ConvexVolumesDraw::isLoad);
}

TEST_F(EditorView, TheAreaSquareIsCentredOnTheObjectOrHasItAtACorner) {
    const Ref<AStarHelper> helper = SceneObject::Create("Area")->AddComponent<AStarHelper>();
    helper->GetTransform()->SetPosition({10, 1, 20});
    helper->SetLength(4);
    // Four lines of a closed outline start at its four corners, so the starting points alone give
    // the square in drawing order.
    const auto corners = [](const std::vector<Gizmos::Line>& lines) {
        std::vector<Vector3> points;
        for (const Gizmos::Line& line : lines) {
            EXPECT_EQ(line.color, (Color{1, 0, 1, 1}));
            points.push_back(line.from);
        }
        return points;
    };
    // Without centring, the object at x 10, z 20 is the last corner: the square of side 4 extends
    // to x 14 and back to z 16. Centred, it reaches 2 to each side.
    EXPECT_THAT(corners(Gizmos::Collect()),
                ElementsAre(Vector3{10, 1, 16}, Vector3{14, 1, 16}, Vector3{14, 1, 20}, Vector3{10, 1, 20}));
    helper->SetCenter(true);
    EXPECT_THAT(corners(Gizmos::Collect()),
                ElementsAre(Vector3{8, 1, 18}, Vector3{12, 1, 18}, Vector3{12, 1, 22}, Vector3{8, 1, 22}));
    AStarHelper::show = false;
    EXPECT_THAT(Gizmos::Collect(), IsEmpty());
    // The switch is static and would hide the squares of later tests. It must also be on here, so
    // that disabling the component is the only reason for the empty result.
    AStarHelper::show = true;
    helper->SetEnabled(false);
    EXPECT_THAT(Gizmos::Collect(), IsEmpty());
    EXPECT_THAT(Gizmos::Collect(), IsEmpty()) << "and outside a collection nothing is kept";
}

TEST_F(EditorView, TheFrameCounterReportsNothingUntilAFullSecondHasPassed) {
    SceneObject::Create("Counter")->AddComponent<DebugScreen>();
    // Frames take 1/32 s, and the first one adds no time, so 32 frames make 31/32 s. The next
    // completes the second with 33 frames counted. After that, 16 frames and one of 0.5 s make
    // another second with 17.
    frames.StepFrames(32);
    EXPECT_EQ(DebugScreen::mLastFps, 0) << "the first frame only starts the clock";
    frames.Step();
    EXPECT_EQ(DebugScreen::mLastFps, 33);
    frames.StepFrames(16);
    frames.Step(0.5);
    EXPECT_EQ(DebugScreen::mLastFps, 17);
}

// The body is a child of the copied object, so the reference in the copy must lead to the copied
// child and not back to the original's.
TEST_F(EditorView, PreviewDataIsCopiedWithItsObject) {
    const Ref<SceneObject> source = SceneObject::Create("Preview");
    const Ref<PlayerPreview> preview = source->AddComponent<PlayerPreview>();
    EXPECT_EQ(preview->WeaponState, ZoEngine::EWeaponBindState::HAND);
    preview->WeaponState = ZoEngine::EWeaponBindState::BACK;
    preview->BodyAsset = SceneObject::Create("Body", source->GetTransform());
    const Ref<PlayerPreview> copy = Instantiate(source)->GetComponent<PlayerPreview>();
    EXPECT_EQ(copy->WeaponState, ZoEngine::EWeaponBindState::BACK);
    EXPECT_EQ(copy->BodyAsset->GetTransform()->Parent(), copy->GetTransform());
}

}  // namespace
}  // namespace velk::test
