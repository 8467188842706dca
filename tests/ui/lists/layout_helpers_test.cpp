/*
 * Places rectangles under different layout helpers and compares the positions, sizes and scales
 * that result. The canvas, the scroll view and the frame stepping come from `ListTest`. Most
 * helpers act during a frame, so each test changes something, steps, and only then measures.
 */
#include "runtime/graphics/components/camera.h"
#include "runtime/system/screen.h"
#include "tests/support/vector_matchers.h"
#include "tests/ui/lists/list_test.h"
#include "ui/lists/auto_position.h"
#include "ui/lists/circle_layout_group.h"
#include "ui/lists/fold_page_ctrol.h"
#include "ui/lists/fold_page_item.h"
#include "ui/lists/scroll_view_size_fit.h"
#include "ui/lists/ui_wh_adaptive.h"
#include "ui/root/zogui_tools.h"

namespace velk {
namespace {

using test::IsNear;
using LayoutHelpers = test::ListTest;

// The view takes the height of its content up to the 400 of the window: 150 stays 150 and can't
// scroll, while 900 is cut to 400 and can. The last row goes back to 300, so the view must also
// shrink again and stop scrolling.
TEST_F(LayoutHelpers, AViewShrinksToItsContentAndScrollsOnlyWithoutRoom) {
    const Ref<UiRect> window = MakeRect(canvas, {500, 400});
    window->GetSceneObject()->AddComponent<VerticalLayoutGroup>()->childControlHeight = true;
    MakeView()->GetTransform()->SetParent(window);
    view->GetSceneObject()->AddComponent<ZoGUI::ScrollViewSizeFit>();
    Open();

    for (const auto& [contentHeight, height] : {std::pair(150.0f, 150.0f), {900, 400}, {300, 300}}) {
        content->SetSize(1, contentHeight);
        // Closing the window in mid-adjustment must not end it for good.
        frames.Step();
        view->GetSceneObject()->SetActive(false);
        Open();
        frames.StepFrames(4);
        EXPECT_EQ(view->GetUiRect()->GetRect().height, height);
        EXPECT_EQ(view->vertical, contentHeight > height);
    }
}

// The angles start at the offset of 10. Four children spread over the full turn are 90 degrees
// apart. Closed, the turn is divided by three gaps of 120, so the last child at 370 lands on the
// first. A single child stays at 10, and clockwise the angles fall.
TEST_F(LayoutHelpers, ChildrenStandOnACircle) {
    using Group = CircleLayoutGroup;
    const std::pair<void (*)(Group&), std::vector<float>> cases[] = {
        {[](Group& group) { group.m_IsExpandAngle = true; }, {10, 100, 190, 280}},
        {[](Group& group) { group.m_IsExpandAngle = group.m_IsExpandClosed = true; }, {10, 130, 250, 370}},
        {[](Group& group) { group.m_IsExpandAngle = group.m_IsMiddle = true; }, {10}},
        {[](Group& group) { group.m_IsMiddle = group.m_IsClockWise = true; }, {10, -10, -30}},
    };
    for (const auto& [configure, angles] : cases) {
        const Ref<UiRect> ring = MakeRect(canvas, {300, 300});
        const auto group = ring->GetSceneObject()->AddComponent<Group>();
        group->m_AngleOffset = 10;
        group->rotateType = Group::RotateType::FaceCenter;
        configure(*group);
        // The group gets a frame while still empty, so the children added next have to trigger a
        // new layout.
        frames.Step();
        // Two more than there are angles: the first is made inactive and the second ignores the
        // layout. Neither may take up a place on the circle, so the checks start at child 2.
        for (std::size_t i = 0; i < angles.size() + 2; ++i)
            MakeRect(ring, {10, 10});
        ring->GetChild(0)->GetSceneObject()->SetActive(false);
        ring->GetChild(1)->GetSceneObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        frames.Step();

        for (int i = 0; i < std::ssize(angles); ++i) {
            const Vector3 outwards(std::cos(angles[i] * Math::DEG_TO_RAD), std::sin(angles[i] * Math::DEG_TO_RAD), 0);
            EXPECT_THAT(ring->GetChild(i + 2)->LocalPosition(), IsNear(outwards * 100)) << angles[i];
            // Facing the centre means that a child's up direction points inwards.
            EXPECT_THAT(ring->GetChild(i + 2)->Up(), IsNear(-outwards));
        }
    }
}

// The canvas reaches 640 to each side and 360 up and down from its centre. Left of the target has
// the most room, so x is 600 - 20 - 100 = 480, and y drops from 300 to 260 to keep the top edge on
// screen. With the left ruled out, the pop-up goes below at 300 - 20 - 100 = 180, and x is held at
// 540. Without a target it returns to the centre.
TEST_F(LayoutHelpers, APopUpTakesTheRoomiestSideAndStaysOnScreen) {
    const auto drawn = canvas->GetSceneObject()->GetComponent<Canvas>();
    drawn->renderMode = CanvasMode::Camera;
    drawn->worldCamera = SceneObject::Create()->AddComponent<Camera>();
    frames.Step();
    const Ref<UiRect> target = MakeRect(canvas, {40, 40}), popUp = MakeRect(canvas, {200, 200});
    target->SetAnchoredPosition({600, 300});
    const auto placer = popUp->GetSceneObject()->AddComponent<ZoGUI::AutoPosition>();
    placer->IsOpenAuto = true;
    placer->SetTarget(target->GetSceneObject());

    frames.Step();
    EXPECT_THAT(popUp->LocalPosition(), IsNear({480, 260, 0}, 0.1f));
    placer->NotShowOnLeft = true;
    placer->AutoPos();
    EXPECT_THAT(popUp->LocalPosition(), IsNear({540, 180, 0}, 0.1f));
    placer->SetTarget({});
    placer->AutoPos();
    EXPECT_THAT(popUp->LocalPosition(), IsNear({}));
}

// The height stays the same, so the width alone changes the screen's shape. At 1296 the panel
// keeps its size; both the wider 1600 and the narrower 960 enlarge it.
TEST_F(LayoutHelpers, APanelGrowsOnlyOnWideAndNarrowScreens) {
    const Ref<UiRect> panel = MakeRect(canvas, {960, 480});
    panel->GetSceneObject()->AddComponent<UIWHAdaptive>();
    // The toolkit keeps the screen's measures from the last change it saw.
    const test::KeptGlobals kept{ZoGUI::ZoGUITools::ScreenRatio, ZoGUI::ZoGUITools::MatchWidthOrHeight,
                                 ZoGUI::ZoGUITools::ScreenWidth, ZoGUI::ZoGUITools::ScreenHeight};
    frames.Step();
    for (const auto& [width, scale] : {std::pair(1296, 1.0f), {1600, 2.5f}, {960, 3}}) {
        Screen::Width = width;
        frames.Step();
        EXPECT_THAT(panel->LocalScale(), IsNear(Vector3::One() * scale)) << width;
    }
}

// A double page is 200 wide, so resting places are 200 apart. A drag of 120 falls back to -400,
// while one of 140 turns to -600. Both drags start from -400, because the first one returns there.
TEST_F(LayoutHelpers, FoldedPagesStayJoinedAndSnapToDoublePages) {
    const Ref<UiRect> strip = MakeRect(canvas, {500, 100});
    const auto pages = strip->GetSceneObject()->AddComponent<FoldPageCtrol>();
    pages->Init(9, 100);
    // From the right end leftwards, as they hang from each other.
    for (int index = 8; index >= 0; --index)
        pages->InitPage(MakeRect(strip, {100, 100})->GetSceneObject(), index);
    pages->Fold(1);
    const Ref<Transform> last = strip->GetChild(8);
    EXPECT_THAT(last->LocalPosition(), IsNear({-400, 0, 0}));

    for (const auto& [drag, rest] : {std::pair(-120.0f, -400.0f), {-140, -600}}) {
        PointerEventData finger;
        finger.delta.x = drag;
        pages->OnBeginDrag(finger);
        pages->OnDrag(finger);
        for (int i = 3; i < 8; ++i) {
            // Each page's left edge, 100 from its pivot, must be where the next one is attached,
            // however far the pages are turned in mid-drag.
            const Vector3 freeEdge = strip->InverseTransformPoint(strip->GetChild(i)->TransformPoint({-100, 0, 0}));
            EXPECT_THAT(strip->GetChild(i + 1)->LocalPosition(), IsNear(freeEdge, 0.01f)) << drag << " " << i;
        }
        pages->OnEndDrag(finger);
        // Leaves time for the movement to the resting place to finish.
        frames.RunFor(1);
        EXPECT_THAT(last->LocalPosition(), IsNear({rest, 0, 0}, 1));
    }
}

}  // namespace
}  // namespace velk
