#pragma once

#include <deque>

#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/events/handlers.h"

namespace velk {

class ScrollView;

namespace ZoGUI {

/// A list of items of varying height with a fixed number of objects, which it recycles while the player drags. It
/// sits beside a scroll view whose content has a vertical layout group. Call `InitView` first.
class UILoopDynamicListView final : public UiComponent,
                                    public IBeginDragHandler,
                                    public IDragHandler,
                                    public IEndDragHandler {
public:
    /// Only a list from top to bottom recycles and reports its end.
    enum class ArrangeType { TopToBottom, LeftToRight };

    struct ItemPrefabData {
        Ref<SceneObject> Prefab;
        /// Of the data item that it shows.
        int Index = 0;
        Ref<UiRect> PrefabTransform;
    };

    /// Makes the item objects, inactive. What is missing is logged.
    void InitView();
    // These two align a rectangle with the list's start.
    void InitAnchor(const Ref<UiRect>& rect) const;
    void InitPivot(const Ref<UiRect>& rect) const;
    /// A clone of the template at the content's origin.
    Ref<SceneObject> CreateItem();
    /// Measures the viewport again.
    void ResetListView(bool resetPos = true);

    void SetDataNum(int dataNum, bool /*resetPos*/ = true) { SetListItemCount(dataNum, false); }
    /// Shows the list from its start, whatever `resetPos` says. Does nothing at all for the present count.
    void SetListItemCount(int itemCount, bool resetPos = true);
    /// Appends data items. The scroll view stays off until a drag ends.
    void AddListItemCount(int addCount);
    /// Takes a data item out; those after it move up. An index outside the list is ignored.
    void RemoveItemByIndex(int index);
    /// Hides every item.
    void RecycleAllItem();
    void RefreshItemByIndex(int index, const ItemPrefabData& item, bool show);
    /// Hides and destroys the item objects.
    void Clear();

    /// Its top and bottom edges, in the viewport's space.
    std::pair<float, float> GetCorners(const Ref<UiRect>& rect) const;
    /// At most once a drag.
    void CallBottomAction();

    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    Ref<SceneObject> mItemPrefab;
    /// The number of item objects.
    int mInitCreateCount = 10;
    /// For the owner's use.
    bool mBottomInView = false;
    ArrangeType mArrangeType = ArrangeType::TopToBottom;
    /// How far out of view an item must be to be recycled.
    int mSize = 30;
    /// How near an end must come to count as reached.
    int mLimt = 10;

    /// (index, item, show): the owner fills and activates the item, or hides it.
    Action<int, const Ref<SceneObject>&, bool> OnVisibleAction;
    /// The player has dragged to the end. Always with true.
    Action<bool> OnMoveToBottomAction;

private:
    bool IsVertical() const { return mArrangeType == ArrangeType::TopToBottom; }
    /// `fractions` with the list's start in place of their value along it.
    Vector2 AtStart(Vector2 fractions) const;
    bool FindParts();
    /// Gives the object at `place` that same index. False, with an error, when it is missing.
    bool AssignOwnIndex(int place, bool show);
    void Recycle(Vector2 delta);
    void MoveItem(bool toEnd);
    /// Of the content, freshly laid out.
    float ShareOfContent(float height) const;

    Ref<ScrollView> mScrollRect;
    Ref<UiRect> mContainerTrans;
    Ref<UiRect> mViewPortRectTransform;
    /// The viewport as it was last measured, in its own space.
    Rect m_view;
    /// In display order.
    std::deque<ItemPrefabData> mDynamicItemList;
    int mItemTotalCount = 0;
    /// There are more data items than objects.
    bool mDynamicCreate = false;
    float deltaY = 0;
    bool isSendBottomAction = false;
};

}  // namespace ZoGUI
}  // namespace velk
