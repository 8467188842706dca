/*
 * Works out a sorting order and writes it, with the sorting layer, to a canvas or a sorting group.
 * The setters end in the `SetDepth` with three arguments, which stores the values and refreshes; a
 * refresh before the start creates the sorter itself through `Init`.
 */
#include "ui/effects/sorting/ui_depth.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/ui/canvas/canvas.h"

namespace velk {

VELK_REGISTER_TYPE(UIDepthBase, "UIDepthBase").Base<Component>();
VELK_REGISTER_TYPE(UIDepth, "UIDepth")
    .Base<UIDepthBase>()
    .Field("sortLayer", &UIDepth::sortLayer)
    .Field("isUI", &UIDepth::isUI)
    .Field("isUpdateSortLayerId", &UIDepth::isUpdateSortLayerId)
    .Field("order", &UIDepth::order)
    .Field("sortingLayer", &UIDepth::sortingLayer);

void UIDepth::Init() {
    // `isUI` picks the sorter at the first call, so it must be set before that.
    if (std::exchange(m_Init, true))
        return;
    if (isUI) {
        uiCanvas = GetSceneObject()->GetOrAddComponent<Canvas>();
        uiCanvas->SetOverrideSorting(true);
    } else {
        sortingGroup = GetSceneObject()->GetOrAddComponent<SortingGroup>();
    }
}

void UIDepth::RefreshDepth() {
    Init();
    const auto apply = [this](const auto& sorter) {
        if (!sorter)
            return;
        sorter->sortingOrder = GetDepth();
        sorter->sortingLayer = sortingLayer;
    };
    isUI ? apply(uiCanvas) : apply(sortingGroup);
}

int UIDepth::GetDepth() const {
    const int depth = m_BaseDepth + order;
    // Base 100 and index 5 give 105. If the parent went from 90 to 200, the result is 105 + 200 -
    // 90 = 215; with the parent at 105 or lower it stays 105.
    return autoFix && curParentDepth > depth ? depth + curParentDepth - baseParentDepth : depth;
}

void UIDepth::SetDepth(int index, int baseDepth, int layer) {
    order = index;
    m_BaseDepth = baseDepth;
    sortingLayer = layer;
    RefreshDepth();
}

void UIDepth::SetDepthAutoFix(int layer, int baseParent, int curParent) {
    InitDepthAutoFix(order, m_BaseDepth, layer, baseParent, curParent, true);
}

void UIDepth::InitDepthAutoFix(int index, int baseDepth, int layer, int baseParent, int curParent, bool fix) {
    baseParentDepth = baseParent;
    curParentDepth = curParent;
    autoFix = fix;
    // Comes last, since it applies the parent's depths at once.
    SetDepth(index, baseDepth, layer);
}

}  // namespace velk
