/*
 * Runs the input module of the first enabled event system, finds the graphics under a screen point
 * and hands the selection from one object to another. A raycast gathers hits from the root
 * canvases, ranks them together and returns them foremost first. The list of enabled systems is
 * shared by all of them, and its front is the current one.
 */
#include "runtime/ui/events/event_system.h"

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/ui/canvas/canvas_batches.h"
#include "runtime/ui/events/input_module.h"
#include "runtime/ui/graphics/graphic.h"

namespace velk {
namespace {

std::vector<Ref<EventSystem>>& EnabledSystems() {
    static Immortal<std::vector<Ref<EventSystem>>> systems;
    return *systems;
}

void ProcessInput() {
    if (const Ref<EventSystem> system = EventSystem::Current())
        if (const Ref<InputModule> module = system->GetSceneObject()->GetComponent<InputModule>();
            module && module->Enabled())
            module->Process();
}

struct Hit {
    /// The camera's depth, sorting layer, sorting order, then the order of drawing.
    std::tuple<float, int, int, std::size_t> rank;
    RaycastResult result;
};

void CollectHits(Canvas& root, Vector2 point, std::vector<Hit>& hits) {
    const Ref<Camera> camera = root.EventCamera();
    int depth = 0;
    // A copy: filters are other people's code.
    for (const auto& batch : std::vector(root.Batches().All())) {
        const Ref<Canvas>& sorter = batch->context.sorter;
        if (batch->role == CanvasBatch::Role::MaskEnd)
            continue;
        for (const Ref<Graphic>& graphic : batch->graphics) {
            // Counts graphics that aren't hit too, so that `depth` is a place in the drawing
            // order: if only the third is hit, it gets 3.
            ++depth;
            if (!graphic || !sorter || !graphic->raycastTarget || !graphic->Hits(point, camera))
                continue;
            const auto raycaster = graphic->GetSceneObject()->GetComponentInParent<GraphicRaycaster>();
            // Only the raycaster found by the lookup counts; if it is missing or disabled, the
            // graphic lets the pointer through.
            if (raycaster && raycaster->Enabled())
                hits.push_back(
                    {{camera ? camera->depth : INFINITY, sorter->sortingLayer, sorter->sortingOrder, hits.size()},
                     {graphic->GetSceneObject(), camera, depth}});
        }
    }
}

}  // namespace

VELK_REGISTER_TYPE(EventSystem, "EventSystem")
    .Base<Component>()
    .Field("dragThreshold", &EventSystem::dragThreshold)
    .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);

Ref<EventSystem> EventSystem::Current() {
    return EnabledSystems().empty() ? nullptr : EnabledSystems().front();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Hit> hits;
    for (const Ref<Canvas>& root : Canvas::Roots())
        if (root)
            CollectHits(*root, screenPoint, hits);
    std::ranges::stable_sort(hits, std::greater(), &Hit::rank);

    std::vector<RaycastResult> results;
    for (Hit& hit : hits)
        results.push_back(std::move(hit.result));
    return results;
}

void EventSystem::SetSelected(const Ref<SceneObject>& object) {
    if (m_announcing || object == m_selected)
        return;
    m_announcing = true;
    EventData data;
    // The new selection is stored before anyone is told, so the `OnDeselect` of the old object
    // already sees it in `Selected`. Going from A to B, A is deselected first, then B selected.
    UiEvents::Execute(std::exchange(m_selected, object), &IDeselectHandler::OnDeselect, data);
    UiEvents::Execute(m_selected, &ISelectHandler::OnSelect, data);
    m_announcing = false;
}

void EventSystem::OnEnable() {
    FrameLoop::Subscribe(FrameStage::UiEvents, ProcessInput);
    // Added at the back, so a system enabled later waits until those before it are disabled.
    EnabledSystems().emplace_back(this);
}

void EventSystem::OnDisable() {
    // Leaves the list before cancelling, so that whatever the cancelling sets off finds the next
    // system, or none, as the current one.
    std::erase(EnabledSystems(), Ref<EventSystem>(this));
    if (const Ref<InputModule> module = GetSceneObject()->GetComponent<InputModule>())
        module->CancelPointers();
}

}  // namespace velk
