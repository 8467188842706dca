/*
 * Turns drags into the folding of a strip of pages. Init must come before InitPage, since each
 * page takes its place and its range from Count and _left. Drags and snaps both go through Fold,
 * which hands every page after the first the point where the one before it in the list ended.
 */
#include "ui/lists/fold_page_ctrol.h"

#include "base/reflection/describe.h"
#include "runtime/scene/time.h"
#include "ui/lists/fold_page_item.h"

namespace velk {
namespace {

/// Released further than so many page widths into a double page, the strip snaps on.
constexpr float SNAP_ON_PAGES = 1.3f;
constexpr float SNAP_TOLERANCE = 0.2f;

}  // namespace

VELK_REGISTER_TYPE(FoldPageCtrol, "FoldPageCtrol")
    .Base<UiComponent>()
    .Field("Count", &FoldPageCtrol::Count)
    .Field("AutoCount", &FoldPageCtrol::AutoCount)
    .Field("Z_Value1", &FoldPageCtrol::Z_Value1)
    .Field("Z_Value2", &FoldPageCtrol::Z_Value2)
    .Field("Lerp", &FoldPageCtrol::Lerp);

void FoldPageCtrol::Init(int count, float width) {
    if (AutoCount && width > 0)
        Count = Math::FloorToInt(GetUiRect()->GetRect().width / width);
    // The excess is rounded up to an even number: with Count 5, 7 pages give 2 and 8 give 4.
    _left = std::max((count - Count + 1) / 2 * 2, 0);
    list.clear();
    _width = width;
    _delta = 0;
    _fold = false;
}

void FoldPageCtrol::InitPage(const Ref<SceneObject>& page, int index) {
    const Ref<FoldPageItem> item = page->AddComponent<FoldPageItem>();
    item->Init(Count - 1 - index, _left, this);
    list.push_back(item);
}

void FoldPageCtrol::Fold(float delta) {
    std::erase_if(list, [](const Ref<FoldPageItem>& page) { return !page; });
    if (list.empty())
        return;
    Vector3 hinge = list.front()->GetTransform()->LocalPosition();
    for (const Ref<FoldPageItem>& page : list) {
        page->UpdatePos(delta, hinge);
        hinge = page->Pos;
    }
}

void FoldPageCtrol::OnDrag(PointerEventData& data) {
    // Only the total is limited here; each page limits its own travel.
    _delta = Math::Clamp(_delta + data.delta.x, -_width * static_cast<float>(_left), 0.0f);
    Fold(data.delta.x);
}

void FoldPageCtrol::OnEndDrag(PointerEventData& /*data*/) {
    if (_width <= 0)
        return;
    _fold = true;
    // With a width of 100, -250 is 50 into a double page and returns to -200, while -350 is 150
    // into it and goes on to -400.
    const float into = std::fmod(-_delta, 2 * _width);
    _end = _delta + into - (into < SNAP_ON_PAGES * _width ? 0 : 2 * _width);
}

void FoldPageCtrol::OnUpdate() {
    if (!_fold)
        return;
    const float next = Math::Lerp(_delta, _end, Time::DeltaTime() * Lerp);
    // Fold takes a step, not a total, hence the difference from the old _delta.
    Fold(next - std::exchange(_delta, next));
    _fold = std::abs(next - _end) >= SNAP_TOLERANCE;
}

}  // namespace velk
