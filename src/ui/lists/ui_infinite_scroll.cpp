/*
 * Shows a window of data items, _firstIndex to _lastIndex, in the content's children from 1 on,
 * child 0 being the template. ShowFrom fills the window, and drags and inertia go through
 * ScrollValue, which near an edge moves one child to the other end and corrects the position by
 * its height. OnCreate must run before InitScroll, since it sets MaxCount, and UpdateItem must be
 * set by then for the first items to be filled.
 */
#include "ui/lists/ui_infinite_scroll.h"

#include <numeric>

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/time.h"
#include "runtime/ui/layout/layout_group.h"
#include "ui/root/zogui_tools.h"

namespace velk {
namespace {

constexpr int SPARE_CHILDREN = 3;
// In UI units, so it applies after the scaling from pixels.
constexpr float MAX_STEP = 40;
constexpr float EDGE_DAMPING = 0.9f;
constexpr std::size_t SPEEDS_KEPT = 11;
constexpr float INERTIA_DECAY = 3;
constexpr float MIN_INERTIA = 0.2f;

float HeightOf(const Ref<Transform>& child) {
    return child.As<UiRect>()->GetRect().height;
}

/// From the content's top down to the child's.
float DepthOf(const Ref<Transform>& child) {
    return -child.As<UiRect>()->AnchoredPosition().y;
}

}  // namespace

VELK_REGISTER_TYPE(UIInfiniteScroll, "UIInfiniteScroll")
    .Base<ScrollView>()
    .Field("Template", &UIInfiniteScroll::Template);

void UIInfiniteScroll::OnCreate() {
    horizontal = false;
    vertical = true;
    inertia = false;
    if (const auto group = content->GetSceneObject()->GetComponent<VerticalLayoutGroup>())
        _spacing = group->spacing;
    if (!Template)
        return D::error("Inspector面板中设置cell模板!");

    const Ref<UiRect> source = UiRect::Of(Template);
    // With pivot and anchors at the top left, a child's anchored y is minus its depth, which
    // DepthOf relies on.
    source->SetPivot({0, 1});
    source->SetAnchors({0, 1}, {0, 1});
    const float height = TemplateHeight();
    // A view of 1000 and a template of 200 give 5 + 3 = 8 children; a height of 0 gives 3.
    MaxCount =
        Math::ToInt((height > 0 ? std::max(View()->GetRect().height, 0.0f) / height : 0) + double{SPARE_CHILDREN});
    Template->SetActive(false);
    _scale = ZoGUI::ZoGUITools::ScreenHeight / static_cast<float>(std::max(Screen::Height, 1));
}

float UIInfiniteScroll::TemplateHeight() const {
    const auto element = Template->GetComponent<LayoutElement>();
    const LayoutSize wanted = element ? element->Height() : LayoutSize();
    for (const float height : {wanted.preferred, wanted.min, HeightOf(Template->GetTransform())})
        if (height > 0)
            return height;
    D::error("模板初始高度为0，请添加LayoutElement组件设置preferredHeight或minHeight");
    return 0;
}

void UIInfiniteScroll::InitScroll(int count) {
    _totalCount = std::max(count, 0);
    ShowFrom(0);
    SetPosition(0);
}

void UIInfiniteScroll::UpdateDataNum(int count) {
    if (_totalCount == 0 || count <= 0)
        return InitScroll(count);
    _totalCount = count;
    // The last shown item no longer exists, so the window is filled again to end at the new last
    // one.
    if (count <= _lastIndex)
        ScrollToPosition(count - 1);
}

void UIInfiniteScroll::ScrollToPosition(int index) {
    if (!CanScrollTo(index))
        return SetPosition(0);
    // Of 100 items with 8 children, index 97 starts the window at 92, so that it stays full up to
    // the end.
    ShowFrom(std::min(_totalCount - TotalCount(), index));
    SetPosition(_firstIndex < index ? std::min(ScrollLength, DepthOf(GetChild(index))) : 0);
}

void UIInfiniteScroll::ScrollToBottom(int index) {
    if (!CanScrollTo(index))
        return SetPosition(0);
    // With 8 children, index 20 starts the window at 13 and is its last item. Index 3 starts it at
    // 0, and the item's lower edge is then aligned below.
    ShowFrom(std::max(index - TotalCount() + 1, 0));
    if (index == _lastIndex)
        return SetPosition(ScrollLength);
    const Ref<Transform> child = GetChild(index);
    SetPosition(std::max(DepthOf(child) + HeightOf(child) - View()->GetRect().height, 0.0f));
}

void UIInfiniteScroll::ShowFrom(int first) {
    const int shown = TotalCount();
    _firstIndex = first;
    _lastIndex = first + shown - 1;
    // Runs over whichever is more, the children needed or those that exist, so that one loop both
    // adds and hides.
    for (int i = 0; i < std::max(shown, content->ChildCount() - 1); ++i) {
        const Ref<SceneObject> child =
            i + 1 < content->ChildCount() ? content->GetChild(i + 1)->GetSceneObject() : Instantiate(Template, content);
        child->SetActive(i < shown);
        if (i < shown)
            Fill(first + i, child->GetTransform());
    }
    UpdateScrollLength();
}

void UIInfiniteScroll::Fill(int index, const Ref<Transform>& child) {
    if (UpdateItem)
        UpdateItem(index, child);
}

void UIInfiniteScroll::UpdateScrollLength() {
    // Heights may just have changed, and the content's own is current only after a rebuild.
    Layout::RebuildNow(content);
    ScrollLength = content->GetRect().height - View()->GetRect().height;
    _top = 0.1f * ScrollLength;
    _bottom = 0.9f * ScrollLength;
}

void UIInfiniteScroll::ScrollValue(float deltaPixel) {
    const float delta = Math::Clamp(_scale * deltaPixel, -MAX_STEP, MAX_STEP);
    const float next = Position() + delta;
    // The direction counts too: a move away from an edge never recycles there.
    if (delta > 0 && next > _bottom)
        RecycleTowardsEnd(delta);
    else if (delta < 0 && next < _top)
        RecycleTowardsStart(delta);
    else
        SetPosition(next);
}

// These two count to the last shown child, since hidden ones may follow it.

void UIInfiniteScroll::RecycleTowardsEnd(float delta) {
    if (_lastIndex >= _totalCount - 1)
        return MoveAtEdge(delta);
    // Taken before the indices change, since GetChild counts from _firstIndex.
    const Ref<Transform> child = GetChild(_firstIndex);
    child->SetSiblingIndex(_lastIndex - _firstIndex + 1);
    ++_firstIndex;
    ++_lastIndex;
    // Uses the height before Fill can change it, as that is what vanished above the view. A child
    // of 200 with a spacing of 10 turns position 950 and a step of 20 into 760.
    SetPosition(Position() + delta - (HeightOf(child) + _spacing));
    Fill(_lastIndex, child);
    UpdateScrollLength();
}

void UIInfiniteScroll::RecycleTowardsStart(float delta) {
    if (_firstIndex <= 0)
        return MoveAtEdge(delta);
    const Ref<Transform> child = GetChild(_lastIndex);
    child->SetSiblingIndex(1);
    --_firstIndex;
    --_lastIndex;
    // Here the order is reversed: the height added above the view is the one that the child has
    // after filling and rebuilding.
    Fill(_firstIndex, child);
    UpdateScrollLength();
    SetPosition(Position() + HeightOf(child) + _spacing + delta);
}

void UIInfiniteScroll::MoveAtEdge(float delta) {
    // The factor shrinks with each step at an edge, 0.9, 0.81 and so on, until the next drag sets
    // it back to 1.
    _deltaLerp *= EDGE_DAMPING;
    const float next = Position() + _deltaLerp * delta;
    SetPosition(movementType == Movement::Clamped ? Math::Clamp(next, 0.0f, std::max(ScrollLength, 0.0f)) : next);
}

void UIInfiniteScroll::OnUpdate() {
    if (_onDrag || _endDragValue == 0)
        return;
    if (Position() > 0 && Position() < ScrollLength && std::abs(_endDragValue) > MIN_INERTIA) {
        // At 60 frames a second this takes off a twentieth: 20 becomes 19.
        _endDragValue = Math::Lerp(_endDragValue, 0.0f, INERTIA_DECAY * Time::DeltaTime());
        ScrollValue(_endDragValue);
    } else {
        _endDragValue = 0;
    }
}

void UIInfiniteScroll::OnBeginDrag(PointerEventData& data) {
    ScrollView::OnBeginDrag(data);
    _onDrag = true;
    _speedList.clear();
    UpdateScrollLength();
    _deltaLerp = 1;
}

void UIInfiniteScroll::OnDrag(PointerEventData& data) {
    ScrollValue(data.delta.y);
    _speedList.push_back(data.delta.y);
    if (_speedList.size() > SPEEDS_KEPT)
        _speedList.pop_front();
}

void UIInfiniteScroll::OnEndDrag(PointerEventData& data) {
    ScrollView::OnEndDrag(data);
    const float sum = std::accumulate(_speedList.begin(), _speedList.end(), 0.0f);
    // Averages the latest steps: 10, 20 and 30 leave 20. If the closing event has no vertical
    // movement, there is no inertia.
    _endDragValue = data.delta.y != 0 && !_speedList.empty() ? sum / static_cast<float>(_speedList.size()) : 0;
    _onDrag = false;
}

}  // namespace velk
