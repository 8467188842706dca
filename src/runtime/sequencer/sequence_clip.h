#pragma once

#include <memory>

#include "runtime/sequencer/clip_asset.h"

namespace velk {

/// How a clip plays outside its own time, up to its neighbour or the sequence's edge.
enum class ClipExtrapolation { None, Hold, Loop, PingPong, Continue };

/// Where a clip stands at one moment of its sequence.
struct ClipSample {
    bool active = false;
    float weight = 0;
    /// In the clip's own time: from its clip-in, at its speed.
    double localTime = 0;
};

/// One clip on a track: when it plays, how its weight fades and what it plays. Times are sequence seconds.
struct SequenceClip {
    double start = 0;
    double duration = 1;
    /// How far into its content it starts.
    double clipIn = 0;
    /// How fast its content runs.
    double speed = 1;
    /// Fades of its own at its start and end, and the overlaps with its neighbours; the longer of each pair counts.
    double easeIn = 0;
    double easeOut = 0;
    double blendIn = 0;
    double blendOut = 0;
    ClipExtrapolation preExtrapolation = ClipExtrapolation::None;
    ClipExtrapolation postExtrapolation = ClipExtrapolation::None;
    /// Null for a clip that only marks a span of time, such as an activation clip.
    std::shared_ptr<ClipAsset> asset;

    double End() const { return start + duration; }
    ClipCaps Capabilities() const { return asset ? asset->Capabilities() : ClipCaps::None; }

    /// At `time`, for a clip that may extrapolate back to `extendFrom` and on to `extendTo`. At its very end it is
    /// active only when `holdEnd` (the end of the sequence); its weight falls linearly over its fades.
    ClipSample SampleAt(double time, double extendFrom, double extendTo, bool holdEnd) const {
        return SampleAt(time, extendFrom, extendTo, holdEnd, Capabilities());
    }
    /// The same with its asset's capabilities known.
    ClipSample SampleAt(double time, double extendFrom, double extendTo, bool holdEnd, ClipCaps caps) const;
};

}  // namespace velk
