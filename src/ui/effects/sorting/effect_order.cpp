/*
 * Three components that deal in sorting orders. Two write theirs in each update, one to the
 * renderers it collected at the start, the other to a canvas as an offset from the root canvas, so
 * a changed field shows from the next update on. The third copies its canvas's order into a field.
 */
#include "ui/effects/sorting/effect_order.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/sorting_layers.h"
#include "runtime/system/log.h"
#include "runtime/ui/canvas/canvas.h"

namespace velk {

VELK_REGISTER_TYPE(UIEffectRenderqueue, "UIEffectRenderqueue")
    .Base<Component>()
    .Field("RenderSortQueue", &UIEffectRenderqueue::RenderSortQueue);
VELK_REGISTER_TYPE(UIEffectCanvas, "UIEffectCanvas")
    .Base<Component>()
    .Field("CustomSortOrder", &UIEffectCanvas::CustomSortOrder);
VELK_REGISTER_TYPE(UIEffectRelativeCanvas, "UIEffectRelativeCanvas")
    .Base<Component>()
    .Field("CanvasOrderRelativeRoot", &UIEffectRelativeCanvas::CanvasOrderRelativeRoot)
    .Field("CurrentCanvas", &UIEffectRelativeCanvas::CurrentCanvas);

void UIEffectRenderqueue::OnStart() {
    // Inactive renderers are collected too, because the list is not gathered again when they are
    // switched on later.
    m_effectRenders = GetSceneObject()->GetComponentsInChildren<Renderer>(Include::Inactive);
    for (const Ref<Renderer>& renderer : m_effectRenders)
        renderer->sortingLayer = SortingLayers::IdOf("Default");
}

void UIEffectRenderqueue::OnUpdate() {
    for (const Ref<Renderer>& renderer : m_effectRenders)
        if (renderer)
            renderer->sortingOrder = RenderSortQueue;
}

void UIEffectCanvas::InitCustomSortOrder() {
    if (const Ref<Canvas> canvas = GetSceneObject()->GetComponent<Canvas>())
        CustomSortOrder = canvas->sortingOrder;
}

void UIEffectRelativeCanvas::OnCreate() {
    // Searched before a canvas is added below, so that the search cannot find that one.
    const Ref<Canvas> nearest = GetSceneObject()->GetComponentInParent<Canvas>();
    if (nearest)
        m_rootCanvas = nearest->RootCanvas();
    else
        Log::Error("no root canvas");

    CurrentCanvas = GetSceneObject()->GetComponent<Canvas>();
    if (!CurrentCanvas) {
        CurrentCanvas = GetSceneObject()->AddComponent<Canvas>();
        // A canvas that was already there keeps its own setting.
        CurrentCanvas->SetOverrideSorting(true);
    }
}

void UIEffectRelativeCanvas::OnUpdate() {
    // With the root at 100 and an offset of 5, this gives 105.
    if (m_rootCanvas && CurrentCanvas)
        CurrentCanvas->sortingOrder = m_rootCanvas->sortingOrder + CanvasOrderRelativeRoot;
}

}  // namespace velk
