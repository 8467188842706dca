#pragma once

#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/events/handlers.h"

namespace velk {

class FoldPageItem;

/// A strip of pages that folds like a concertina as it is dragged, and snaps to whole double pages.
class FoldPageCtrol final : public UiComponent, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    /// Starts a strip of `count` pages of that width; give it each with `InitPage`, in order.
    void Init(int count, float width);
    void InitPage(const Ref<SceneObject>& page, int index);
    /// Moves the fold by so much, and hangs each page from the one before.
    void Fold(float delta);

    void OnBeginDrag(PointerEventData&) override { _fold = false; }
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    /// The pages that are shown.
    int Count = 5;
    /// Has `Init` work out `Count` from the strip's width.
    bool AutoCount = false;
    /// How deep the first and the second fold go, in page widths.
    float Z_Value1 = 0.4f;
    float Z_Value2 = 0.2f;
    /// The speed of a snap.
    float Lerp = 10;

private:
    void OnCreate() override { GetUiRect()->SetPivot({1, 0.5f}); }
    void OnUpdate() override;

    std::vector<Ref<FoldPageItem>> list;
    /// The pages that can fold away; an even number.
    int _left = 0;
    float _width = 0;
    /// How far it is folded, never above 0, and where a snap is taking that.
    float _delta = 0;
    float _end = 0;
    /// A snap is under way.
    bool _fold = false;
};

}  // namespace velk
