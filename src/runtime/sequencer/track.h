#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reflection/fwd.h"
#include "runtime/sequencer/marker.h"
#include "runtime/sequencer/sequence_clip.h"

namespace velk {

class GroupTrack;
class SceneObject;
class SequenceAsset;

/// The properties that tracks change on their bound objects, so that a preview can put them back.
class PreviewProperties {
public:
    struct Entry {
        Ref<Object> target;
        std::string property;
    };

    void Add(const Ref<Object>& target, std::string property) { m_entries.push_back({target, std::move(property)}); }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

/// A row of a sequence: clips that drive its bound object through a mixer, and markers. A plain track has a mixer
/// that does nothing; subclasses register with `.Base<Track>()` and make the mixer of their kind. Held by its
/// sequence, or by its group.
class Track {
public:
    Track() = default;
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;
    virtual ~Track() = default;

    /// Its stream's name, which other tracks may share.
    std::string name;
    /// A muted track, or one in a muted group, plays nothing and delivers no markers.
    bool muted = false;
    /// In the order of their starts, once the sequence is linked.
    std::vector<SequenceClip> clips;
    /// In the order of their times, once the sequence is linked.
    std::vector<std::shared_ptr<Marker>> markers;

    /// The group that holds it; null for one at the top of its sequence, or before the sequence is linked.
    std::shared_ptr<GroupTrack> GetParentGroup() const { return m_group.lock(); }
    /// The sequence that holds it; null before it is linked or once the sequence is gone.
    SequenceAsset* GetSequence() const { return m_sequence; }
    /// It, or a group that holds it, is muted.
    bool IsMutedInGroup() const;
    /// Whether it drives an object of its own and so has a stream. A group hasn't.
    virtual bool HasOutput() const { return true; }

    /// The playable that mixes its clips, with `inputCount` ports (one for each clip). `owner` is the director's
    /// object.
    virtual Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>& owner, int inputCount);
    /// Names what the track changes on `bound`. Nothing, unless a subclass says.
    virtual void GatherProperties(const Ref<Object>& /*bound*/, PreviewProperties& /*properties*/) const {}

private:
    friend class SequenceAsset;

    std::weak_ptr<GroupTrack> m_group;
    SequenceAsset* m_sequence = nullptr;
};

/// Holds tracks, to be folded, muted and named together; it plays nothing itself.
class GroupTrack final : public Track {
public:
    std::vector<std::shared_ptr<Track>> tracks;

    bool HasOutput() const override { return false; }
};

/// Bound to a scene object (or a component of one), which it shows while any of its clips is active and hides
/// otherwise. The object's own state is put back when the sequence stops.
class ActivationTrack final : public Track {
public:
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>& owner, int inputCount) override;
};

/// Holds markers only; bound to the object whose receivers hear them, or to nothing for the director's own.
class SignalTrack final : public Track {};

/// The scene object of `bound`: itself, or the object of a component. Empty for anything else.
Ref<SceneObject> SceneObjectOf(const Ref<Object>& bound);

}  // namespace velk
