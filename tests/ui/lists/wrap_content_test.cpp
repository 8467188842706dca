/*
 * Checks a list that stands a few clones of a row where their data belongs, in content sized for
 * the whole count. A test makes the view, gives it a layout group and then calls Start, which adds
 * the list component, opens the view and sets the first count. Drags, scroll values and new counts
 * then move the window of indices that the checks read back.
 */
#include "base/random.h"
#include "tests/ui/lists/list_test.h"
#include "ui/controls/lazy_load_toggle.h"
#include "ui/lists/ui_wrap_content.h"

namespace velk {
namespace {

using test::Indices;
using testing::ElementsAre;
using testing::IsEmpty;
using ZoGUI::LazyLoadToggle;

class WrapContent : public test::ListTest {
protected:
    void Start(int count) {
        list = content->GetSceneObject()->AddComponent<ZoGUI::UIWrapContent>();
        list->_renderItems = {UiRect::Of(item)};
        list->UpdateItemAction = Filler();
        list->AutoMoveByItemEnd += [this] { ++snaps; };
        Open();
        SetCount(count, 0, true);
    }

    void StartColumn(int count) {
        MakeView();
        LayOutWith<VerticalLayoutGroup>();
        Start(count);
    }

    void StartGrid(int count, bool vertical = true) {
        MakeView(vertical);
        const auto grid = LayOutWith<GridLayoutGroup>();
        grid->constraint =
            vertical ? GridLayoutGroup::Constraint::FixedColumnCount : GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 3;
        // A sideways grid has three rows and fills column by column, so that consecutive indices
        // stay together along the scroll direction.
        grid->fillColumnsFirst = !vertical;
        Start(count);
    }

    void SetCount(int count, int initIndex, bool resetPos) {
        list->SetDataNum(count, initIndex, resetPos);
        frames.StepFrames(2);
    }

