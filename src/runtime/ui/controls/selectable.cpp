/*
 * Turns pointer, selection and submit callbacks into a control's look and clicks. The callbacks
 * set flags and then run `ShowState`, which picks one look from all the flags and puts it on the
 * target graphic as a tint or a sprite. A press also asks the event system for the selection,
 * which comes back through `OnSelect`.
 */
#include "runtime/ui/controls/selectable.h"

#include "base/reflection/describe.h"
#include "runtime/ui/canvas/masks.h"
#include "runtime/ui/events/event_system.h"
#include "runtime/ui/graphics/image.h"

namespace velk {
namespace {

constexpr Color HIGHLIGHTED_TINT{0.96f, 0.96f, 0.96f, 1};
constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1};
constexpr Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

}  // namespace

VELK_REGISTER_ENUM(Selectable::Transition, "Selectable.Transition",
                   {{"None", Selectable::Transition::None},
                    {"ColorTint", Selectable::Transition::ColorTint},
                    {"SpriteSwap", Selectable::Transition::SpriteSwap}});
VELK_REGISTER_TYPE(SpriteState, "SpriteState")
    .Field("highlighted", &SpriteState::highlighted)
    .Field("pressed", &SpriteState::pressed)
    .Field("selected", &SpriteState::selected)
    .Field("disabled", &SpriteState::disabled);
VELK_REGISTER_TYPE(Selectable, "Selectable");
VELK_REGISTER_TYPE(Button, "Button").Base<Selectable>();

// A member, so that it can name the private fields.
void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Base<UiComponent>()
        .Field("interactable", &Selectable::m_interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("spriteState", &Selectable::m_spriteState);
}

void Selectable::SetInteractable(bool interactable) {
    ChangeState(m_interactable, interactable);
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetSceneObject());
}

void Selectable::SetSpriteState(SpriteState state) {
    m_spriteState = std::move(state);
    ShowState();
}

void Selectable::Select() {
    if (const Ref<EventSystem> system = EventSystem::Current())
        system->SetSelected(GetSceneObject());
}

void Selectable::OnEnable() {
    if (!targetGraphic)
        targetGraphic = GetSceneObject()->GetComponent<Graphic>();
    ShowState();
}

// Forgets the pointer and the selection, so that the control doesn't look pressed or hovered when
// it is enabled again.
void Selectable::OnDisable() {
    m_hovered = m_pressed = m_selected = false;
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (!Accepts(data))
        return;
    ChangeState(m_pressed, true);
    Select();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Doesn't ask `IsInteractable`: a control switched off during the press must still let go of
    // it.
    if (data.button == MouseButton::Left)
        ChangeState(m_pressed, false);
}

void Selectable::ChangeState(bool& flag, bool value) {
    flag = value;
    ShowState();
}

void Selectable::ShowState() {
    // The first condition that holds wins. A selected control under the pointer is tinted 0.78
    // while pressed and 0.96 once released, and shows the `selected` sprite rather than
    // `highlighted`. With no flag set, white and an empty sprite undo the earlier look.
    const auto [tint, sprite] = !m_interactable ? std::pair(DISABLED_TINT, m_spriteState.disabled)
                                : m_pressed     ? std::pair(PRESSED_TINT, m_spriteState.pressed)
                                : m_selected    ? std::pair(HIGHLIGHTED_TINT, m_spriteState.selected)
                                : m_hovered     ? std::pair(HIGHLIGHTED_TINT, m_spriteState.highlighted)
                                                : std::pair(Color::White(), Ref<Sprite>());
    if (targetGraphic && transition == Transition::ColorTint)
        targetGraphic->SetTint(tint);
    else if (const Ref<Image> image = targetGraphic.As<Image>(); image && transition == Transition::SpriteSwap)
        image->SetOverrideSprite(sprite);
}

void Button::OnPointerClick(PointerEventData& data) {
    if (Accepts(data) && onClick)
        onClick();
}

// A submit has no mouse button to test, so this asks `IsInteractable` where a click asks
// `Accepts`.
void Button::OnSubmit(EventData&) {
    if (IsInteractable() && onClick)
        onClick();
}

}  // namespace velk
