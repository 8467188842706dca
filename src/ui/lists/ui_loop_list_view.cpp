/*
 * Passes list work on to a loop list and item filling on to a callback, and reports when the end
 * of the list comes into or leaves view. The loop list asks for items through the provider given
 * in `InitView`, which must therefore run before items can appear. Changes of count and programmed
 * moves run the same end check as a scroll does.
 */
#include "ui/lists/ui_loop_list_view.h"

#include "base/reflection/describe.h"

namespace velk::ZoGUI {
namespace {

/// How far outside the viewport an edge still counts as in view.
constexpr float SLACK = 10;

}  // namespace

VELK_REGISTER_TYPE(UILoopListView, "ZoGUI.UILoopListView")
    .Base<UiComponent>()
    .Field("mScrollRect", &UILoopListView::mScrollRect)
    .Field("mLoopListView", &UILoopListView::mLoopListView)
    .Field("mItemPrefab", &UILoopListView::mItemPrefab);

// The scroll view must be resolved before the subscription, which goes through it.
void UILoopListView::OnCreate() {
    if (!mScrollRect)
        mScrollRect = GetSceneObject()->GetComponent<ScrollView>();
    if (!mLoopListView)
        mLoopListView = GetSceneObject()->GetComponent<LoopList>();
    mScrollRect->onValueChanged += {this, &UILoopListView::OnScroll};
}

void UILoopListView::InitView(int totalItemCount, const LoopList::Options& parameters) {
    mLoopListView->Init(totalItemCount, {this, &UILoopListView::OnGetItemByIndex}, parameters);
}

void UILoopListView::ResetListView(bool resetPos) {
    if (resetPos)
        mLoopListView->Reset();
}

void UILoopListView::SetDataNum(int dataNum, bool resetPos) {
    mLoopListView->SetCount(dataNum, resetPos);
    // A new count can move the end without any scrolling. The position is ignored, so an empty one
    // will do.
    OnScroll({});
}

void UILoopListView::ResetDataNum(int dataNum, bool resetPos) {
    if (dataNum == mLoopListView->Count())
        RefreshAllShownItem();
    else
        SetDataNum(dataNum, resetPos);
}

void UILoopListView::ResetView(int dataNum) {
    // The end check runs only after the second count, so `OnScroll` is not called here for the
    // empty list in between.
    mLoopListView->SetCount(0, true);
    SetDataNum(dataNum, true);
}

void UILoopListView::MoveToIndex(int index, float offset) {
    mLoopListView->MoveTo(index, offset);
    OnScroll({});
}

bool UILoopListView::IsIndexInView(int index) const {
    const Ref<UiRect> item = mLoopListView->ShownItem(index);
    if (!item)
        return false;
    // For a viewport from -300 to 0, a bottom edge between -310 and 10 counts.
    const Rect view = mScrollRect->View()->GetRect();
    const float bottom = mLoopListView->RectInView(*item).y;
    return bottom < view.Max().y + SLACK && bottom > view.y - SLACK;
}

bool UILoopListView::IsBottomInView() const {
    const auto& shown = mLoopListView->Shown();
    return shown.empty() || mLoopListView->RectInView(*shown.back().rect).y >= mScrollRect->View()->GetRect().y - SLACK;
}

Ref<UiRect> UILoopListView::OnGetItemByIndex(LoopList& list, int index) {
    if (index < 0 || index > list.Count())
        return {};
    const Ref<UiRect> item = list.NewItem(mItemPrefab->Name());
    // Handed over even when the fill fails, or the list would take a new object for it in every frame.
    if (UpdateItemAction)
        Log::Guard([&] { UpdateItemAction(index, item); });
    return item;
}

void UILoopListView::OnScroll(Vector2 /*position*/) {
    const bool inView = IsBottomInView();
    // The new state is stored first, so a callback that asks `BottomInView` gets the new answer.
    if (std::exchange(mBottomInView, inView) != inView && OnBottomChanged)
        OnBottomChanged();
}

}  // namespace velk::ZoGUI
