/*
 * Answers how groups and masks above an object affect it, and keeps a counted list of material
 * copies with a changed stencil state. Modifiers do not touch the batches themselves: switching
 * one on or off marks the root canvas, whose next listing reads them afresh.
 */
#include "runtime/ui/canvas/masks.h"

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/graphics/graphic.h"

namespace velk {
namespace {

// One entry for each pair of base material and stencil state; `users` counts the `Acquire` calls
// not yet released.
struct StencilCopy {
    Ref<Material> base;
    Ref<Material> copy;
    int users;
};

std::vector<StencilCopy>& StencilCopies() {
    static Immortal<std::vector<StencilCopy>> copies;
    return *copies;
}

}  // namespace

VELK_REGISTER_TYPE(CanvasGroup, "CanvasGroup")
    .Base<UiComponent>()
    .Field("alpha", &CanvasGroup::alpha)
    .Field("interactable", &CanvasGroup::interactable)
    .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
VELK_REGISTER_TYPE(RectMask, "RectMask").Base<UiComponent>();
VELK_REGISTER_TYPE(Mask, "Mask").Base<UiComponent>().Field("showMaskGraphic", &Mask::showMaskGraphic);

bool CanvasModifier::AcceptsHit(Vector2 screenPoint, const Ref<Camera>& camera) {
    return GetUiRect()->ContainsScreenPoint(screenPoint, camera);
}

void CanvasModifier::OnEnable() {
    Canvas::MarkStructureChanged(*GetSceneObject());
}

void CanvasModifier::OnDisable() {
    Canvas::MarkStructureChanged(*GetSceneObject());
}

bool CanvasGroup::AllowsInteraction(SceneObject& object) {
    return std::ranges::none_of(object.GetComponentsInParent<CanvasGroup>(),
                                [](const Ref<CanvasGroup>& group) { return group->Enabled() && !group->interactable; });
}

// The object's own mask is left out, as it clips only what is below. A canvas that overrides
// sorting ends the search, but a mask on that canvas's object has been counted by then.
int Mask::DepthOf(SceneObject& object) {
    int depth = 0;
    object.SearchUp(Include::Inactive, [&](SceneObject& above) {
        const Ref<Mask> mask = above.GetComponent<Mask>();
        const Ref<Graphic> shape = above.GetComponent<Graphic>();
        depth += &above != &object && mask && mask->Enabled() && shape && shape->Enabled();
        const Ref<Canvas> canvas = above.GetComponent<Canvas>();
        return canvas && canvas->OverrideSorting();
    });
    return std::min(depth, MAX_DEPTH);
}

StencilState Mask::InsideOf(int depth) {
    // One bit for each enclosing mask: depth 3 gives 0b111, so a pixel passes only where all three
    // have drawn.
    const auto bits = static_cast<std::uint8_t>((1 << depth) - 1);
    return depth == 0 ? StencilState() : StencilState{StencilState::Test::Equal, bits, bits};
}

Ref<Material> StencilMaterials::Acquire(const Ref<Material>& base, StencilState stencil) {
    if (!base)
        return base;
    // A copy that was destroyed elsewhere is passed over and a new one made.
    for (StencilCopy& entry : StencilCopies())
        if (entry.base == base && entry.copy && entry.copy->state.stencil == stencil)
            return ++entry.users, entry.copy;

    const Ref<Material> copy = base->Clone();
    copy->state.stencil = stencil;
    StencilCopies().push_back({base, copy, 1});
    return copy;
}

// Each `Acquire` needs exactly one release; one too many would take the copy from another user.
void StencilMaterials::Release(const Ref<Material>& material) {
    const auto entry = std::ranges::find(StencilCopies(), material, &StencilCopy::copy);
    if (entry == StencilCopies().end() || --entry->users > 0)
        return;
    Destroy(entry->copy);
    StencilCopies().erase(entry);
}

}  // namespace velk
