/*
 * Fits a scroll view's height by trial: Adjust asks the layout for the content's full height,
 * waits a frame and looks at what was granted. OnLateUpdate starts it again after a size change or
 * an interrupted run.
 */
#include "ui/lists/scroll_view_size_fit.h"

#include "base/reflection/describe.h"
#include "runtime/ui/controls/scroll_view.h"
#include "runtime/ui/layout/layout_group.h"

namespace velk::ZoGUI {
namespace {

constexpr float UNSET = -1;

}  // namespace

VELK_REGISTER_TYPE(ScrollViewSizeFit, "ZoGUI.ScrollViewSizeFit").Base<LayoutElement>();

void ScrollViewSizeFit::AdjustViewHeight() {
    if (!_contentRect) {
        _scrollRect = GetSceneObject()->GetComponent<ScrollView>();
        _contentRect = _scrollRect->content;
        const auto group = GetSceneObject()->GetComponentInParent<LayoutGroup>();
        _rootRect = group ? group->GetUiRect() : GetUiRect();
    }
    needAdjust = true;
    // Two runs at once would overwrite each other's height requests.
    m_adjustment.Stop();
    m_adjustment = StartRoutine(Adjust());
}

void ScrollViewSizeFit::OnLateUpdate() {
    if (_contentRect && !m_adjustment.IsRunning() && (needAdjust || RememberSizes()))
        AdjustViewHeight();
}

Routine ScrollViewSizeFit::Adjust() {
    Layout::RebuildNow(_contentRect);
    Ask(_contentRect->GetRect().height, UNSET, false);
    co_await Wait::NextFrame();

    // Getting less than was asked means that there is no room, so the view takes a flexible height
    // and scrolls.
    if (Math::Approximately(GetUiRect()->GetRect().height, Height().preferred)) {
        _contentRect->SetAnchoredPosition({});
    } else {
        Ask(UNSET, 1, true);
        co_await Wait::NextFrame();
    }
    // Stores the sizes that this run caused, or OnLateUpdate would take them for a new change.
    RememberSizes();
    needAdjust = false;
}

void ScrollViewSizeFit::Ask(float preferred, float flexible, bool scrolls) {
    SetHeight({Height().min, preferred, flexible});
    _scrollRect->vertical = scrolls;
    Layout::RebuildNow(_rootRect);
}

bool ScrollViewSizeFit::RememberSizes() {
    bool changed = false;
    for (const auto& [rect, last] :
         {std::pair(_contentRect, &lastContentSize), {GetUiRect(), &lastViewSize}, {_rootRect, &lastRootSize}}) {
        // No early exit: a size left unstored would set off another adjustment.
        if (const Vector2 size = rect->GetRect().Size(); size != *last) {
            *last = size;
            changed = true;
        }
    }
    return changed;
}

}  // namespace velk::ZoGUI
