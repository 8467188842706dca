#pragma once

#include "runtime/assets/asset.h"
#include "ui/tween/ui_tweener.h"

namespace velk::ZoGUI {

enum class UIAnimationType { Alpha, Rotation, Scale, Position };

/// Describes one tween.
struct UIAnimationData final : Asset {
    UIAnimationType _UIAnimationType = UIAnimationType::Alpha;
    UITweener::Style style = UITweener::Style::Once;
    /// The ends of a fade.
    float fFrom = 0;
    float fTo = 1;
    /// The ends of the other kinds.
    Vector3 v3From;
    Vector3 v3To;
    std::optional<Curve> animationCurve = UITweener::IdentityCurve();
    /// Not applied: `UIAnimation` always runs on game time.
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    /// Two descriptions of one kind share a tween, unless the first has a group other than 0.
    int tweenGroup = 0;
    EaseType easeType = EaseType::linear;
    bool relativeMove = false;
    bool revertOnClose = false;
};

struct UIAnimationDatas final : Asset {
    std::vector<Ref<UIAnimationData>> _animationDatas;
};

/// Plays its descriptions on its object each time that it is enabled: a window's opening motion.
class UIAnimation final : public Component {
public:
    /// Without a list it does nothing at all.
    std::optional<std::vector<Ref<UIAnimationData>>> _uiAnimationDatas;

    /// The pose at the latest enabling.
    Vector3 _cachedPos;
    Quaternion _cachedRotation;
    Vector3 _cachedScale;

    // Only its owner uses these.
    bool revertOnClose = false;
    std::string _animationPath;
    bool playing = false;

private:
    void OnEnable() override;
    Ref<UITweener> BeginTween(const UIAnimationData& data) const;

    std::vector<Ref<UITweener>> _tmpTweeners;
};

}  // namespace velk::ZoGUI
