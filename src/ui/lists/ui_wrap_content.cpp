/*
 * Shows a long list through a fixed set of clones, which are laid out by a layout group inside a
 * scroll view. `SetDataNum` only records a request; `OnUpdate` sets the list up once its scroll
 * view is found, then carries the request out. While the content scrolls, whole rows of clones
 * move from one end to the other and are filled again, and the group's padding takes the place of
 * the rows that have no clones. `_curUnitIndex`, one past the last row that the clones hold, keeps
 * rows, padding and data indices in step. After a drag the list can also glide to a row boundary.
 */
#include "ui/lists/ui_wrap_content.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/time.h"
#include "runtime/ui/controls/scroll_view.h"
#include "ui/controls/lazy_load_toggle.h"
#include "ui/events/drag_event_trigger_listener.h"

namespace velk::ZoGUI {
namespace {

constexpr int SPARE_ROWS = 2;
/// Released further than this into a row, the list snaps on to the next.
constexpr float SNAP_ON_FRACTION = 0.3f;
// A target nearer than this counts as reached, and the snap ends without an animation.
constexpr float MIN_SNAP_DISTANCE = 5;
constexpr float SNAP_SPEED = 3;

/// A group keeps its last toggle on, but a clone that now shows another item must let go.
void SetQuietly(Toggle& toggle, bool on) {
    // Switching off must be allowed before the change and the group's own setting put back after
    // it; without a group there is nothing to restore.
    const Ref<ToggleGroup> group = toggle.Group();
    const bool allowed = group && std::exchange(group->allowSwitchOff, true);
    toggle.SetIsOnWithoutNotify(on);
    if (group)
        group->allowSwitchOff = allowed;
}

}  // namespace

VELK_REGISTER_TYPE(UIWrapContent, "ZoGUI.UIWrapContent")
    .Base<UiComponent>()
    .Field("_renderItems", &UIWrapContent::_renderItems)
    .Field("AutoMoveByItem", &UIWrapContent::AutoMoveByItem);

// Takes effect in a later `OnUpdate`, so of several calls before it only the last counts. An
// `initIndex` of 0 refreshes from the start, a negative one refreshes in place, and a positive one
// names a row, not an item, to jump to. In a toggle group, item 0 becomes the selected one.
void UIWrapContent::SetDataNum(int dataNum, int initIndex, bool resetPos) {
    _dataNum = std::max(dataNum, 0);
    _initIndex = initIndex;
    _resetPos = resetPos;
    m_lastToggleIndex = 0;
    _setDataNum = true;
}

void UIWrapContent::ResetView() {
    if (HasClones())
        JumpBy(-FirstRow(), 0);
}

Vector2 UIWrapContent::ResetPos(int index) {
    if (!HasClones())
        return {};
    const auto rows = static_cast<float>(std::ceil(static_cast<double>(index) / m_columnCount));
    // Read before the move: the result is the old position less the new one, and `JumpBy` hands it
    // to `OnScroll` as a direction. In a vertical list a jump forward gives a negative value,
    // which is below any stored `_lastDelta`.
    Vector2 displacement = GetUiRect()->AnchoredPosition();
    MoveContentTo(Scrolled() + m_space + m_itemSize * rows);
    displacement[Axis()] -= Scrolled();
    return displacement;
}

void UIWrapContent::SetValue(float value) {
    if (m_IsInit)
        m_scrollRect->SetNormalizedPosition(Axis(), value);
}

// Set-up is tried again in each frame until it succeeds. The request flag is cleared before the
// refresh, so a `SetDataNum` made by a fill callback is kept for the next frame. A frame that
// refreshes does not snap.
void UIWrapContent::OnUpdate() {
    if ((!m_IsInit && !TrySetUp()) || !HasClones())
        return;
    if (std::exchange(_setDataNum, false))
        Refresh();
    else if (AutoMoveByItem)
        StepSnap();
}

void UIWrapContent::OnDestroy() {
    for (const Ref<SceneObject>& clone : std::exchange(m_itemGOList, {}))
        Destroy(clone);
    if (m_scrollRect)
        m_scrollRect->onValueChanged -= {this, &UIWrapContent::OnScroll};
}

bool UIWrapContent::TrySetUp() {
    m_scrollRect = GetSceneObject()->GetComponentInParent<ScrollView>();
    if (!m_scrollRect || !m_scrollRect->content || !m_scrollRect->viewport)
        return false;
    // Set even when the metrics below turn out unusable. The list then stays without clones, but
    // set-up is not repeated and the handlers are not attached twice.
    m_IsInit = true;

    const auto listener = DragEventTriggerListener::Get(m_scrollRect->GetSceneObject());
    listener->onDragStart = {this, &UIWrapContent::OnDragStart};
    listener->onDragEnd = {this, &UIWrapContent::OnDragEnd};
    m_scrollRect->onValueChanged += {this, &UIWrapContent::OnScroll};
    m_isToggleGroup = static_cast<bool>(GetSceneObject()->GetComponent<ToggleGroup>());
    m_isVertical = m_scrollRect->vertical;
    m_viewSize = m_scrollRect->viewport->GetRect().Size()[Axis()];

    // Empty entries go first, since measuring and cloning use the templates unchecked.
    std::erase_if(_renderItems, [](const Ref<UiRect>& source) { return !source; });
    for (const Ref<UiRect>& source : _renderItems) {
        source->GetSceneObject()->SetActive(false);
        // The templates must not stay among this object's children, which `FillChildren` and
        // `MoveRow` take to be clones, counted by place.
        source->SetParent(m_scrollRect->GetTransform(), false);
    }

    ReadMetrics();
    // Later code divides by both the item size and the column count, so neither may be zero.
    if (m_itemSize > 0 && m_columnCount > 0 && !_renderItems.empty()) {
        MakeClones();
        UpdateContentSize();
    }
    return true;
}

void UIWrapContent::ReadMetrics() {
    m_layoutGroup = GetSceneObject()->GetComponent<LayoutGroup>();
    if (!m_layoutGroup)
        return D::error("<UIWrapContent> {0}：缺少Layout!", Name());

    m_initPadding = m_layoutGroup->padding;
    if (const auto line = m_layoutGroup.As<LinearLayoutGroup>(); line && !_renderItems.empty()) {
        m_columnCount = 1;
        m_space = line->spacing;
        // From here on the item size includes the gap after it: a template of 90 with a spacing of
        // 10 gives 100.
        m_itemSize = TemplateLength(*line) + m_space;
    } else if (const auto grid = m_layoutGroup.As<GridLayoutGroup>()) {
        m_columnCount = grid->constraintCount;
        m_space = grid->spacing[Axis()];
        m_itemSize = grid->cellSize[Axis()] + m_space;
    }
}

// Only the first template is measured, and its length stands for every row. Where the group sets
// its children's length, the preferred size is taken instead of the template's present rectangle.
float UIWrapContent::TemplateLength(const LinearLayoutGroup& group) const {
    const Ref<UiRect>& source = _renderItems.front();
    const auto element = source->GetSceneObject()->GetComponent<LayoutElement>();
    const bool controlled = m_isVertical ? group.childControlHeight : group.childControlWidth;
    return controlled && element ? element->Measure(Axis()).preferred : source->GetRect().Size()[Axis()];
}

void UIWrapContent::MakeClones() {
    for (const Ref<UiRect>& source : _renderItems)
        WatchToggle(source->GetSceneObject());

    // With a viewport of 500, a spacing of 10 and an item size of 100, 6 rows are visible and 8
    // are made. They are 790 long, as no gap follows the last one.
    _curUnitIndex = _initUnitIndex = VisibleRows() + SPARE_ROWS;
    _initUnitSize = m_itemSize * static_cast<float>(_initUnitIndex) - m_space;
    for (std::int64_t i = 0; i < std::int64_t{m_columnCount} * _initUnitIndex; ++i) {
        // Templates take turns: with two of them, clones 0, 2 and 4 come from the first and 1, 3
        // and 5 from the second.
        const Ref<UiRect>& source = _renderItems[i % _renderItems.size()];
        const Ref<SceneObject> clone = Instantiate(source->GetSceneObject(), GetTransform());
        clone->SetName(Format("{0}_{1}", clone->Name(), i));
        m_itemGOList.push_back(clone);
        WatchToggle(clone);
    }
}

void UIWrapContent::WatchToggle(const Ref<SceneObject>& item) {
    const auto toggle = item->GetComponent<LazyLoadToggle>();
    if (!m_isToggleGroup || !toggle)
        return;
    // The index is read when the toggle changes, not when it is attached, because `UpdateItem`
    // gives a clone a new index whenever it shows another item.
    toggle->onValueChanged += [self = Ref(this), toggle](bool on) {
        if (on && self)
            self->m_lastToggleIndex = toggle->index;
    };
}

int UIWrapContent::VisibleRows() const {
    // The last row needs no gap after it, hence the added spacing: five rows of 90 with four gaps
    // of 10 fill 490, and (490 + 10) / 100 gives 5.
    return std::max(Math::CeilToInt((m_viewSize + m_space) / m_itemSize), 0);
}

void UIWrapContent::MoveContentTo(float position) {
    Vector2 anchored = GetUiRect()->AnchoredPosition();
    anchored[Axis()] = position;
    GetUiRect()->SetAnchoredPosition(anchored);
}

void UIWrapContent::UpdateContentSize() {
    m_viewSize = m_scrollRect->viewport->GetRect().Size()[Axis()];
    // A partly filled row counts as a whole one: 10 items in 3 columns make 4 rows.
    m_totalRowCount = _dataNum / m_columnCount + (_dataNum % m_columnCount > 0);
    m_contentSize = m_itemSize * static_cast<float>(m_totalRowCount) - m_space + m_initPadding.Total(Axis());
    UpdatePadding();
}

// Keeps the content as long as if every row existed. With an item size of 100, first row 3,
// paddings of 10, a content size of 2010 and clones 790 long, the start becomes 310 and the end
// 910. The end is worked out from the new start, so their order matters.
void UIWrapContent::UpdatePadding() {
    Padding padding = m_initPadding;
    int& start = m_isVertical ? padding.top : padding.left;
    int& end = m_isVertical ? padding.bottom : padding.right;
    start = Math::ToInt(m_itemSize * static_cast<float>(FirstRow()) + static_cast<float>(start));
    end = Math::ToInt(std::max(0.0f, m_contentSize - static_cast<float>(start) - _initUnitSize));
    SetPadding(padding);
}

void UIWrapContent::SetPadding(Padding padding) {
    m_layoutGroup->padding = padding;
    m_layoutGroup->SetDirty();
}

void UIWrapContent::Refresh() {
    // `UpdateContentSize` overwrites the count, which `RefreshInPlace` compares with the new one.
    const int oldRowCount = m_totalRowCount;
    UpdateContentSize();
    if (_initIndex == 0 || m_contentSize <= m_viewSize)
        return RefreshFromStart();
    if (_initIndex < 0)
        return RefreshInPlace(oldRowCount);

    // Read first: filling may ask for the next refresh.
    const int row = _initIndex;
    const bool moves = _resetPos;
    FillChildren(Which::All);
    // The divisor is the distance the content can scroll, above zero because content that fits has
    // returned earlier. Row 5 at 100 a row, in content of 2010 and a viewport of 510, gives 500 /
    // 1500, a third of the way.
    if (moves)
        JumpBy(row - FirstRow(), m_itemSize * static_cast<float>(row) / (m_contentSize - m_viewSize));
}

// The clones return to the first rows even without `resetPos`, which only decides whether the
// scroll position follows. `_curUnitIndex` is reset before the fill, because the children are
// numbered from the first row.
void UIWrapContent::RefreshFromStart() {
    const bool moves = _resetPos;
    _lastDelta = 0;
    _curUnitIndex = _initUnitIndex;
    SetPadding(m_initPadding);
    FillChildren(Which::All);
    if (moves)
        SetValue(m_isVertical ? 1 : 0);
}

void UIWrapContent::RefreshInPlace(int oldRowCount) {
    if (m_totalRowCount - 1 == oldRowCount) {
        Vector2 nudge;
        nudge[Axis()] = m_itemSize;
        OnScroll(nudge);
        // With one row more, clones already showing an item keep it; only those hidden for lack of
        // data need filling.
        return FillChildren(Which::Hidden);
    }
    if (m_totalRowCount < oldRowCount) {
        // The clones step back one row, and further if the data now ends before them, but never
        // past the first rows. With 8 rows of clones and `_curUnitIndex` at 12, a cut to 9 rows
        // gives 11 and then 9.
        _curUnitIndex = std::max(_curUnitIndex - 1, _initUnitIndex);
        if (const int last = std::max(_initUnitIndex, m_totalRowCount); _curUnitIndex > last) {
            _curUnitIndex = last;
            UpdatePadding();
        }
    }
    FillChildren(Which::All);
}

// `ResetPos` supplies the direction, `SetValue` the final position. `OnScroll` must come last, as
// it works out from that position how many rows to move.
void UIWrapContent::JumpBy(int rows, float fraction) {
    const Vector2 displacement = ResetPos(rows);
    // Switching it off ends a drag and its inertia.
    m_scrollRect->SetEnabled(false);
    // A vertical list counts its normalized position from the bottom, so a quarter of the way down
    // is 0.75.
    SetValue(m_isVertical ? 1 - fraction : fraction);
    OnScroll(displacement);
    m_scrollRect->SetEnabled(true);
}

void UIWrapContent::FillChildren(Which which) {
    int index = m_columnCount * FirstRow();
    // Works on a copy, since a fill callback may change the children during the walk. The index
    // also advances past skipped children, because a child's place decides its data item: with 3
    // columns and first row 4, child 0 shows item 12.
    for (const Ref<Transform>& child : std::vector(GetTransform()->Children())) {
        if (child && (which == Which::All || !child->GetSceneObject()->ActiveSelf()))
            UpdateItem(index, child);
        ++index;
    }
}

void UIWrapContent::UpdateItem(int realIndex, const Ref<Transform>& item) {
    const Ref<SceneObject> object = item->GetSceneObject();
    // Fills up an incomplete last row: with 10 items in 3 columns, the clones for 10 and 11 are
    // hidden and no callback runs for them.
    if (realIndex >= _dataNum)
        return object->SetActive(false);

    // Before it is activated: one that joins its group while still on would switch the selected one off.
    const auto toggle = m_isToggleGroup ? object->GetComponent<LazyLoadToggle>() : nullptr;
    if (toggle) {
        toggle->index = realIndex;
        SetQuietly(*toggle, realIndex == m_lastToggleIndex);
    }
    object->SetActive(true);
    // The quiet change above sent no notification, so the toggle is told its present state here.
    if (toggle)
        toggle->ToggleExOnValueChange(toggle->IsOn());
    if (UpdateItemAction)
        UpdateItemAction(realIndex, item);
}

void UIWrapContent::OnScroll(Vector2 position) {
    if (!HasClones())
        return;
    const float along = position[Axis()];
    const float scrolled = std::abs(Scrolled());
    // Towards the end, the normalized position falls in a vertical list and rises in a horizontal
    // one. An unchanged value takes the other branch.
    if (m_isVertical ? along < _lastDelta : along > _lastDelta) {
        const float firstRowEnd = m_itemSize * static_cast<float>(FirstRow() + 1) + m_initPadding.Before(Axis());
        // With an item size of 100, first row 3 and a start padding of 10, that row ends at 410.
        // At 560 the list is 150 past it, so two rows move, and the new first row spans 510 to
        // 610.
        if (scrolled > firstRowEnd)
            ExchangeChild(scrolled - firstRowEnd, true);
    } else {
        const auto endPadding = static_cast<float>(m_isVertical ? m_initPadding.bottom : m_initPadding.right);
        const float firstRowStart = m_itemSize * static_cast<float>(FirstRow()) + endPadding;
        if (scrolled < firstRowStart)
            ExchangeChild(scrolled - firstRowStart, false);
    }
    // Clamped so that a vertical list springing back from beyond its top, say from 1.1 to 1.05, is
    // not taken to scroll towards its end.
    _lastDelta = Math::Clamp01(along);
}

void UIWrapContent::ExchangeChild(float moveDelta, bool first2End) {
    for (int rows = Math::CeilToInt(std::abs(moveDelta) / m_itemSize); rows > 0; --rows) {
        // Stops when the clones already hold the last data row, or the first rows when going back,
        // however far the content has moved.
        if (first2End ? _curUnitIndex >= m_totalRowCount : _curUnitIndex <= _initUnitIndex)
            return;
        MoveRow(first2End);
        UpdatePadding();
    }
}

void UIWrapContent::MoveRow(bool first2End) {
    // Changed first, because the data row below is worked out from the new value.
    _curUnitIndex += first2End ? 1 : -1;
    const int row = first2End ? _curUnitIndex - 1 : FirstRow();
    const int lastRowStart = static_cast<int>(m_itemGOList.size()) - m_columnCount;
    const Vector3 step = (m_isVertical ? -Vector3::Up() : Vector3::Right()) * (first2End ? m_itemSize : -m_itemSize);

    const Transform& content = *GetTransform();
    for (int column = 0; column < m_columnCount; ++column) {
        const Ref<Transform> moved = content.GetChild(column + (first2End ? 0 : lastRowStart));
        // The moved row is placed one step beyond the row at the opposite end. With 24 clones in 3
        // columns, going forward puts children 0 to 2 one row past children 21 to 23.
        moved->SetLocalPosition(content.GetChild(column + (first2End ? lastRowStart : 0))->LocalPosition() + step);
        // What one fill throws must not leave the rows out of step with their indices.
        Log::Guard([&] { UpdateItem(column + m_columnCount * row, moved); });
    }
    // A separate loop, since reordering during the first one would shift the places it reads.
    // Taking the same place each time keeps the columns in order: going back, 23, 22 and 21 are
    // put first in turn and end up as 21, 22, 23.
    for (int column = 0; column < m_columnCount; ++column) {
        if (first2End)
            content.GetChild(0)->SetAsLastSibling();
        else
            content.GetChild(lastRowStart + m_columnCount - 1)->SetAsFirstSibling();
    }
}

void UIWrapContent::OnDragStart(const Ref<SceneObject>& /*go*/, Vector2 /*pointer*/) {
    // A new drag cancels both a pending snap and one under way.
    checkStopMove = openTweenAnim = false;
    EventExtension::SafeInvoke(OnScrollRectDrag);
}

void UIWrapContent::OnDragEnd(const Ref<SceneObject>& /*go*/, Vector2 /*pointer*/) {
    // The snap itself waits, as inertia may still carry the content on.
    checkStopMove = true;
    lastPosition = Vector3::Zero();
}

void UIWrapContent::StepSnap() {
    const Vector3 position = GetTransform()->LocalPosition();
    // The content counts as at rest once two checks in a row find it in the same position.
    if (checkStopMove && std::exchange(lastPosition, position) == position) {
        checkStopMove = false;
        targetPos = SnapTarget();
        animTime = 0;
        openTweenAnim = std::abs(targetPos - Scrolled()) >= MIN_SNAP_DISTANCE;
        if (!openTweenAnim)
            return AutoMoveByItemEnd.SafeInvoke();
    }
    if (!openTweenAnim)
        return;

    animTime = std::min(animTime + SNAP_SPEED * Time::DeltaTime(), 1.0f);
    openTweenAnim = animTime < 1;
    // Each step starts from the present position, so the glide covers ground faster than the
    // progress alone suggests. Progress is capped at 1, which lands exactly on the target after
    // about a third of a second.
    MoveContentTo(Math::Lerp(Scrolled(), targetPos, animTime));
    if (!openTweenAnim)
        AutoMoveByItemEnd.SafeInvoke();
}

float UIWrapContent::SnapTarget() const {
    const float position = Scrolled();
    const float limit = std::max(m_contentSize - m_viewSize, 0.0f);
    // Less than half a row from the end, the list goes to the end itself: with a limit of 1500 and
    // an item size of 100, 1460 leads to 1500. Content that fits the viewport has a limit of 0 and
    // returns there.
    if (std::abs(position) > limit - m_itemSize / 2)
        return m_isVertical ? std::trunc(limit) : -std::trunc(limit);
    const float intoRow = std::fmod(position, m_itemSize);
    // In a vertical list with an item size of 100, 520 goes back to 500 and 540 goes on to 600.
    return position - intoRow + (intoRow > SNAP_ON_FRACTION * m_itemSize ? m_itemSize : 0);
}

}  // namespace velk::ZoGUI
