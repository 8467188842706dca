#pragma once

#include "runtime/graphics/resources/sprite.h"
#include "runtime/ui/events/handlers.h"
#include "runtime/ui/graphics/graphic.h"

namespace velk {

/// What a control's image shows in each state; an empty one leaves its own sprite.
struct SpriteState {
    Ref<Sprite> highlighted;
    Ref<Sprite> pressed;
    Ref<Sprite> selected;
    Ref<Sprite> disabled;
};

/// The base of the controls: it takes the selection when pressed and shows its state on a graphic. A subclass passes
/// on the callbacks that it overrides.
class Selectable : public UiComponent,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    /// Its own switch.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Active, enabled, switched on and locked by no group.
    bool IsInteractable() const;

    const SpriteState& GetSpriteState() const { return m_spriteState; }
    void SetSpriteState(SpriteState state);
    void Select();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData&) override { ChangeState(m_hovered, true); }
    void OnPointerExit(PointerEventData&) override { ChangeState(m_hovered, false); }
    void OnSelect(EventData&) override { ChangeState(m_selected, true); }
    void OnDeselect(EventData&) override { ChangeState(m_selected, false); }
    static void Describe(TypeBuilder<Selectable>& type);

    Transition transition = Transition::ColorTint;
    /// Its own object's, when left empty.
    Ref<Graphic> targetGraphic;

protected:
    /// Whether this is the left button or a finger, on a control that can be used.
    bool Accepts(const PointerEventData& data) const { return data.button == MouseButton::Left && IsInteractable(); }

private:
    void ChangeState(bool& flag, bool value);
    void ShowState();

    SpriteState m_spriteState;
    bool m_interactable = true;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_selected = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(EventData& data) override;

    Action<> onClick;
};

}  // namespace velk
