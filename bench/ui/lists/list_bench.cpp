/*
 * Checks that scrolling a list of 100,000 items costs about as much as scrolling one of 200. Each
 * Grid sets up a scroll view over a wrapping four-column list and counts the calls that fill an
 * item. A step shifts the view by one cell and runs a frame.
 */
#include "base/text/format.h"
#include "bench/support/comparison.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/ui/controls/scroll_view.h"
#include "ui/lists/ui_wrap_content.h"

namespace velk::bench {
namespace {

constexpr float CELL = 100;
constexpr int ROWS_TRAVELLED = 40;

/// A grid of four columns that goes up and down near the middle of its items, a row a step.
class Grid {
public:
    explicit Grid(int count) {
        const Ref<UiRect> root = UiRect::Create("List", {});
        m_view = root->GetSceneObject()->AddComponent<ScrollView>();
        m_view->horizontal = false;
        m_view->viewport = UiRect::Create("Viewport", root);
        m_view->viewport->SetSizeDelta({4 * CELL, 6 * CELL});
        m_view->content = UiRect::Create("Content", m_view->viewport);
        m_view->content->SetAnchors({0, 1}, {0, 1});
        m_view->content->SetPivot({0, 1});

        SceneObject& content = *m_view->content->GetSceneObject();
        const auto group = content.AddComponent<GridLayoutGroup>();
        group->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        group->constraintCount = 4;
        content.AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
        const auto list = content.AddComponent<ZoGUI::UIWrapContent>();
        list->_renderItems = {UiRect::Create("Item", m_view->content)};
        // Captures this grid's address, so the grid must stay where it is while the list can call
        // back.
        list->UpdateItemAction = [this](int, const Ref<Transform>&) { ++fills; };
        // At four a row, count / 8 is half the rows: 12,500 - 40 = 12,460 for the huge list. The
        // small one gives 25 - 40, which is raised to 1.
        list->SetDataNum(count, std::max(count / 8 - ROWS_TRAVELLED, 1), true);
        FrameLoop::RunFrame();
        // Drops the fills of the first frame, so the report counts those of the steps.
        fills = 0;
    }

    void Step() {
        // Steps 0 to 39 shift one way and 40 to 79 back.
        m_view->Shift({0, steps++ / ROWS_TRAVELLED % 2 == 0 ? CELL : -CELL});
        FrameLoop::RunFrame();
    }

    std::int64_t steps = 0;
    std::int64_t fills = 0;

private:
    Ref<ScrollView> m_view;
};

}  // namespace

VELK_BENCHMARK(ListScroll) {
    Grid huge(100'000), small(200);
    Compare(
        {.target = 1.2}, [&] { huge.Step(); }, [&] { small.Step(); });
    Report(Format("fills a step: {0:F1} and {1:F1}", 1.0 * huge.fills / huge.steps, 1.0 * small.fills / small.steps));
}

}  // namespace velk::bench
