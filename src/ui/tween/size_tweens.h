#pragma once

#include "ui/tween/value_tween.h"

namespace velk {

class LayoutElement;
class UiRect;

namespace ZoGUI {

/// Changes the `SizeDelta` of a UI rectangle along one axis.
class RectSizeTween : public ValueTween<int> {
public:
    int value() override;
    void SetValue(int size) override;

protected:
    explicit RectSizeTween(float Vector2::*axis) : ValueTween(100, 100), m_axis(axis) {}

private:
    float Vector2::*m_axis;
    Ref<UiRect> m_rect;
};

class TweenWidth final : public RectSizeTween {
public:
    static Ref<TweenWidth> Begin(const Ref<UiRect>& rect, float duration, int width);

    TweenWidth() : RectSizeTween(&Vector2::x) {}
};

class TweenHeight final : public RectSizeTween {
public:
    static Ref<TweenHeight> Begin(const Ref<UiRect>& rect, float duration, int height);

    TweenHeight() : RectSizeTween(&Vector2::y) {}

    /// Shows its end, but still goes on running.
    void StopToEnd() override;
};

/// Changes the preferred size of a layout element along one axis: 0 is the width and 1 the height.
class LayoutSizeTween : public ValueTween<int> {
public:
    int value() override;
    void SetValue(int preferred) override;

protected:
    explicit LayoutSizeTween(int axis) : ValueTween(100, 100), m_axis(axis) {}

private:
    int m_axis;
    Ref<LayoutElement> m_element;
};

struct TweenLayoutWidth final : LayoutSizeTween {
    TweenLayoutWidth() : LayoutSizeTween(0) {}
};

struct TweenLayoutHeight final : LayoutSizeTween {
    TweenLayoutHeight() : LayoutSizeTween(1) {}
};

}  // namespace ZoGUI
}  // namespace velk
