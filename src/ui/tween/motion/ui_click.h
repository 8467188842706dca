#pragma once

#include "runtime/ui/controls/selectable.h"

namespace velk::ZoGUI {

class TweenPosition;
class TweenScale;

namespace Scripts::Interaction {

enum class ButtonAnimation { None, Scale, Offset };

/// Gives a control its press motion, while it is interactable, and its click sound.
class UIClick final : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public ISelectHandler {
public:
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    /// Only there to make the object selectable.
    void OnSelect(EventData&) override {}

    void Scale(Vector3 to);
    /// Moves by `to`, from where the last offset was going.
    void Offset(Vector3 to);
    /// To `maxSize` and then back.
    void PlayOnPointUpEffect();

    ButtonAnimation pressAnimation = ButtonAnimation::None;
    /// These two are multiples of `normal`.
    float maxSize = 1;
    float pressed = 0.96f;
    /// The object's scale when this was created.
    Vector3 normal = Vector3::One();
    Vector3 pressedOffset{1.3f, -1.3f, 0};
    float duration = 0.02f;
    /// The sound's row, if above 0.
    int mSoundPathSn = -1;
    /// Whether the UI's default sound stands in for a missing row.
    bool mIsPlayDefaultSound = false;

    // Only the authoring tools use these.
    bool mCustomize = false;
    std::string mEffectPath;

private:
    void OnCreate() override;

    bool Moves(ButtonAnimation animation) const;
    void ReturnToNormal() { Scale(normal); }

    Ref<Selectable> mSelectComponent;
    Ref<TweenScale> _cacheTweenScale;
    Ref<TweenPosition> m_lastOffset;
};

/// Presets for `UIClick`, for the authoring tools.
struct UIClickConfig final : Asset {
    struct ClickCfg {
        std::string mComment;
        Ref<Sprite> mSprite;
        int mSoundPathSn = 0;
        std::string mEffectPath;
        ButtonAnimation mAnimation = ButtonAnimation::None;
    };

    std::vector<ClickCfg> ClickCfgs;
};

}  // namespace Scripts::Interaction
}  // namespace velk::ZoGUI
