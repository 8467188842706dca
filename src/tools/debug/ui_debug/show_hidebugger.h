#pragma once

#include <vector>

#include "tools/debug/ui_debug/debug_config.h"

namespace velk {
class Renderer;
}

namespace velk::UIDebug {

class ButtonTemplate;

/// Hides and shows one kind of renderer: a button that leaves the collected renderers out of drawing (they stay
/// enabled) or brings them back, with how many there are and how many the main camera sees.
class ShowHidebugger : public DebugConfig {
public:
    void OnAdd() override;
    /// "显示;" or "隐藏;" with the counts; while showing, the renderers are collected afresh first.
    std::string Record() override;
    /// Fills `mrs` and `incameraCount` from the loaded scenes.
    virtual void CollectMr() {}

    /// Renderers that are gone by then are skipped.
    void Hide();
    void Show();
    void UpdateBtnText();
    /// Whether the renderer's bounds meet the main camera's view; false without a main camera.
    static bool InCamera(const Renderer& render);

    std::vector<Ref<Renderer>> mrs;
    bool showing = true;
    Ref<ButtonTemplate> btn;
    int incameraCount = 0;

protected:
    /// Empties the collection, then adds each of `renderers` and counts those in view.
    template <class List>
    void Collect(const List& renderers) {
        mrs.clear();
        incameraCount = 0;
        for (const auto& renderer : renderers) {
            mrs.push_back(renderer);
            incameraCount += InCamera(*renderer);
        }
    }

private:
    std::string CountText() const;
    void OnClick();
};

/// The mesh renderers of alpha-tested geometry: enabled, with a first material in render queue 2450.
class AlphaTestShowHideDebugger final : public ShowHidebugger {
public:
    static constexpr int ALPHA_TEST_QUEUE = 2450;

    void CollectMr() override;
    std::string Record() override { return "AlphaTest: " + ShowHidebugger::Record(); }
};

/// The enabled skinned mesh renderers.
class SkinnedMeshShowHideDebugger final : public ShowHidebugger {
public:
    void CollectMr() override;
    std::string Record() override { return "SkinnedMeshrender: " + ShowHidebugger::Record(); }
};

}  // namespace velk::UIDebug
