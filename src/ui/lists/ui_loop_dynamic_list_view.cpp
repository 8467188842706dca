/*
 * Shows a long list with a fixed pool of items. InitView builds the pool and must run before a
 * count is set; SetListItemCount then gives each pool item its own index. While the list is longer
 * than the pool, drags lead through Recycle to MoveItem, which carries one item from one end to
 * the other. mDynamicItemList keeps its indices consecutive, and the owner fills and hides the
 * items when OnVisibleAction tells it to.
 */
#include "ui/lists/ui_loop_dynamic_list_view.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "runtime/scene/instantiate.h"
#include "runtime/ui/controls/scroll_view.h"
#include "runtime/ui/layout/layout_group.h"

namespace velk::ZoGUI {
namespace {

template <class T>
bool IsPresent(const Ref<T>& part, const char* complaint) {
    if (!part)
        D::error(complaint);
    return static_cast<bool>(part);
}

// Rebuilds first, so that the height includes what a callback has just put into the item.
float LaidOutHeight(const Ref<UiRect>& rect) {
    Layout::RebuildNow(rect);
    return rect->GetRect().height;
}

}  // namespace

VELK_REGISTER_ENUM(UILoopDynamicListView::ArrangeType, "ZoGUI.UILoopDynamicListView.ArrangeType",
                   {{"TopToBottom", UILoopDynamicListView::ArrangeType::TopToBottom},
                    {"LeftToRight", UILoopDynamicListView::ArrangeType::LeftToRight}});
VELK_REGISTER_TYPE(UILoopDynamicListView, "ZoGUI.UILoopDynamicListView")
    .Base<UiComponent>()
    .Field("mItemPrefab", &UILoopDynamicListView::mItemPrefab)
    .Field("mInitCreateCount", &UILoopDynamicListView::mInitCreateCount)
    .Field("mBottomInView", &UILoopDynamicListView::mBottomInView)
    .Field("mArrangeType", &UILoopDynamicListView::mArrangeType)
    .Field("mSize", &UILoopDynamicListView::mSize)
    .Field("mLimt", &UILoopDynamicListView::mLimt);

bool UILoopDynamicListView::FindParts() {
    mScrollRect = GetSceneObject()->GetComponent<ScrollView>();
    mContainerTrans = mScrollRect->content;
    mViewPortRectTransform = mScrollRect->viewport;

    bool usable = IsPresent(mContainerTrans, "[动态循环列表]-->ScrollRect->content 属性不能为空");
    // The compound assignment does not short-circuit, so one call reports every missing part.
    usable &= IsPresent(mViewPortRectTransform, "[动态循环列表]-->ScrollRect->viewport 属性不能为空");
    usable &= IsPresent(mItemPrefab ? mItemPrefab->GetComponent<UiRect>() : nullptr,
                        "[动态循环列表]-->mItemPrefab ->RectTransform  属性不能为空");
    // A missing layout group is only reported and does not stop the set-up.
    if (mContainerTrans)
        IsPresent(mContainerTrans->GetSceneObject()->GetComponent<VerticalLayoutGroup>(),
                  "[动态循环列表]-->ScrollRect.content ->VerticalLayoutGroup  属性不能为空");
    return usable;
}

void UILoopDynamicListView::InitView() {
    if (!FindParts())
        return;
    mScrollRect->horizontal = !IsVertical();
    mScrollRect->vertical = IsVertical();
    // Set on the prefab before the pool is made, so that the copies start out with it.
    InitAnchor(UiRect::Of(mItemPrefab));
    InitPivot(UiRect::Of(mItemPrefab));
    mItemPrefab->SetActive(false);

    mDynamicItemList.clear();
    for (int i = 0; i < mInitCreateCount; ++i) {
        const Ref<SceneObject> item = CreateItem();
        item->SetName(Format("{0}{1}", item->Name(), i + 1));
        mDynamicItemList.push_back({item, i, UiRect::Of(item)});
    }

    InitPivot(mViewPortRectTransform);
    InitPivot(mContainerTrans);
    InitAnchor(mContainerTrans);
    ResetListView(true);
}

Vector2 UILoopDynamicListView::AtStart(Vector2 fractions) const {
    // Moves only the scrolling axis to its start: vertically (0.5, 0.5) becomes (0.5, 1),
    // horizontally (0, 0.5). Anchors stretched across the other axis stay stretched.
    return IsVertical() ? Vector2(fractions.x, 1) : Vector2(0, fractions.y);
}

void UILoopDynamicListView::InitAnchor(const Ref<UiRect>& rect) const {
    rect->SetAnchors(AtStart(rect->AnchorMin()), AtStart(rect->AnchorMax()));
}

void UILoopDynamicListView::InitPivot(const Ref<UiRect>& rect) const {
    rect->SetPivot(AtStart(rect->Pivot()));
}

Ref<SceneObject> UILoopDynamicListView::CreateItem() {
    const Ref<SceneObject> item = Instantiate(mItemPrefab, mContainerTrans);
    const Ref<UiRect> rect = UiRect::Of(item);
    rect->SetLocalRotation(Quaternion::Identity());
    rect->SetLocalScale(Vector3::One());
    rect->SetAnchoredPosition3D(Vector3::Zero());
    return item;
}

void UILoopDynamicListView::ResetListView(bool resetPos) {
    // Drags are compared with this stored rectangle, so a viewport that changes size needs another
    // call.
    m_view = mViewPortRectTransform->GetRect();
    if (resetPos)
        mContainerTrans->SetAnchoredPosition3D(Vector3::Zero());
}

void UILoopDynamicListView::SetListItemCount(int itemCount, bool /*resetPos*/) {
    itemCount = std::max(itemCount, 0);
    // Setting the same count again makes no callbacks, so it does not serve as a refresh.
    if (std::exchange(mItemTotalCount, itemCount) == itemCount)
        return;
    mDynamicCreate = itemCount > mInitCreateCount;
    if (itemCount == 0)
        return RecycleAllItem();
    // The whole pool is told: with 10 items and a count of 4, places 0 to 3 are shown and 4 to 9
    // hidden.
    for (int i = 0; i < mInitCreateCount; ++i)
        if (!AssignOwnIndex(i, i < itemCount))
            break;
    mContainerTrans->SetAnchoredPosition({});
}

void UILoopDynamicListView::AddListItemCount(int addCount) {
    if (addCount <= 0)
        return D::error("[动态列表]-->增加Item数量不能小于1");
    if (mItemTotalCount == 0)
        return SetListItemCount(addCount);

    // Added as doubles, since the sum of two large ints could overflow.
    const int total = Math::ToInt(static_cast<double>(mItemTotalCount) + addCount);
    mDynamicCreate = total > mInitCreateCount;
    mScrollRect->SetEnabled(false);
    float addedHeight = 0;
    // Only unused pool items are shown now. With a pool of 10 and 8 items, adding 5 shows 8 and 9,
    // and 10 to 12 come later by recycling.
    for (int i = mItemTotalCount; i < std::min(total, mInitCreateCount) && AssignOwnIndex(i, true); ++i)
        addedHeight += LaidOutHeight(At(mDynamicItemList, i).PrefabTransform);
    mScrollRect->SetNormalizedPosition(1, ShareOfContent(addedHeight));
    mItemTotalCount = total;
}

void UILoopDynamicListView::RemoveItemByIndex(int index) {
    if (index < 0 || index >= mItemTotalCount || mDynamicItemList.empty())
        return;
    mDynamicCreate = --mItemTotalCount > mInitCreateCount;
    // Pulls the window back when it would run past the end: with a pool of 10, a window from 20
    // and 30 items, a removal leaves 29 and starts it at 19. Once the list fits the pool this
    // gives 0, so each item has its own place as index again, which AddListItemCount needs.
    const int first = std::min(mDynamicItemList.front().Index, std::max(mItemTotalCount - mInitCreateCount, 0));
    for (int i = 0; i < std::ssize(mDynamicItemList); ++i) {
        ItemPrefabData& item = mDynamicItemList[i];
        // Items before the removed one keep their data, so they are refreshed only if their index
        // moved.
        if (std::exchange(item.Index, first + i) != first + i || item.Index >= index)
            RefreshItemByIndex(item.Index, item, item.Index < mItemTotalCount);
    }
}

bool UILoopDynamicListView::AssignOwnIndex(int place, bool show) {
    const bool noItem = place >= std::ssize(mDynamicItemList);
    if (noItem || !mDynamicItemList[place].Prefab) {
        D::error("[动态循环列表]-->index={0} item是否为空:{1} prefab是否为空:{2}，不能初始化列表", place, noItem, true);
        return false;
    }
    mDynamicItemList[place].Index = place;
    RefreshItemByIndex(place, mDynamicItemList[place], show);
    return true;
}

void UILoopDynamicListView::RecycleAllItem() {
    // Walks a copy, since a callback that calls Clear would empty the deque under the loop.
    for (const ItemPrefabData& item : std::deque(mDynamicItemList))
        RefreshItemByIndex(item.Index, item, false);
}

// The owner learns of a new index or a hidden item here; the item itself is not switched on or
// off.
void UILoopDynamicListView::RefreshItemByIndex(int index, const ItemPrefabData& item, bool show) {
    // A copy, since the owner may clear the list.
    EventExtension::SafeInvoke(OnVisibleAction, index, Ref(item.Prefab), show);
}

void UILoopDynamicListView::Clear() {
    // The member is already empty when the callbacks run, and each item is reported hidden before
    // it is destroyed.
    for (const ItemPrefabData& item : std::exchange(mDynamicItemList, {})) {
        RefreshItemByIndex(item.Index, item, false);
        Destroy(item.Prefab);
    }
}

std::pair<float, float> UILoopDynamicListView::GetCorners(const Ref<UiRect>& rect) const {
    // Measured in the viewport's space, as m_view is, so that the two can be compared.
    const Rect inView = rect->RectIn(*mViewPortRectTransform);
    return {inView.Max().y, inView.y};
}

void UILoopDynamicListView::CallBottomAction() {
    // Reports once for each drag; OnEndDrag clears the flag.
    if (!std::exchange(isSendBottomAction, true))
        EventExtension::SafeInvoke(OnMoveToBottomAction, true);
}

void UILoopDynamicListView::OnDrag(PointerEventData& data) {
    if (data.button != MouseButton::Left || mDynamicItemList.empty())
        return;
    // A list that fits the pool only needs its lower end watched. With the view's bottom at -600
    // and the content's at -620, 20 are still hidden, and a mLimt of 50 makes the report.
    if (mDynamicCreate)
        Recycle(data.delta);
    else if (IsVertical() && m_view.y - GetCorners(mContainerTrans).second < static_cast<float>(mLimt))
        CallBottomAction();
}

void UILoopDynamicListView::OnEndDrag(PointerEventData& data) {
    if (data.button != MouseButton::Left || !mScrollRect)
        return;
    mScrollRect->SetEnabled(true);
    if (mDynamicCreate && !mDynamicItemList.empty())
        Recycle(data.delta);
    isSendBottomAction = false;
}

void UILoopDynamicListView::Recycle(Vector2 delta) {
    if (!IsVertical())
        return;
    const auto [firstTop, firstBottom] = GetCorners(mDynamicItemList.front().PrefabTransform);
    const auto [lastTop, lastBottom] = GetCorners(mDynamicItemList.back().PrefabTransform);
    // While MoveItem or AddListItemCount has the scroll view switched off, the drag has to move
    // the content here.
    if (!mScrollRect->Enabled())
        mContainerTrans->SetAnchoredPosition(mContainerTrans->AnchoredPosition() + Vector2(0, delta.y));

    const float viewTop = m_view.Max().y, viewBottom = m_view.y;
    const auto near = static_cast<float>(mLimt), far = static_cast<float>(mSize);
    // The step is compared with the one before, limited to 0 to 1. After a step of 5 the stored
    // value is 1, so -3 counts as towards the start and 4 as towards the end.
    if (delta.y <= std::exchange(deltaY, Math::Clamp01(delta.y))) {
        // An item moves only when the near end is about to run out and the far item is more than
        // mSize out of view, so that its leaving is not seen.
        if (firstTop - viewTop < near && viewBottom - lastTop > far && mDynamicItemList.front().Index > 0)
            MoveItem(false);
    } else if (viewBottom - lastBottom < near && firstBottom - viewTop > far) {
        // No data item is left to bring in, so the end of the list is reported instead.
        if (mDynamicItemList.back().Index >= mItemTotalCount - 1)
            CallBottomAction();
        else
            MoveItem(true);
    }
}

void UILoopDynamicListView::MoveItem(bool toEnd) {
    // Left on, the scroll view would pull the content back to where its drag began.
    mScrollRect->SetEnabled(false);

    auto& items = mDynamicItemList;
    // A copy, because the pop below destroys the original.
    ItemPrefabData item = toEnd ? items.front() : items.back();
    // Continues from the opposite end: in a window from 5 to 14, item 5 becomes 15, or item 14
    // becomes 4.
    item.Index = toEnd ? items.back().Index + 1 : items.front().Index - 1;
    toEnd ? items.pop_front() : items.pop_back();
    items.insert(toEnd ? items.end() : items.begin(), item);
    item.PrefabTransform->SetSiblingIndex(toEnd ? -1 : 0);
    // The callback comes before the measuring, since the new data may change the item's height.
    RefreshItemByIndex(item.Index, item, true);

    const float share = ShareOfContent(LaidOutHeight(item.PrefabTransform));
    // An item of 200 in a content of 1000 sets the position to 0.2 after a move to the end and to
    // 0.8 after one to the start.
    mScrollRect->SetNormalizedPosition(1, toEnd ? share : 1 - share);
}

float UILoopDynamicListView::ShareOfContent(float height) const {
    const float whole = LaidOutHeight(mContainerTrans);
    return whole > 0 ? height / whole : 0;
}

}  // namespace velk::ZoGUI
