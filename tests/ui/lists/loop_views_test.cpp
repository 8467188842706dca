/*
 * Checks three scrolling lists that show a long run of data with a few recycled rows. A view is
 * built, its callbacks are set, it is opened and given a count, and then it is scrolled by
 * simulated drags or direct jumps. The callbacks record the data index of each row, so that the
 * checks can compare the visible indices and a row's depth below the view's top edge.
 */
#include "base/random.h"
#include "tests/ui/lists/list_test.h"
#include "ui/lists/ui_infinite_scroll.h"
#include "ui/lists/ui_loop_dynamic_list_view.h"
#include "ui/lists/ui_loop_list_view.h"

namespace velk {
namespace {

using test::Indices;
using testing::ElementsAre;
using testing::IsEmpty;

class DynamicList : public test::ListTest {
protected:
    DynamicList() {
        list = MakeView()->GetSceneObject()->AddComponent<ZoGUI::UILoopDynamicListView>();
        LayOutWith<VerticalLayoutGroup>();
        list->mItemPrefab = item;
        // The index is noted on hiding as well as on showing, and the action itself switches the
        // row on or off.
        list->OnVisibleAction = [this](int index, const Ref<SceneObject>& object, bool show) {
            shown[object->GetTransform()] = index;
            object->SetActive(show);
        };
        list->OnMoveToBottomAction = [this](bool) { ++endNotices; };
        Open();
        list->InitView();
    }

    Ref<ZoGUI::UILoopDynamicListView> list;
    int endNotices = 0;
};

TEST_F(DynamicList, AShortListReportsItsEndOnceADragAndNeverRecycles) {
    // Seven rows of 100 overflow the view of 500 by 200, so the first drag stops short of the end.
    // The second stays at the end for several moves, yet gives one notice.
    list->SetDataNum(7);
    frames.Step();
    Drag({0, 100});
    EXPECT_EQ(endNotices, 0);
    Drag({0, 600}, 20);
    EXPECT_EQ(endNotices, 1);
    Drag({0, 100});
    EXPECT_EQ(endNotices, 2);
    EXPECT_EQ(Shown(), Indices(0, 7));

    list->AddListItemCount(2);
    // Adding fewer than one row changes nothing and logs the first of the two errors checked
    // below.
    list->AddListItemCount(0);
    EXPECT_EQ(Shown(), Indices(0, 9));
    list->RemoveItemByIndex(4);
    EXPECT_EQ(Shown(), Indices(0, 8));
    list->SetDataNum(0);
    EXPECT_THAT(Shown(), IsEmpty());

    list->Clear();
    list->SetDataNum(1);
    EXPECT_THAT(log.errors,
                ElementsAre("[动态列表]-->增加Item数量不能小于1", testing::HasSubstr("index=0 item是否为空:True")));
}

TEST_F(DynamicList, ALongListRecyclesToItsEndAndBack) {
    list->SetDataNum(25);
    frames.Step();
    Drag({0, 2400}, 80);
    EXPECT_EQ(Shown(), Indices(15, 10));
    EXPECT_EQ(endNotices, 1);

    // Row 3 is above the window, so 15 to 24 become 14 to 23, the last ten of the 24 rows left.
    list->RemoveItemByIndex(3);
    EXPECT_EQ(Shown(), Indices(14, 10));
    Drag({0, -2400}, 80);
    EXPECT_EQ(Shown(), Indices(0, 10));
    EXPECT_TRUE(view->Enabled());
    EXPECT_THAT(log.errors, IsEmpty());
}

using LoopListView = test::ListTest;

TEST_F(LoopListView, TellsOnlyWhenItsEndComesIntoViewOrLeaves) {
    const Ref<SceneObject> object = MakeView()->GetSceneObject();
    object->AddComponent<LoopList>()->templates = {item};
    const auto list = object->AddComponent<ZoGUI::UILoopListView>();
    list->mItemPrefab = item;
    list->UpdateItemAction = Filler();
    std::vector<bool> changes;
    list->OnBottomChanged = [&] { changes.push_back(list->BottomInView()); };
    Open();
    list->InitView(50);

    list->MoveToIndex(20, 30);
    EXPECT_EQ(DepthInView(20), 30);
    EXPECT_TRUE(list->IsIndexInView(19) && list->IsIndexInView(23));
    EXPECT_FALSE(list->IsIndexInView(24) || list->IsIndexInView(0));
    EXPECT_THAT(changes, IsEmpty());

    list->MoveToIndex(44);
    Drag({0, 300});
    // Ten more rows push the end out of view, and the reset to two rows brings it back.
    list->SetDataNum(60, false);
    list->ResetView(2);
    EXPECT_THAT(changes, ElementsAre(true, false, true));
    EXPECT_THAT(Shown(), testing::UnorderedElementsAre(0, 1));
    EXPECT_THAT(log.errors, IsEmpty());
}

class InfiniteScroll : public test::ListTest {
protected:
    InfiniteScroll() {
        scroll = MakeView<UIInfiniteScroll>();
        // A row of 100 and this gap put row n at n * 110 less the distance scrolled.
        LayOutWith<VerticalLayoutGroup>()->spacing = 10;
        scroll->Template = item;
        scroll->UpdateItem = Filler();
        Open();
    }

