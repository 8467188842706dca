#pragma once

#include <vector>

#include "app/support/safe_slots.h"
#include "runtime/ui/layout/layout_group.h"

namespace velk {

class ScrollView;

namespace ZoGUI {

/// Shows any number of equal-sized items with a few clones of its templates. It sits on a scroll view's content,
/// beside a vertical, horizontal or grid layout group and a size fitter.
///
/// A *row* is one line of items across the scroll direction. There are clones for the rows in view and two more; a
/// row that scrolls out is refilled at the other end, and the group's padding stands in for the rest of the list.
/// With a `ToggleGroup` beside it, the selection follows the data item and not the clone.
///
/// It sets itself up in its first frame. Without a template or a usable layout it stays empty.
class UIWrapContent final : public UiComponent {
public:
    /// Takes effect in the next frame, and selects item 0. An `initIndex` of 0 shows the first items, and a negative
    /// one keeps the place; with `resetPos` the view goes to that row.
    void SetDataNum(int dataNum, int initIndex = 0, bool resetPos = true);
    /// Back to the start.
    void ResetView();
    /// Moves the content by the rows that `index` items fill. Along the axis, gives the old position minus the new.
    Vector2 ResetPos(int index);
    /// Whether the *row* has clones, or is the next after them.
    bool IsInView(int index) const { return index >= FirstRow() && index <= _curUnitIndex; }
    /// The scroll view's normalised position.
    void SetValue(float value);
    static void SetActive(const Ref<SceneObject>& object, bool active) { object->SetActive(active); }

    float MSpace() const { return m_space; }
    /// A row with its spacing.
    float ItemSize() const { return m_itemSize; }

    /// The templates, which are cloned in turn.
    std::vector<Ref<UiRect>> _renderItems;
    /// Fills a clone with the data item of that index.
    Action<int, const Ref<Transform>&> UpdateItemAction;
    /// When a drag begins.
    Action<> OnScrollRectDrag;
    /// Snaps to whole rows once the content has come to rest after a drag.
    bool AutoMoveByItem = false;
    /// When a snap is over, or was not needed.
    SafeAction<> AutoMoveByItemEnd;

private:
    enum class Which { All, Hidden };

    void OnUpdate() override;
    void OnDestroy() override;

    bool TrySetUp();
    void ReadMetrics();
    float TemplateLength(const LinearLayoutGroup& group) const;
    void MakeClones();
    void WatchToggle(const Ref<SceneObject>& item);

    int Axis() const { return m_isVertical; }
    bool HasClones() const { return !m_itemGOList.empty(); }
    int VisibleRows() const;
    /// The data row that the first clones show.
    int FirstRow() const { return _curUnitIndex - _initUnitIndex; }
    float Scrolled() const { return GetUiRect()->AnchoredPosition()[Axis()]; }
    void MoveContentTo(float position);

    void UpdateContentSize();
    void UpdatePadding();
    void SetPadding(Padding padding);

    void Refresh();
    void RefreshFromStart();
    void RefreshInPlace(int oldRowCount);
    /// `rows` is the way from the first row shown, `fraction` that from the list's start.
    void JumpBy(int rows, float fraction);
    void FillChildren(Which which);
    void UpdateItem(int realIndex, const Ref<Transform>& item);

    void OnScroll(Vector2 position);
    void ExchangeChild(float moveDelta, bool first2End);
    void MoveRow(bool first2End);

    void OnDragStart(const Ref<SceneObject>& go, Vector2 pointer);
    void OnDragEnd(const Ref<SceneObject>& go, Vector2 pointer);
    void StepSnap();
    float SnapTarget() const;

    Ref<ScrollView> m_scrollRect;
    Ref<LayoutGroup> m_layoutGroup;
    std::vector<Ref<SceneObject>> m_itemGOList;
    bool m_IsInit = false;
    bool m_isVertical = false;
    bool m_isToggleGroup = false;
    int m_lastToggleIndex = 0;

    Padding m_initPadding;
    float m_space = 0;
    float m_viewSize = 0;
    float m_itemSize = 0;
    float m_contentSize = 0;
    int m_columnCount = 0;
    int m_totalRowCount = 0;

    int _dataNum = 0;
    /// The rows of clones, and their length.
    int _initUnitIndex = 0;
    float _initUnitSize = 0;
    /// The data row after the last one that has clones.
    int _curUnitIndex = 0;
    /// The last normalised position, from which the direction of a scroll is told.
    float _lastDelta = 0;

    // The refresh that `SetDataNum` has asked for.
    bool _setDataNum = false;
    int _initIndex = 0;
    bool _resetPos = false;

    bool checkStopMove = false;
    Vector3 lastPosition;
    bool openTweenAnim = false;
    float targetPos = 0;
    float animTime = 0;
};

}  // namespace ZoGUI
}  // namespace velk
