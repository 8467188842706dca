/*
 * Checks a tree of tracks, ties it together and answers questions about it. `Link` tests the
 * numbers, sets the pointers from tracks to their sequence and group, and sorts clips and markers
 * in place, so it has to run before code that counts on time order. The queries share one
 * depth-first walk and keep no results, so they reflect the tracks as they are at the call. Tracks
 * are shared and may outlive the sequence, which therefore clears their pointers to it when it is
 * destroyed.
 */
#include "runtime/sequencer/sequence_asset.h"

#include <algorithm>
#include <cmath>

#include "base/function_ref.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"

namespace velk {
namespace {

constexpr int MAX_GROUP_DEPTH = 64;

void CheckTime(double value, std::string_view what, const std::string& place) {
    // NaN compares false with everything, so `value < 0` alone would let it through; `isfinite`
    // stops it, and infinity too.
    if (!std::isfinite(value) || value < 0)
        throw FormatException(Format("{0}: the {1} must be a number of 0 or more.", place, what));
}

void CheckClip(const SequenceClip& clip, const std::string& place) {
    const std::pair<double, std::string_view> times[] = {
        {clip.start, "start"},      {clip.duration, "duration"}, {clip.clipIn, "clip-in"},    {clip.easeIn, "ease-in"},
        {clip.easeOut, "ease-out"}, {clip.blendIn, "blend-in"},  {clip.blendOut, "blend-out"}};
    for (const auto& [value, what] : times)
        CheckTime(value, what, place);
    // Zero is refused as well: content time is multiplied by the speed and would stand still.
    if (!std::isfinite(clip.speed) || clip.speed <= 0)
        throw FormatException(Format("{0}: the speed must be a number above 0.", place));
}

void ForEachTrack(const std::vector<std::shared_ptr<Track>>& list,
                  FunctionRef<void(const std::shared_ptr<Track>&)> visit) {
    for (const std::shared_ptr<Track>& track : list) {
        // Null entries are passed over because the destructor walks the list even when `Link`
        // threw for a missing track.
        if (!track)
            continue;
        visit(track);
        if (const auto group = std::dynamic_pointer_cast<GroupTrack>(track))
            ForEachTrack(group->tracks, visit);
    }
}

}  // namespace

SequenceAsset::~SequenceAsset() {
    Unlink();
}

void SequenceAsset::Link() {
    // A throw from here on leaves the tracks before the faulty one already linked and sorted.
    if (!std::isfinite(frameRate) || frameRate <= 0)
        throw FormatException("The frame rate must be a number above 0.");
    // Checked in both duration modes, so a bad value is refused even while the length comes from
    // the clips.
    CheckTime(fixedDuration, "fixed duration", Name());
    LinkTracks(tracks, nullptr);
}

void SequenceAsset::LinkTracks(const std::vector<std::shared_ptr<Track>>& list,
                               const std::shared_ptr<GroupTrack>& group) {
    int depth = 0;
    // Counts the groups above this list: a chain of 64 passes, one of 65 throws. The walk needs
    // each group's own parent, so `m_group` is set below before the recursion.
    for (auto parent = group; parent; parent = parent->GetParentGroup())
        if (++depth > MAX_GROUP_DEPTH)
            throw FormatException("Groups nest too deep.");

    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::shared_ptr<Track>& track = list[i];
        // Names the spot for error messages by index from 0: the second track of group "Crowd" is
        // "Crowd/track 1".
        const std::string place = Format("{0}track {1}", group ? group->name + "/" : "", i);
        if (!track)
            throw FormatException(place + ": the track is missing.");
        track->m_sequence = this;
        track->m_group = group;

        for (std::size_t c = 0; c < track->clips.size(); ++c)
            CheckClip(track->clips[c], Format("{0} '{1}', clip {2}", place, track->name, c));
        // Sorted only after the checks: a NaN start would break the ordering, and messages give
        // the clip's index as it was loaded. Clips with equal starts keep their order.
        std::ranges::stable_sort(track->clips, {}, &SequenceClip::start);

        for (std::size_t m = 0; m < track->markers.size(); ++m) {
            const std::shared_ptr<Marker>& marker = track->markers[m];
            const std::string markerPlace = Format("{0} '{1}', marker {2}", place, track->name, m);
            if (!marker)
                throw FormatException(markerPlace + ": the marker is missing.");
            CheckTime(marker->time, "time", markerPlace);
            marker->m_parent = track;
        }
        // The projection dereferences each marker, so the null check above must have passed for
        // all of them.
        std::ranges::stable_sort(track->markers, {},
                                 [](const std::shared_ptr<Marker>& marker) { return marker->time; });

        if (const auto inner = std::dynamic_pointer_cast<GroupTrack>(track))
            LinkTracks(inner->tracks, inner);
    }
}

void SequenceAsset::Unlink() {
    // Clears only the pointer to the sequence; the links to groups stay.
    ForEachTrack(tracks, [](const std::shared_ptr<Track>& track) { track->m_sequence = nullptr; });
}

double SequenceAsset::Duration() const {
    if (durationMode == DurationMode::FixedLength)
        return fixedDuration;
    // Starts at 0, the result when there are no clips. Clips of muted tracks count too: spans 2 to
    // 5 and 1 to 7 give 7.
    double end = 0;
    ForEachTrack(tracks, [&](const std::shared_ptr<Track>& track) {
        for (const SequenceClip& clip : track->clips)
            end = std::max(end, clip.End());
    });
    return end;
}

std::vector<SequenceOutput> SequenceAsset::Outputs() const {
    std::vector<SequenceOutput> outputs;
    // Muted tracks are listed here, although `SequenceInstance` leaves them out of its graph.
    ForEachTrack(tracks, [&](const std::shared_ptr<Track>& track) {
        if (track->HasOutput())
            outputs.push_back({track->name, track});
    });
    return outputs;
}

std::vector<std::shared_ptr<Track>> SequenceAsset::AllTracks() const {
    std::vector<std::shared_ptr<Track>> all;
    ForEachTrack(tracks, [&](const std::shared_ptr<Track>& track) { all.push_back(track); });
    return all;
}

std::shared_ptr<Track> SequenceAsset::FindTrack(std::string_view name) const {
    for (const std::shared_ptr<Track>& track : AllTracks())
        if (track->name == name)
            return track;
    return nullptr;
}

VELK_REGISTER_ENUM(DurationMode, "DurationMode",
                   {{"BasedOnClips", DurationMode::BasedOnClips}, {"FixedLength", DurationMode::FixedLength}});

// The links and the time order are not among the fields, so `Link` has to follow a read.
VELK_REGISTER_TYPE(SequenceAsset, "SequenceAsset")
    .Base<Asset>()
    .Field("tracks", &SequenceAsset::tracks)
    .Field("frameRate", &SequenceAsset::frameRate)
    .Field("durationMode", &SequenceAsset::durationMode)
    .Field("fixedDuration", &SequenceAsset::fixedDuration);

}  // namespace velk
