/*
 * Works out, for a moment of the sequence, whether a clip is active, how much it weighs and where
 * in its content it stands. Inside its span the weight comes from its fades; outside, the window
 * given by the caller and the extrapolation mode decide, and the time is folded back into the
 * clip. Clip-in and speed are applied last. Nothing is stored, so moments can be sampled in any
 * order.
 */
#include "runtime/sequencer/sequence_clip.h"

#include <algorithm>
#include <cmath>

#include "base/reflection/describe.h"

namespace velk {
namespace {

/// Seconds since the start, for a time `sinceStart` outside a clip of length `length`.
double Extrapolate(ClipExtrapolation mode, double sinceStart, double length) {
    switch (mode) {
        case ClipExtrapolation::Hold: return std::clamp(sinceStart, 0.0, length);
        // `floor` makes times before the start wrap to the clip's end: with length 4, -1 gives 3
        // and 9 gives 1. A length of 0 would divide by zero.
        case ClipExtrapolation::Loop: return length > 0 ? sinceStart - std::floor(sinceStart / length) * length : 0;
        case ClipExtrapolation::PingPong: {
            if (length <= 0)
                return 0;
            // One period runs there and back: with length 4 it is 8, so 5 becomes 3 on the way
            // back, and -1 has phase 7 and becomes 1.
            const double phase = sinceStart - std::floor(sinceStart / (2 * length)) * 2 * length;
            return phase <= length ? phase : 2 * length - phase;
        }
        case ClipExtrapolation::Continue: return sinceStart;
        case ClipExtrapolation::None: break;
    }
    return 0;
}

}  // namespace

ClipSample SequenceClip::SampleAt(double time, double extendFrom, double extendTo, bool holdEnd, ClipCaps caps) const {
    const double end = End();
    const auto fade = [&](double at) {
        if (!HasCaps(caps, ClipCaps::Blending))
            return 1.0f;
        // With an ease-in of 1 and a blend-in of 2, a clip starting at 10 weighs 0.5 at 11. Where
        // both fades overlap, the lower weight wins.
        const double in = std::max(easeIn, blendIn);
        const double out = std::max(easeOut, blendOut);
        double weight = 1;
        if (in > 0)
            weight = std::min(weight, (at - start) / in);
        if (out > 0)
            weight = std::min(weight, (end - at) / out);
        return static_cast<float>(std::clamp(weight, 0.0, 1.0));
    };

    ClipSample sample;
    double sinceStart = time - start;
    // The end is excluded so that of two clips that touch, only the later is active at the shared
    // moment.
    if (time >= start && (time < end || (holdEnd && time <= end))) {
        sample.weight = fade(time);
    } else {
        const bool before = time < start;
        // `extendTo` is excluded for the same reason: the next clip may start there.
        if (before ? time < extendFrom : time >= extendTo)
            return sample;
        const ClipExtrapolation mode = !HasCaps(caps, ClipCaps::Extrapolation) ? ClipExtrapolation::None
                                       : before                                ? preExtrapolation
                                                                               : postExtrapolation;
        if (mode == ClipExtrapolation::None)
            return sample;
        // Outside its time a clip keeps the weight of its nearer edge, so that a faded clip stays faded.
        sample.weight = fade(before ? start : end);
        sinceStart = Extrapolate(mode, sinceStart, duration);
    }
    sample.active = true;
    // Folding happened in sequence seconds, so a loop repeats after the clip's duration whatever
    // its speed. Clip-in 2, speed 1.5 and 4 seconds since the start give 8.
    sample.localTime =
        (HasCaps(caps, ClipCaps::ClipIn) ? clipIn : 0) + sinceStart * (HasCaps(caps, ClipCaps::Speed) ? speed : 1);
    return sample;
}

VELK_REGISTER_ENUM(ClipExtrapolation, "ClipExtrapolation",
                   {{"None", ClipExtrapolation::None},
                    {"Hold", ClipExtrapolation::Hold},
                    {"Loop", ClipExtrapolation::Loop},
                    {"PingPong", ClipExtrapolation::PingPong},
                    {"Continue", ClipExtrapolation::Continue}});

VELK_REGISTER_TYPE(ClipAsset, "ClipAsset");

VELK_REGISTER_TYPE(SequenceClip, "SequenceClip")
    .Field("start", &SequenceClip::start)
    .Field("duration", &SequenceClip::duration)
    .Field("clipIn", &SequenceClip::clipIn)
    .Field("speed", &SequenceClip::speed)
    .Field("easeIn", &SequenceClip::easeIn)
    .Field("easeOut", &SequenceClip::easeOut)
    .Field("blendIn", &SequenceClip::blendIn)
    .Field("blendOut", &SequenceClip::blendOut)
    .Field("preExtrapolation", &SequenceClip::preExtrapolation)
    .Field("postExtrapolation", &SequenceClip::postExtrapolation)
    .Field("asset", &SequenceClip::asset);

}  // namespace velk