    Ref<ZoGUI::UIWrapContent> list;
    int snaps = 0;
};

TEST_F(WrapContent, AFewClonesStandWhereTheirDataRowsAre) {
    MakeView();
    const auto group = LayOutWith<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding = {.left = 3, .top = 20, .bottom = 20};
    Start(100);
    EXPECT_EQ(Shown(), Indices(0, 7));
    EXPECT_EQ(content->GetChild(6)->Name(), "Item(Clone)_6");

    Drag({0, 200});
    Drag({0, 2000}, 1);
    EXPECT_EQ(Shown(), Indices(19, 7));
    // The padding and 20 rows of 110 put row 20 at 2220, and 2200 have been scrolled. Row 19 still
    // shows its last 10 units and is therefore the first clone.
    EXPECT_EQ(DepthInView(20), 20);
    EXPECT_EQ(content->GetRect().height, 100 * 110 - 10 + 40);
    EXPECT_EQ(group->padding.left, 3);

    Drag({0, -550});
    EXPECT_EQ(DepthInView(15), 20);
    // A scroll value of 0 is the bottom of a vertical list, hence the last seven rows.
    list->SetValue(0);
    frames.Step();
    EXPECT_EQ(Shown(), Indices(93, 7));

    SetCount(100, 40, true);
    EXPECT_NEAR(DepthInView(40), 20, 0.01);
    list->ResetView();
    frames.Step();
    EXPECT_EQ(Shown(), Indices(0, 7));
    EXPECT_NEAR(DepthInView(0), 20, 0.01);

    Destroy(list);
    frames.StepFrames(2);
    EXPECT_EQ(content->ChildCount(), 0);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(WrapContent, KeepingThePlaceShowsANewRowAndSurvivesAShrink) {
    StartGrid(16);
    EXPECT_EQ(Shown(), Indices(0, 16));
    // Index 18 opens a seventh line of three, which must appear although the position is kept.
    SetCount(19, -1, false);
    EXPECT_EQ(Shown(), Indices(0, 19));

    SetCount(3000, 500, true);
    ASSERT_TRUE(list->IsInView(500));
    // The place around index 500 is past the new end, so the list stops at its last line: 27 and
    // 28 at the lower edge, with six full lines above them.
    SetCount(29, -1, false);
    EXPECT_EQ(Shown(), Indices(9, 20));
    EXPECT_EQ(DepthInView(28), 400);
    SetCount(0, -1, false);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(WrapContent, AToggleListScrollsSnapsAndKeepsItsSelection) {
    MakeView();
    LayOutWith<VerticalLayoutGroup>();
    item->AddComponent<Graphic>();
    item->AddComponent<LazyLoadToggle>()->SetGroup(content->GetSceneObject()->AddComponent<ToggleGroup>());
    Start(1000);
    list->AutoMoveByItem = true;
    const auto selected = [&] {
        std::vector<int> on;
        for (const auto& toggle : content->GetSceneObject()->GetComponentsInChildren<LazyLoadToggle>())
            if (toggle->IsOn())
                on.push_back(shown.at(toggle->GetTransform()));
        return on;
    };
    EXPECT_THAT(selected(), ElementsAre(0));

    // The first drag ends 31 past a row and goes on to 200. The second ends at 1029, 29 past a
    // row, and goes back to 1000.
    for (const auto& [drag, rest] : {std::pair(131, 200), {829, 1000}}) {
        Drag({0, static_cast<float>(drag)});
        frames.RunFor(0.5);
        EXPECT_EQ(Scrolled(), rest);
    }
    Drag({0, 103});
    frames.StepFrames(2);
    // Three units past a row the list stays where it is, but the end of the move is still
    // announced.
    EXPECT_EQ(snaps, 3);
    EXPECT_EQ(Scrolled(), 1103);
    EXPECT_THAT(selected(), IsEmpty());

    // This point is 150 below the view's top edge: 1103 + 150 = 1253, inside row 12.
    Tap(MIDDLE + Vector2(-200, 100));
    EXPECT_THAT(selected(), ElementsAre(12));
    // The selection belongs to the index, not to the clone: it vanishes with row 12 and returns
    // with it.
    Drag({0, 1500});
    EXPECT_THAT(selected(), IsEmpty());
    Drag({0, -1500});
    EXPECT_THAT(selected(), ElementsAre(12));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(WrapContent, ASnapNearTheEndNeverLeavesTheList) {
    StartGrid(21, false);
    list->AutoMoveByItem = true;
    view->movementType = ScrollView::Movement::Unrestricted;
    Drag({-160, 0});
    frames.RunFor(0.5);
    EXPECT_EQ(Scrolled(), -200);

    SetCount(3, 0, true);
    // The snap above went on from 160 to the next column, at 200. Here the next one would be at
    // 100, outside a list of one column, so the view returns to 0.
    Drag({-60, 0});
    frames.RunFor(0.5);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(WrapContent, WithoutAUsableLayoutItStaysEmpty) {
    // The cases are no layout at all, a grid with a line length of 0, and a gap that cancels the
    // row height, so that rows would stand 0 apart. One error is logged for the three, about the
    // missing layout.
    const std::function<void()> layouts[] = {
        [] {},
        [&] { LayOutWith<GridLayoutGroup>()->constraintCount = 0; },
        [&] { LayOutWith<VerticalLayoutGroup>()->spacing = -100; },
    };
    for (const auto& addLayout : layouts) {
        MakeView();
        addLayout();
        Start(50);
        list->ResetView();
        EXPECT_EQ(list->ResetPos(3), Vector2());
        EXPECT_EQ(content->ChildCount(), 0);
    }
    EXPECT_THAT(log.errors, ElementsAre("<UIWrapContent> Item：缺少Layout!"));
}

TEST_F(WrapContent, RandomCountsAndScrollsShowConsecutiveItemsInRange) {
    Random random(12);
    for (const bool vertical : {true, false}) {
        int count = 0;
        StartGrid(count, vertical);
        for (int step = 0; step < 300; ++step) {
            if (const int move = random.Range(0, 4); move < 2) {
                // Either a fresh count, whose negative draws become 0 and so bring up the empty
                // list, or a small change to the last one. The start index below may be negative
                // or beyond the count.
                count = std::max(move == 0 ? random.Range(-20, 200) : count + random.Range(-4, 5), 0);
                SetCount(count, random.Range(-1, 2) * random.Range(1, 60), random.Range(0, 2) == 0);
            } else {
                list->SetValue(random.Range(0.0f, 1.0f));
                frames.Step();
            }
            const std::vector<int> indices = Shown();
            const int first = indices.empty() ? 0 : indices.front();
            ASSERT_EQ(indices, Indices(first, static_cast<int>(indices.size()))) << step;
            ASSERT_TRUE(first >= 0 && first + std::ssize(indices) <= count) << step;
        }
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
}  // namespace velk
