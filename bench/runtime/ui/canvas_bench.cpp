/*
 * Compares canvas updates that find nothing, or one changed label, to do with updates after all
 * 2,000 graphics were marked dirty. Window updates once in its constructor, so that first-time
 * work stays out of the timing. Both sides go through Canvas::UpdateAll, which makes each target a
 * fraction of the full rebuild.
 */
#include "bench/support/comparison.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/graphics/image.h"
#include "runtime/ui/text/text.h"

namespace velk::bench {
namespace {

/// 2,000 graphics: rows of a picture and a label.
struct Window {
    Window() {
        const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->GetTransform();
        for (int i = 0; i < 1000; ++i) {
            const Ref<UiRect> row = UiRect::Create("Row", root);
            label = UiRect::Create("Label", row)->GetSceneObject()->AddComponent<Text>();
            label->SetText("Item " + std::to_string(i));
            graphics.insert(graphics.end(), {row->GetSceneObject()->AddComponent<Image>(), label});
        }
        Canvas::UpdateAll();
    }

    void UpdateAllDirty() const {
        for (const Ref<Graphic>& graphic : graphics)
            graphic->SetVerticesDirty();
        Canvas::UpdateAll();
    }

    std::vector<Ref<Graphic>> graphics;
    // Overwritten for each row, so it ends as the label of the last one.
    Ref<Text> label;
};

}  // namespace

VELK_BENCHMARK(CanvasIdle) {
    const Window window;
    Compare({.target = 0.02, .noAllocation = true}, Canvas::UpdateAll, [&] { window.UpdateAllDirty(); });
}

VELK_BENCHMARK(CanvasOneChange) {
    const Window window;
    unsigned score = 0;
    const auto changeOne = [&] {
        // The score changes on each call, so the label never gets the text it already holds.
        window.label->SetText(std::to_string(++score));
        Canvas::UpdateAll();
    };
    Compare({.target = 0.1}, changeOne, [&] { window.UpdateAllDirty(); });
}

}  // namespace velk::bench
