#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/assets/asset.h"
#include "runtime/sequencer/track.h"

namespace velk {

/// Where a sequence's length comes from.
enum class DurationMode { BasedOnClips, FixedLength };

/// One stream of a sequence: what a director binds an object to.
struct SequenceOutput {
    /// Its track's name; several outputs may share one.
    std::string streamName;
    std::shared_ptr<Track> source;
};

/// A cut-scene: tracks, in groups, of clips and markers. Loaded from ".sequence" text (docs/sequencer.md) and played
/// by a `Director`. Main thread only.
class SequenceAsset final : public Asset {
public:
    SequenceAsset() = default;
    ~SequenceAsset() override;

    /// The tracks at its top, groups among them.
    std::vector<std::shared_ptr<Track>> tracks;
    double frameRate = 60;
    DurationMode durationMode = DurationMode::BasedOnClips;
    /// Its length in seconds with `DurationMode::FixedLength`.
    double fixedDuration = 0;

    /// Links every track to its group and to this, and puts clips and markers in time order. Loading does it; call it
    /// again after changing the tracks. Throws `FormatException` for a missing track, clip asset or marker, or a
    /// time that is negative or not a number.
    void Link();

    /// In seconds: the end of its last clip, or the fixed length.
    double Duration() const;
    /// The tracks that have outputs, depth first in the order they stand.
    std::vector<SequenceOutput> Outputs() const;
    /// Every track, groups included, depth first.
    std::vector<std::shared_ptr<Track>> AllTracks() const;
    /// The first track of that name, or null.
    std::shared_ptr<Track> FindTrack(std::string_view name) const;

private:
    void LinkTracks(const std::vector<std::shared_ptr<Track>>& list, const std::shared_ptr<GroupTrack>& group);
    void Unlink();
};

}  // namespace velk
