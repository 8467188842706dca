/*
 * Times a frame that runs 2,000 looping position tweens against a loop that does the same easing,
 * curve and interpolation by hand. Both sides write to the same transforms.
 */
#include "bench/support/comparison.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/time.h"
#include "ui/tween/transform_tweens.h"

namespace velk::bench {

VELK_BENCHMARK(TweenFrame) {
    struct PlainTween {
        Transform* target;
        Vector3 from;
        Vector3 to;
        EaseType easing;
        Curve curve = ZoGUI::UITweener::IdentityCurve();
        float factor = 0;
    };

    std::vector<PlainTween> plain;
    for (int i = 0; i < 2000; ++i) {
        const auto tween = ZoGUI::TweenPosition::Begin(SceneObject::Create(), 1, {100, 50, 0});
        tween->style = ZoGUI::UITweener::Style::Loop;
        // Spreads the tweens over 33 easings, which the plain copies share.
        tween->easeType = static_cast<EaseType>(i % 33);
        plain.push_back({tween->GetTransform().Get(), tween->from, tween->to, tween->easeType});
    }

    Compare({.target = 2, .noAllocation = true}, &FrameLoop::RunFrame, [&] {
        for (PlainTween& tween : plain) {
            // Subtracting 1 keeps what went past the end: 1.0004 goes on at 0.0004.
            if ((tween.factor += 0.001f) > 1)
                tween.factor -= 1;
            // As a tween shapes it: an easing that overshoots keeps its overshoot past the curve's ends.
            const float eased = Ease(tween.easing, tween.factor);
            const float within = Math::Clamp01(eased);
            float shaped = tween.curve.Evaluate(within);
            // With a curve from 0 to 1, an eased 1.1 gives 1 + 0.1 * 1 = 1.1, and the unclamped
            // interpolation carries it past `to`.
            if (eased != within)
                shaped += (eased - within) * (tween.curve.Evaluate(1) - tween.curve.Evaluate(0));
            tween.target->SetLocalPosition(Math::LerpUnclamped(tween.from, tween.to, shaped));
        }
    });
    FrameLoop::Shutdown();
}

}  // namespace velk::bench
