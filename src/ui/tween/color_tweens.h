#pragma once

#include "base/math/color.h"
#include "ui/tween/value_tween.h"

namespace velk {

class CanvasGroup;
class Graphic;
class Light;
class Material;

namespace ZoGUI {

/// Fades the graphic of an object without children, which keeps the colour it had at first. Any other object is faded
/// by a canvas group, added if need be.
class TweenAlpha final : public ValueTween<float, Overshoot::Cut> {
public:
    static Ref<TweenAlpha> Begin(const Ref<SceneObject>& go, float duration, float alpha);

    TweenAlpha() : ValueTween(1, 1) {}

    float value() override;
    void SetValue(float alpha) override;
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

private:
    void FindTarget();

    Ref<Graphic> m_graphic;
    Color m_color;
    Ref<CanvasGroup> m_group;
    bool triedMaskGraphic = false;
    bool triedCanvas = false;
};

/// Colours the object's graphic, material and light; without any of them, the first graphic below it. The light is
/// switched off while it is black.
class TweenColor final : public ValueTween<Color, Overshoot::Cut> {
public:
    static Ref<TweenColor> Begin(const Ref<SceneObject>& go, float duration, Color color);

    TweenColor() : ValueTween(Color::White(), Color::White()) {}

    Color value() override;
    void SetValue(Color color) override;

private:
    void FindTargets();

    bool m_searched = false;
    Ref<Graphic> m_graphic;
    Ref<Material> m_material;
    Ref<Light> m_light;
};

}  // namespace ZoGUI
}  // namespace velk
