#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "base/math/color.h"
#include "base/math/shapes.h"

namespace velk {

/// How a scroll bar looks. A fixed width (of a vertical bar) or height (of a horizontal one) of 0 keeps the skin's.
struct GuiStyle {
    float fixedWidth = 0;
    float fixedHeight = 0;
};

/// Immediate-mode controls for developer tools, drawn over everything else on the screen, the UI included. Each frame,
/// after the late updates, the GUI pass calls its handlers, which draw that frame's controls; what they return
/// reflects the pointer of that frame. Rectangles are screen pixels from the top left, y downwards. A control drawn
/// outside a pass throws `InvalidOperationException`. Main thread only.
///
/// The controls are also recorded, so that a test can read what a pass drew and inject clicks and drags without a
/// window; injected pointer states win over the real pointer while there are any.
struct DebugGui {
    /// Joins the GUI pass of every frame, after those subscribed before, once however often it is called. A handler
    /// that throws is logged, and the scroll views that it left open are closed.
    static void Subscribe(const Action<>& handler);
    static void Unsubscribe(const Action<>& handler);
    /// Multiplies the colours of the controls drawn from now on; white at the start of each pass.
    static inline Color color = Color::White();

    /// The skin's style of scroll views and their bars.
    static GuiStyle ScrollViewStyle();

    /// True in the pass in which a click on it ends.
    static bool Button(Rect rect, std::string_view label);
    static void Label(Rect rect, std::string_view text);
    /// The value after the pointer's drag in this pass, or `value` unchanged when it was not touched.
    static float HorizontalSlider(Rect rect, float value, float leftValue, float rightValue);
    /// Controls up to `EndScrollView` lie in `content`, shown through `area` shifted by `offset`; while the offset is
    /// zero, a point of the content at `area`'s top left stands there. Bars appear only where the content is larger
    /// than what the other bar leaves of the area. Returns the offset, in whole pixels within the content, after the
    /// pointer's scrolling in this pass.
    static Vector2 BeginScrollView(Rect area, Vector2 offset, Rect content, const GuiStyle& horizontalBar,
                                   const GuiStyle& verticalBar);
    static void EndScrollView();

    /// A control as a pass drew it, in screen pixels (a scroll view's shift applied).
    struct Control {
        enum class Kind { Button, Label, Slider, ScrollView };
        Kind kind = Kind::Label;
        std::string text;
        Rect rect;
        /// A slider's value as drawn.
        float value = 0;
        Color color = Color::White();
    };
    /// Those of the last finished pass, in the order they were drawn.
    static const std::vector<Control>& DrawnControls();
    /// The first drawn control with exactly this text; null when there is none.
    static const Control* FindControl(std::string_view text);

    /// A press and release at `point`, in screen pixels from the top left: the pointer moves there in the next pass,
    /// goes down in the one after and up in the third, where the click lands.
    static void InjectClick(Vector2 point);
    /// The pointer moves to `from` in the next pass, goes down there in the second, is dragged to `to` in the third and
    /// released there in the fourth.
    static void InjectDrag(Vector2 from, Vector2 to);
    /// Pointer states not yet used.
    static int PendingInjections();
};

}  // namespace velk
