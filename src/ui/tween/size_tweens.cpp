/*
 * Reads and writes the width or height of a UI element as a whole number, so that a tween can
 * animate it. A step past the delay ends in SetValue with a rounded size, while Begin reads
 * value() first to start from the present one. When the object lacks the needed component, reading
 * gives 0 and writing does nothing.
 */
#include "ui/tween/size_tweens.h"

#include "base/reflection/describe.h"
#include "runtime/ui/layout/layout.h"

namespace velk::ZoGUI {

VELK_REGISTER_TWEEN(TweenWidth, "ZoGUI.TweenWidth");
VELK_REGISTER_TWEEN(TweenHeight, "ZoGUI.TweenHeight");
VELK_REGISTER_TWEEN(TweenLayoutWidth, "ZoGUI.TweenLayoutWidth");
VELK_REGISTER_TWEEN(TweenLayoutHeight, "ZoGUI.TweenLayoutHeight");

int RectSizeTween::value() {
    return Sibling(m_rect) ? Math::ToInt(m_rect->SizeDelta().*m_axis) : 0;
}

void RectSizeTween::SetValue(int size) {
    if (!Sibling(m_rect))
        return;
    Vector2 sizeDelta = m_rect->SizeDelta();
    // The other axis goes back as it was just read, so a width and a height tween can share one
    // object.
    sizeDelta.*m_axis = static_cast<float>(size);
    m_rect->SetSizeDelta(sizeDelta);
}

Ref<TweenWidth> TweenWidth::Begin(const Ref<UiRect>& rect, float duration, int width) {
    return BeginTowards<TweenWidth>(rect->GetSceneObject(), duration, width);
}

Ref<TweenHeight> TweenHeight::Begin(const Ref<UiRect>& rect, float duration, int height) {
    return BeginTowards<TweenHeight>(rect->GetSceneObject(), duration, height);
}

void TweenHeight::StopToEnd() {
    UITweener::StopToEnd();
    SetValue(to);
}

int LayoutSizeTween::value() {
    return Sibling(m_element) ? Math::ToInt(m_element->Measure(m_axis).preferred) : 0;
}

void LayoutSizeTween::SetValue(int preferred) {
    if (!Sibling(m_element))
        return;
    LayoutSize size = m_element->Measure(m_axis);
    size.preferred = static_cast<float>(preferred);
    if (m_axis == 0)
        m_element->SetWidth(size);
    else
        m_element->SetHeight(size);
}

}  // namespace velk::ZoGUI
