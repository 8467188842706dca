#pragma once

#include "runtime/ui/controls/selectable.h"

namespace velk::ZoGUI {

class TweenScale;

/// Shrinks a button while it is pressed, and pops it past its size on release. A mirrored target stays mirrored.
class UIButtonScale final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData&) override { PlayOnPointUpEffect(); }

    /// A button that is not interactable goes to `normal` instead.
    void Scale(Vector3 to);
    /// To `maxSize` and then to `normal`, interactable or not.
    void PlayOnPointUpEffect();

    /// Its own transform, when left empty.
    Ref<Transform> tweenTarget;
    Ref<Button> button;
    Vector3 pressed{0.88f, 0.88f, 0.88f};
    Vector3 maxSize{1.1f, 1.1f, 1.1f};
    Vector3 normal = Vector3::One();
    float duration = 0.05f;
    float PressedToMaxDuration = 0.05f;
    float MaxToNormalDuration = 0.02f;
    bool HavePressed = false;

    // Only the game logic uses these.
    static inline std::string clickSound = "ui_se_button_common.wav";
    static inline std::string clickGraySound = "ui_se_error.wav";
    std::string buttonSound;
    Vector3 hover = Vector3::One();
    bool IsGray = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    TweenScale& BeginScale(Vector3 to, float seconds);
    void ReturnToNormal();

    Ref<TweenScale> cacheTweenScale;
};

}  // namespace velk::ZoGUI
