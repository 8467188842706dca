#pragma once

#include "runtime/ui/canvas/ui_rect.h"

namespace velk {

/// Scales a panel up until it covers a very wide screen's width, or a narrow one's height.
class UIWHAdaptive final : public UiComponent {
public:
    /// Runs by itself at the start and whenever the screen's width changes.
    void RefreshAdapter();

private:
    void OnStart() override { RefreshAdapter(); }
    void OnUpdate() override;

    /// The screen's, in pixels, when it last adapted.
    int width = 0;
};

}  // namespace velk
