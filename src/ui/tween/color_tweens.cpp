/*
 * Fades or colours whatever a scene object has to draw with. The targets are looked up on the
 * first read or write of the value and kept from then on. Reading takes a single target, while
 * TweenColor writes to all that it found.
 */
#include "ui/tween/color_tweens.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/ui/canvas/masks.h"
#include "runtime/ui/graphics/graphic.h"

namespace velk::ZoGUI {

VELK_REGISTER_TWEEN(TweenAlpha, "ZoGUI.TweenAlpha");
VELK_REGISTER_TWEEN(TweenColor, "ZoGUI.TweenColor");

Ref<TweenAlpha> TweenAlpha::Begin(const Ref<SceneObject>& go, float duration, float alpha) {
    return BeginTowards<TweenAlpha>(go, duration, alpha);
}

void TweenAlpha::FindTarget() {
    // Tried once: an object that has children at this point goes to the canvas group for good,
    // even if they are removed later. The colour is taken here because SetValue replaces only its
    // alpha.
    if (!std::exchange(triedMaskGraphic, true) && GetTransform()->ChildCount() == 0 && Sibling(m_graphic))
        m_color = m_graphic->GetColor();
    // Reading the value gets here too, so it can already add the group.
    if (!m_graphic && !std::exchange(triedCanvas, true))
        m_group = GetSceneObject()->GetOrAddComponent<CanvasGroup>();
}

float TweenAlpha::value() {
    FindTarget();
    return m_graphic ? m_graphic->GetColor().a : m_group ? m_group->alpha : 1;
}

void TweenAlpha::SetValue(float alpha) {
    FindTarget();
    if (m_graphic)
        m_graphic->SetColor({m_color.r, m_color.g, m_color.b, alpha});
    else if (m_group)
        m_group->alpha = alpha;
}

Ref<TweenColor> TweenColor::Begin(const Ref<SceneObject>& go, float duration, Color color) {
    return BeginTowards<TweenColor>(go, duration, color);
}

void TweenColor::FindTargets() {
    if (std::exchange(m_searched, true))
        return;
    SceneObject& object = *GetSceneObject();
    m_graphic = object.GetComponent<Graphic>();
    m_light = object.GetComponent<Light>();
    if (const Ref<Renderer> renderer = object.GetComponent<Renderer>())
        m_material = renderer->OwnMaterial();
    if (!m_graphic && !m_light && !m_material)
        m_graphic = object.GetComponentInChildren<Graphic>();
}

Color TweenColor::value() {
    FindTargets();
    // With several targets, the graphic's colour stands for all, then the light's.
    if (m_graphic)
        return m_graphic->GetColor();
    if (m_light)
        return m_light->color;
    return m_material ? m_material->GetColor("_Color") : Color::Black();
}

void TweenColor::SetValue(Color color) {
    FindTargets();
    if (m_graphic)
        m_graphic->SetColor(color);
    if (m_material)
        m_material->SetColor("_Color", color);
    if (m_light) {
        m_light->color = color;
        // The sum decides, without alpha: 0.003 in each channel gives 0.009 and switches the light
        // off, 0.004 gives 0.012 and switches it on.
        m_light->SetEnabled(color.r + color.g + color.b > 0.01f);
    }
}

}  // namespace velk::ZoGUI
