#pragma once

#include "runtime/ui/layout/layout.h"

namespace velk {

class ScrollView;

namespace ZoGUI {

/// Makes the scroll view beside it as high as its content while the layout above has room, and lets it scroll only
/// when there is none.
class ScrollViewSizeFit final : public LayoutElement {
public:
    /// Takes two or three frames. It starts by itself whenever the content, the view or the layout changes size.
    void AdjustViewHeight();

private:
    void OnStart() override { AdjustViewHeight(); }
    void OnLateUpdate() override;

    Routine Adjust();
    void Ask(float preferred, float flexible, bool scrolls);
    /// True when one differs from the last time.
    bool RememberSizes();

    Ref<ScrollView> _scrollRect;
    Ref<UiRect> _contentRect;
    /// Of the nearest layout group.
    Ref<UiRect> _rootRect;
    Vector2 lastContentSize;
    Vector2 lastViewSize;
    Vector2 lastRootSize;
    RoutineHandle m_adjustment;
    /// An adjustment has begun and not reached its end: deactivation may have cut it short.
    bool needAdjust = false;
};

}  // namespace ZoGUI
}  // namespace velk