    Ref<UIInfiniteScroll> scroll;
};

TEST_F(InfiniteScroll, FollowsTheFingerUpToALimitWithoutAJumpAndCoastsToRest) {
    scroll->InitScroll(500);
    EXPECT_EQ(Shown(), Indices(0, 8));
    frames.Step();
    // Each move asks for 100 but counts as 40, so the list goes 1200 and row 11 ends at depth 10.
    // The way back takes moves of 30, under the limit, and counts in full.
    Drag({0, 3000}, 30);
    EXPECT_EQ(DepthInView(11), 11 * 110 - 30 * 40);
    Drag({0, -600}, 20);
    EXPECT_EQ(DepthInView(6), 6 * 110 - 600);

    Finger(TouchPhase::Began, MIDDLE);
    Finger(TouchPhase::Moved, MIDDLE + Vector2(0, 20));
    // The list has followed the finger by 20, to 620; letting go makes it coast about 191 further.
    Finger(TouchPhase::Ended, MIDDLE + Vector2(0, 40));
    frames.RunFor(2);
    const float rest = DepthInView(9);
    EXPECT_NEAR(rest, 9 * 110 - 620 - 191, 2);
    frames.RunFor(1);
    EXPECT_EQ(DepthInView(9), rest);
}

TEST_F(InfiniteScroll, EachMoveBeyondItsStartCountsLess) {
    scroll->movementType = ScrollView::Movement::Elastic;
    scroll->InitScroll(50);
    scroll->ScrollValue(-10);
    // The first 10 past the start counted 9, this one counts 8.1.
    scroll->ScrollValue(-10);
    EXPECT_FLOAT_EQ(scroll->Position(), -9 - 8.1f);
}

TEST_F(InfiniteScroll, JumpsMakeAndHideChildrenAsTheCountHasChanged) {
    scroll->InitScroll(2);
    scroll->UpdateDataNum(50);
    scroll->ScrollToPosition(30);
    EXPECT_EQ(Shown(), Indices(30, 8));
    scroll->ScrollToPosition(44);
    EXPECT_EQ(DepthInView(44), 0);
    for (const int index : {5, 33}) {
        // Depth 400 sets the bottom of a 100-unit row on the view's lower edge.
        scroll->ScrollToBottom(index);
        EXPECT_EQ(DepthInView(index), 400);
    }

    // Row 33 no longer exists, so the new last row takes its place at the bottom.
    scroll->UpdateDataNum(20);
    EXPECT_EQ(DepthInView(19), 400);
    scroll->UpdateDataNum(3);
    EXPECT_EQ(Shown(), Indices(0, 3));
    scroll->UpdateDataNum(0);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(InfiniteScroll, RandomCountsAndScrollsShowConsecutiveItemsInRange) {
    Random random(7);
    int count = 0;
    for (int step = 0; step < 1500; ++step) {
        switch (random.Range(0, 12)) {
            case 0: scroll->UpdateDataNum(count = random.Range(0, 16)); break;
            // The range includes -1 and indices past the count, so a jump to a row that doesn't
            // exist must also leave a valid window.
            case 1: scroll->ScrollToPosition(random.Range(-1, 17)); break;
            case 2: scroll->ScrollToBottom(random.Range(-1, 17)); break;
            default: scroll->ScrollValue(random.Range(-60.0f, 60.0f));
        }
        const std::vector<int> indices = Shown();
        const int first = indices.empty() ? 0 : indices.front();
        ASSERT_EQ(indices, Indices(first, static_cast<int>(indices.size()))) << step;
        ASSERT_TRUE(first >= 0 && first + std::ssize(indices) <= count) << step;
    }
}

}  // namespace
}  // namespace velk
