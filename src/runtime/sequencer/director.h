#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/delegate.h"
#include "runtime/scene/component.h"
#include "runtime/sequencer/sequence_asset.h"

namespace velk {

class SequenceGraph;
class SequenceInstance;

/// What a director does when its time reaches the end of the sequence.
enum class DirectorWrap {
    /// Stays at the end, still playing.
    Hold,
    /// Starts over, and delivers the markers again.
    Loop,
    /// Stops, as `Stop` does.
    None,
};

/// Which clock moves a playing director.
enum class DirectorUpdate {
    GameTime,
    UnscaledGameTime,
    /// Nothing: the owner sets the time and calls `Evaluate`.
    Manual,
};

enum class DirectorState { Stopped, Playing, Paused };

/// A binding written in content: the object for the first output of that stream name that is not yet bound.
struct DirectorBinding {
    std::string track;
    Ref<Object> object;

    bool operator==(const DirectorBinding&) const = default;
};

/// Plays a sequence on its scene object: builds the sequence's graph on `Play` and destroys it on `Stop`, and
/// evaluates it each frame (in `OnUpdate`) at its time. Markers go to the receivers of each track's bound object as
/// the time passes them. Main thread only. From inside the callbacks of its own evaluation, `Stop` and destruction
/// take effect as the evaluation ends, and `Play`, `Evaluate` and `Tick` do nothing.
class Director final : public Component {
public:
    Director();
    ~Director() override;

    /// What `Play` plays. A change reaches a playing director, and its bindings, only after `Stop`.
    Ref<SequenceAsset> sequence;
    DirectorWrap wrapMode = DirectorWrap::Hold;
    DirectorUpdate updateMode = DirectorUpdate::GameTime;
    /// The bindings that content gives; `SetBinding` overrides them. Like `sequence`, a change reaches a playing
    /// director only after `Stop`; the overrides stay over it.
    std::vector<DirectorBinding> bindings;
    /// The scene objects and assets that clips refer to by name, through `Resolve`.
    std::map<std::string, Ref<Object>> references;

    /// After the graph has started, and after a resume.
    Action<const Ref<Director>&> played;
    Action<const Ref<Director>&> paused;
    /// After the graph has gone. What the handlers of these three throw is logged.
    Action<const Ref<Director>&> stopped;

    /// Builds the graph when there is none and plays from the present time, which is evaluated at once; resumes
    /// when paused. Without a sequence it does nothing.
    void Play();
    void Pause();
    void Resume();
    /// Destroys the graph and rewinds to 0.
    void Stop();
    /// Evaluates the graph at the present time, building it when there is none: what a manual director is moved
    /// by. Markers are delivered as on a jump.
    void Evaluate();

    DirectorState State() const { return m_state; }
    double Time() const { return m_time; }
    /// A jump, forwards or backwards, within 0 and the duration; it takes effect at the next evaluation, and from
    /// inside a marker's delivery at once. Not-a-number is ignored.
    void SetTime(double time);
    double Duration() const;
    /// The speed of the graph's root; 0 freezes the sequence.
    double Speed() const;
    void SetSpeed(double speed);

    /// The object bound to `track`'s stream, or empty.
    Ref<Object> GetBinding(const Track* track) const;
    void SetBinding(const Track* track, const Ref<Object>& object);
    /// Binds every output of that stream name.
    void SetBinding(std::string_view streamName, const Ref<Object>& object);
    /// The object that `references` holds under `name`, or empty.
    Ref<Object> Resolve(std::string_view name) const;

    /// Null while stopped.
    SequenceGraph* Graph() const;
    /// What the sequence's tracks change on their bound objects.
    PreviewProperties GatherProperties() const;

    /// Moves the time by `seconds` of a clock, as a frame does for a director that isn't manual: wraps it, evaluates,
    /// and delivers the markers passed. Does nothing while stopped.
    void Tick(double seconds);

    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend class SequenceInstance;

    /// Evaluates at `to`, coming from `from`; `fromJump` delivers the markers at `from` too, and the retroactive ones
    /// that were passed over.
    void EvaluateSpan(double from, double to, double delta, bool fromJump);
    /// Ends the graph, raising `stopped` when `announce`; after the evaluation when one is under way.
    void Finish(bool announce);
    /// Makes the graph of `sequence`, with the bindings of `bindings` as they are now.
    void BuildGraph();
    /// The sequence being played, else `sequence`.
    const Ref<SequenceAsset>& Current() const;
    /// Fills the bindings from `bindings` for the current sequence, unless they were filled for it from the same
    /// list; a graph keeps the list that it was built with.
    void ApplyAuthoredBindings() const;
    /// Fills them afresh, with the overrides over them; a sequence that is not the one bound before drops those.
    void BindAuthored(const Ref<SequenceAsset>& current) const;
    /// `GetBinding` without a copy; empty when unbound.
    const Ref<Object>& BindingOf(const Track* track) const;
    void Announce(const Action<const Ref<Director>&>& event);
    /// Whether a jump has been asked for inside this evaluation, which ends its deliveries.
    bool JumpPending() const { return m_jumpPending; }

    std::unique_ptr<SequenceInstance> m_instance;
    DirectorState m_state = DirectorState::Stopped;
    double m_time = 0;
    double m_lastEvaluated = 0;
    double m_speed = 1;
    bool m_evaluated = false;
    bool m_jumpPending = false;
    bool m_stopPending = false;
    int m_evaluating = 0;
    /// What each track is bound to: `bindings` with `m_overrides` over them.
    mutable std::unordered_map<const Track*, Ref<Object>> m_bindings;
    /// What `SetBinding` gave, for the tracks of `m_boundSequence`.
    mutable std::unordered_map<const Track*, Ref<Object>> m_overrides;
    /// The sequence, and the copy of `bindings`, that `m_bindings` were filled from.
    mutable Ref<SequenceAsset> m_boundSequence;
    mutable std::vector<DirectorBinding> m_boundAuthored;
};

}  // namespace velk
