#pragma once

#include "runtime/ui/canvas/ui_rect.h"

// An axis is 0 for widths and 1 for heights. All widths are settled before any height is asked for.
namespace velk {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 for the left or the top, 0.5 for the middle, 1 for the right or the bottom.
constexpr float AlignmentFraction(Alignment alignment, int axis) {
    return (axis == 0 ? static_cast<int>(alignment) % 3 : static_cast<int>(alignment) / 3) * 0.5f;
}

/// A negative part is no opinion.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    /// Its share of the room that is left over.
    float flexible = -1;
};

/// A component that knows how large its object wants to be.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual LayoutSize Measure(int axis) = 0;
    /// Of several opinions on an object, those of the highest priority count, and of those the largest.
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sizes or places rectangles during a rebuild.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;

    virtual void ApplyLayout(int axis) = 0;
    /// False for one that sizes its own object; those run first.
    virtual bool ControlsChildren() const { return false; }
};

struct Layout {
    /// Has the layout that `rect` is part of, if any, rebuilt in the next canvas update.
    static void MarkDirty(const Ref<UiRect>& rect);
    static void RebuildNow(const Ref<UiRect>& rect);
    static void RebuildDirty();
    static bool IsRebuilding();

    /// From its enabled elements; no part is negative, and `preferred` is at least `min`.
    static LayoutSize SizeOf(const UiRect& rect, int axis);
};

/// Overrides what the other components of its object want.
class LayoutElement : public UiComponent, public ILayoutElement {
public:
    LayoutSize Width() const { return m_width; }
    LayoutSize Height() const { return m_height; }
    void SetWidth(LayoutSize size);
    void SetHeight(LayoutSize size);

    /// Its parent's group passes it over.
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    LayoutSize Measure(int axis) override { return axis == 0 ? m_width : m_height; }
    int LayoutPriority() const override { return 1; }
    static void Describe(TypeBuilder<LayoutElement>& type);

private:
    void OnEnable() override { Layout::MarkDirty(GetUiRect()); }
    void OnDisable() override { Layout::MarkDirty(GetUiRect()); }

    LayoutSize m_width;
    LayoutSize m_height;
    bool m_ignoreLayout = false;
};

/// A component that lays something out, and asks for a rebuild when it is switched or resized. After changing one of
/// its fields, call `SetDirty`.
class LayoutController : public UiComponent, public ILayoutController {
public:
    void SetDirty() { Layout::MarkDirty(GetUiRect()); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectChanged() override { SetDirty(); }
};

/// Sizes its own object to what that wants.
class ContentSizeFitter final : public LayoutController {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    void ApplyLayout(int axis) override;

    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
};

}  // namespace velk
