#pragma once

#include <deque>

#include "runtime/ui/controls/scroll_view.h"

namespace velk {

/// A vertical scroll view that moves through a long list by recycling a few children of its content, with its own
/// speed limit, inertia and edge damping. The content has a vertical layout group and a size fitter.
class UIInfiniteScroll final : public ScrollView {
public:
    /// Shows `count` items from the start.
    void InitScroll(int count);
    /// Keeps the place, unless the list has become too short for it.
    void UpdateDataNum(int count);
    /// These two bring an item to the top or the bottom of the view. A bad index only moves the content to its top.
    void ScrollToPosition(int index);
    void ScrollToBottom(int index);
    /// Scrolls as a drag of so many pixels would.
    void ScrollValue(float deltaPixel);
    /// After items have changed their heights.
    void UpdateScrollLength();
    void Dispose() { UpdateItem = nullptr; }

    /// The child that shows a data item. Throws `IndexOutOfRangeException` far from the view.
    Ref<Transform> GetChild(int index) const { return content->GetChild(index - _firstIndex + 1); }
    /// The children that the list can fill.
    int TotalCount() const { return std::min(_totalCount, MaxCount); }
    float Position() const { return content->AnchoredPosition().y; }
    void SetPosition(float y) { content->SetAnchoredPosition({content->AnchoredPosition().x, y}); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    /// The content's first child; it stays inactive.
    Ref<SceneObject> Template;
    /// Fills a child with the data item of that index.
    Action<int, const Ref<Transform>&> UpdateItem;
    /// The most children that it uses: those that fit the view, and three.
    int MaxCount = 0;
    /// The content's height less the viewport's.
    float ScrollLength = 0;

private:
    float TemplateHeight() const;
    bool CanScrollTo(int index) const { return index >= 0 && index < _totalCount && content->ChildCount() >= 2; }
    /// Fills the children from data item `first` on, making those that are missing and hiding the rest.
    void ShowFrom(int first);
    void Fill(int index, const Ref<Transform>& child);
    void RecycleTowardsEnd(float delta);
    void RecycleTowardsStart(float delta);
    void MoveAtEdge(float delta);

    int _totalCount = 0;
    /// The data items in the first and the last of the shown children.
    int _firstIndex = 0;
    int _lastIndex = -1;
    float _spacing = 0;
    /// UI units for each pixel.
    float _scale = 1;
    /// Beyond these positions a child is recycled.
    float _top = 0;
    float _bottom = 0;

    bool _onDrag = false;
    std::deque<float> _speedList;
    /// What is left of the inertia, in pixels a frame.
    float _endDragValue = 0;
    /// How much of a move still has an effect at an end of the list.
    float _deltaLerp = 1;
};

}  // namespace velk
