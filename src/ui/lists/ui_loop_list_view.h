#pragma once

#include "runtime/ui/controls/loop_list.h"

namespace velk::ZoGUI {

/// Fills a `LoopList` through a callback, and tells when its end comes into view or leaves it.
class UILoopListView final : public UiComponent {
public:
    void InitView(int totalItemCount, const LoopList::Options& parameters = {});
    void ResetListView(bool resetPos = true);
    /// Items that stay in view are not filled again, unless it goes back to the start.
    void SetDataNum(int dataNum, bool resetPos = true);
    /// For an unchanged count, fills the shown items again.
    void ResetDataNum(int dataNum, bool resetPos = true);
    /// Starts afresh, forgetting the items' sizes.
    void ResetView(int dataNum);
    void RefreshAllShownItem() { mLoopListView->RefreshShown(); }
    void RefreshItemByIndex(int index) { mLoopListView->RefreshItem(index); }
    void MoveToIndex(int index, float offset = 0);

    /// Whether the item's bottom edge is in the viewport, give or take a little.
    bool IsIndexInView(int index) const;
    /// Whether the last shown item ends in the viewport; true without one.
    bool IsBottomInView() const;
    /// The same as of the last scroll.
    bool BottomInView() const { return mBottomInView; }

    /// The list's provider. Empty for an index below 0 or above the count.
    Ref<UiRect> OnGetItemByIndex(LoopList& list, int index);
    void OnScroll(Vector2 position);

    /// These two are looked for beside it when left empty.
    Ref<ScrollView> mScrollRect;
    Ref<LoopList> mLoopListView;
    /// One of the list's templates.
    Ref<SceneObject> mItemPrefab;

    Action<int, const Ref<Transform>&> UpdateItemAction;
    Action<> OnBottomChanged;

private:
    void OnCreate() override;

    bool mBottomInView = false;
};

}  // namespace velk::ZoGUI
