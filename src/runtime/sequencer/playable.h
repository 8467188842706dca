#pragma once

#include <memory>
#include <span>
#include <typeinfo>
#include <vector>

#include "runtime/scene/ref.h"

namespace velk {

class Playable;
class SequenceGraph;

/// What one evaluation tells a playable.
struct FrameInfo {
    /// Sequence seconds since the previous evaluation, times the clip's speed; 0 for an evaluation without playing.
    double deltaTime = 0;
    /// The playable's weight in its mixer; 1 for a mixer.
    float weight = 1;
};

namespace detail {

/// A behaviour of any type, and the callbacks that it has.
class BehaviourBox {
public:
    explicit BehaviourBox(bool processes) : processes(processes) {}
    virtual ~BehaviourBox() = default;
    virtual const std::type_info& Type() const = 0;
    virtual void OnPlay(Playable& playable, const FrameInfo& info) = 0;
    virtual void OnPause(Playable& playable, const FrameInfo& info) = 0;
    virtual void ProcessFrame(Playable& playable, const FrameInfo& info, const Ref<Object>& bound) = 0;
    virtual void OnPlayableDestroy(Playable& playable) = 0;

    /// It has a `ProcessFrame`: the others are rare enough to be called anyway.
    const bool processes;
};

template <class T>
class BehaviourOf final : public BehaviourBox {
public:
    template <class... Args>
    explicit BehaviourOf(Args&&... args)
        : BehaviourBox(requires(T& value, Playable& playable, const FrameInfo& info, const Ref<Object>& bound) {
              value.ProcessFrame(playable, info, bound);
          }), value(std::forward<Args>(args)...) {}

    const std::type_info& Type() const override { return typeid(T); }

    void OnPlay(Playable& playable, const FrameInfo& info) override {
        if constexpr (requires { value.OnPlay(playable, info); })
            value.OnPlay(playable, info);
    }

    void OnPause(Playable& playable, const FrameInfo& info) override {
        if constexpr (requires { value.OnPause(playable, info); })
            value.OnPause(playable, info);
    }

    void ProcessFrame(Playable& playable, const FrameInfo& info, const Ref<Object>& bound) override {
        if constexpr (requires { value.ProcessFrame(playable, info, bound); })
            value.ProcessFrame(playable, info, bound);
    }

    void OnPlayableDestroy(Playable& playable) override {
        if constexpr (requires { value.OnPlayableDestroy(playable); })
            value.OnPlayableDestroy(playable);
    }

    T value;
};

}  // namespace detail

/// What a playable does, the data of one clip or the mixer of one track, is a behaviour: a value of any class, made
/// for one graph and destroyed with it. It may have any of these members, which the director calls on the main thread
/// inside its evaluation; one that throws is logged, and the others still run:
///
///     /// Starts or resumes playing: a clip when it becomes active, a mixer when the director plays or resumes.
///     void OnPlay(Playable& playable, const FrameInfo& info);
///     /// Stops playing: a clip when it becomes inactive, anything that plays when the director pauses or stops.
///     void OnPause(Playable& playable, const FrameInfo& info);
///     /// Each evaluation: a clip's only while it is active, before its mixer's; a mixer's every time, after its
///     /// clips', with every input, those of weight 0 included. `bound` is the object bound to the track, or empty.
///     void ProcessFrame(Playable& playable, const FrameInfo& info, const Ref<Object>& bound);
///     /// Once, as the graph goes.
///     void OnPlayableDestroy(Playable& playable);
///
/// A behaviour needs no base class, so that a clip's data can be a plain registered record that content fills in.

/// A node of a `SequenceGraph`: a clip, a track's mixer or the sequence itself. The graph owns it; references stay
/// good for the graph's life.
class Playable {
public:
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    SequenceGraph& Graph() const { return *m_graph; }

    /// A mixer's inputs are its track's clips, in the order of their starts.
    int InputCount() const { return static_cast<int>(m_weights.size()); }
    /// Throws `ArgumentOutOfRangeException` for a port it lacks, and `NullReferenceException` for an empty one.
    Playable& GetInput(int port) const;
    float GetInputWeight(int port) const {
        CheckPort(port);
        return m_weights[port];
    }
    void SetInputWeight(int port, float weight) {
        CheckPort(port);
        m_weights[port] = weight;
    }
    /// Every input's weight in port order, for a mixer that reads them all each frame.
    std::span<const float> InputWeights() const { return m_weights; }
    /// Changes whenever a source is plugged into one of its ports, so that a mixer that keeps what it read of its
    /// inputs knows when to read them again.
    unsigned InputsPlugged() const { return m_plugged; }

    /// Its behaviour when that is exactly a `T`, or null.
    template <class T>
    T* GetBehaviour() const {
        auto* box = dynamic_cast<detail::BehaviourOf<T>*>(m_behaviour.get());
        return box ? &box->value : nullptr;
    }
    /// The class of its behaviour; null for a playable that only holds its inputs.
    const std::type_info* BehaviourType() const { return m_behaviour ? &m_behaviour->Type() : nullptr; }

    /// Its own time: a clip's runs from its clip-in, the others' are the sequence's.
    double Time() const { return m_time; }
    /// The sequence's root scales the director's clock by it; 0 freezes the sequence. The others keep theirs for
    /// their behaviours to read.
    double Speed() const { return m_speed; }
    void SetSpeed(double speed) { m_speed = speed; }
    /// A clip between its start and its end, or in the time that it extrapolates; a mixer while the director plays.
    bool IsActive() const { return m_active; }

private:
    friend class SequenceGraph;
    friend class SequenceInstance;

    Playable(SequenceGraph& graph, int inputCount, std::unique_ptr<detail::BehaviourBox> behaviour);

    void CheckPort(int port) const {
        // Against the count as a caller's loop over `InputCount()` sees it, so that the compiler drops the check from
        // such a loop; a port known not to be negative costs one comparison.
        if (port < 0 || port >= InputCount()) [[unlikely]]
            ThrowNoPort(port);
    }
    [[noreturn]] static void ThrowNoPort(int port);

    SequenceGraph* m_graph;
    /// The inputs by port: weights apart from sources, so that a mixer's walk over its weights reads them in a row.
    std::vector<Playable*> m_sources;
    std::vector<float> m_weights;
    unsigned m_plugged = 0;
    std::unique_ptr<detail::BehaviourBox> m_behaviour;
    double m_time = 0;
    double m_speed = 1;
    bool m_active = false;
};

/// The playables of one playing sequence. It ends with its owner (a director), calling `OnPlayableDestroy` of each
/// behaviour once, in the order they were made. Main thread only.
class SequenceGraph {
public:
    /// `resolver` is what the graph's references are resolved through: the director that plays it.
    explicit SequenceGraph(Ref<Object> resolver);
    SequenceGraph(const SequenceGraph&) = delete;
    SequenceGraph& operator=(const SequenceGraph&) = delete;
    ~SequenceGraph();

    /// A playable with `inputCount` empty ports and no behaviour.
    Playable& CreatePlayable(int inputCount = 0) { return Add(inputCount, nullptr); }

    /// One whose behaviour is a `T` made of `args`, such as a copy of a clip's template.
    template <class T, class... Args>
    Playable& CreatePlayable(int inputCount, Args&&... args) {
        return Add(inputCount, std::make_unique<detail::BehaviourOf<T>>(std::forward<Args>(args)...));
    }

    /// Plugs `source` into `port` of `target`. Throws `ArgumentOutOfRangeException` for a port that it lacks.
    void Connect(Playable& source, Playable& target, int port, float weight = 0);

    const Ref<Object>& GetResolver() const { return m_resolver; }
    int PlayableCount() const { return static_cast<int>(m_playables.size()); }
    /// In the order they were made; a director's graph starts with the sequence's root, and then each track's mixer
    /// is followed by its clips. Throws `ArgumentOutOfRangeException`.
    Playable& GetPlayable(int index) const;

private:
    Playable& Add(int inputCount, std::unique_ptr<detail::BehaviourBox> behaviour);

    Ref<Object> m_resolver;
    std::vector<std::unique_ptr<Playable>> m_playables;
};

}  // namespace velk
