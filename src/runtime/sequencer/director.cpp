/*
 * Moves a sequence's time, evaluates its graph there and delivers the markers passed. A fresh
 * Play, Evaluate and OnUpdate lead to Tick, which turns clock seconds into a span of sequence
 * time, handles the end and hands the span to EvaluateSpan. While m_evaluating is raised, Stop
 * only leaves a flag, and SetTime moves m_time and leaves one; the running evaluation looks at
 * both between its steps. Bindings are filled from the authored list when first needed, with those
 * from SetBinding laid over them.
 */
#include "runtime/sequencer/director.h"

#include <algorithm>
#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/scene/time.h"
#include "runtime/sequencer/sequence_instance.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

/// How many jumps that markers ask for are followed within one evaluation; a marker that jumps to itself would
/// otherwise never end.
constexpr int MAX_JUMPS = 16;

}  // namespace

// Defined here because the header only declares SequenceInstance, and the unique_ptr to it needs
// the whole type.
Director::Director() = default;
Director::~Director() = default;

void Director::Play() {
    if (m_state == DirectorState::Paused)
        return Resume();
    if (m_state == DirectorState::Playing || !sequence || m_evaluating)
        return;
    if (!m_instance)
        BuildGraph();
    m_state = DirectorState::Playing;
    m_instance->SetPlaying(true);
    Announce(played);
    // Evaluates the starting time without waiting for a frame. If a handler of played has stopped
    // the director, Tick finds no instance and returns.
    Tick(0);
}

void Director::BuildGraph() {
    // Bound first: the graph keeps the list as it stands now, even if nothing asked for a binding since it changed.
    ApplyAuthoredBindings();
    m_instance = std::make_unique<SequenceInstance>(*this, sequence);
    m_instance->Root().SetSpeed(m_speed);
    // Makes the first Tick count as a jump, so that markers exactly at the starting time are
    // delivered too.
    m_evaluated = false;
}

void Director::Pause() {
    if (m_state != DirectorState::Playing)
        return;
    m_state = DirectorState::Paused;
    m_instance->SetPlaying(false);
    Announce(paused);
}

void Director::Resume() {
    if (m_state != DirectorState::Paused)
        return;
    m_state = DirectorState::Playing;
    m_instance->SetPlaying(true);
    Announce(played);
}

void Director::Announce(const Action<const Ref<Director>&>& event) {
    if (event)
        Log::Guard([&] { event(Ref<Director>(this)); });
}

void Director::Stop() {
    Finish(true);
}

void Director::Finish(bool announce) {
    // Destroying the graph here would pull it from under the evaluation that is walking it. Tick
    // calls again once its count is back down.
    if (m_evaluating) {
        m_stopPending = true;
        return;
    }
    const bool wasRunning = m_instance != nullptr;
    if (m_instance) {
        m_instance->SetPlaying(false);
        // Taken out first: a behaviour that is destroyed may ask the director about its graph.
        std::unique_ptr<SequenceInstance> ending = std::move(m_instance);
        ending.reset();
    }
    m_state = DirectorState::Stopped;
    m_time = 0;
    m_evaluated = m_jumpPending = m_stopPending = false;
    // The state is already reset, so a handler may call Play again. Stopping a director that has
    // no graph raises nothing.
    if (announce && wasRunning)
        Announce(stopped);
}

void Director::Evaluate() {
    if (m_evaluating || !sequence)
        return;
    if (!m_instance)
        BuildGraph();
    Tick(0);
}

void Director::SetTime(double time) {
    if (std::isnan(time))
        return;
    // With a duration of 10, a time of 12 becomes 10 and -1 becomes 0.
    m_time = std::clamp(time, 0.0, std::max(Duration(), 0.0));
    m_jumpPending = true;
}

double Director::Duration() const {
    if (m_instance)
        return m_instance->Duration();
    return sequence ? std::max(sequence->Duration(), 0.0) : 0;
}

double Director::Speed() const {
    return m_instance ? m_instance->Root().Speed() : m_speed;
}

void Director::SetSpeed(double speed) {
    if (std::isnan(speed))
        return;
    // Kept besides the root's own speed, so that the next graph starts with it.
    m_speed = speed;
    if (m_instance)
        m_instance->Root().SetSpeed(speed);
}

void Director::Tick(double seconds) {
    if (!m_instance || m_evaluating)
        return;
    // From here until the count drops, Play, Evaluate and Tick return early and Finish is put off.
    ++m_evaluating;
    const double duration = Duration();
    bool fromJump = m_jumpPending || !m_evaluated;
    // Only a jump backwards rearms, and only after an evaluation, since m_lastEvaluated means
    // nothing before the first.
    if (fromJump && m_evaluated && m_time < m_lastEvaluated)
        m_instance->Rearm(m_time);
    // After a jump the span starts at the new time, so what lies between the old and new times
    // isn't passed as in normal play.
    double from = fromJump ? m_time : m_lastEvaluated;
    m_jumpPending = false;

    const double step = seconds * Speed();
    // A speed below 0 runs backwards but stops at 0: from time 1, half a second at speed -4 gives
    // a step of -2 and ends at 0. A step that isn't finite counts as 0.
    double to = std::max(m_time + (std::isfinite(step) ? step : 0), 0.0);
    bool ended = false;
    if (to >= duration) {
        switch (wrapMode) {
            case DirectorWrap::Hold: to = duration; break;
            case DirectorWrap::None: to = duration, ended = true; break;
            case DirectorWrap::Loop:
                // Dividing by a duration of 0 in fmod would give not-a-number.
                if (duration <= 0) {
                    to = 0;
                    break;
                }
                // The markers up to the end are heard at the end; one of them may jump, and then the sequence
                // goes on from where it jumped to instead of wrapping.
                m_time = duration;
                m_instance->DeliverMarkers(from, duration, fromJump);
                if (m_jumpPending) {
                    m_jumpPending = false;
                    if (m_time < duration)
                        m_instance->Rearm(m_time);
                    from = to = m_time;
                } else {
                    // With a duration of 10, a step of 1 from 9.5 reaches 10.5: markers from 9.5
                    // to 10 are heard above, then the span becomes 0 to 0.5. A step over several
                    // rounds keeps only the remainder, so 25 becomes 5.
                    m_instance->Rearm(0);
                    from = 0;
                    to = std::fmod(to, duration);
                }
                // Counts as a jump so that markers exactly at the new start are heard.
                fromJump = true;
                break;
        }
    }
    // A marker heard at the loop's end may have asked to stop; the graph is then not evaluated
    // again.
    if (!m_stopPending)
        EvaluateSpan(from, to, step, fromJump);
    --m_evaluating;
    if (m_stopPending || (ended && !m_jumpPending))
        Finish(true);
}

void Director::EvaluateSpan(double from, double to, double delta, bool fromJump) {
    // Each round evaluates one time and then delivers its markers. If a marker at 2.5 sets the
    // time to 1 in a span from 2 to 3, the markers are rearmed from 1 and the next round evaluates
    // 1 with a delta of 0.
    for (int jumps = 0;; ++jumps) {
        m_time = to;
        m_instance->Evaluate(to, delta, to >= Duration());
        m_lastEvaluated = to;
        m_evaluated = true;
        // A behaviour may itself have jumped or stopped during the evaluation, and then this
        // span's markers are not delivered.
        if (!m_jumpPending && !m_stopPending)
            m_instance->DeliverMarkers(from, to, fromJump);
        // A stop wins over a jump. At the limit the jump stays pending, and the next Tick takes it
        // up.
        if (!m_jumpPending || m_stopPending || jumps == MAX_JUMPS)
            return;
        // A marker set the time: the sequence goes on from there at once.
        m_jumpPending = false;
        if (m_time < to)
            m_instance->Rearm(m_time);
        from = to = m_time;
        delta = 0;
        fromJump = true;
    }
}

void Director::OnUpdate() {
    if (m_state != DirectorState::Playing || updateMode == DirectorUpdate::Manual)
        return;
    Tick(updateMode == DirectorUpdate::GameTime ? ::velk::Time::DeltaTime() : ::velk::Time::UnscaledDeltaTime());
}

void Director::OnDestroy() {
    Finish(false);
}

Ref<Object> Director::GetBinding(const Track* track) const {
    return BindingOf(track);
}

// The reference points into m_bindings, so it holds only until they are filled afresh, which
// clears them.
const Ref<Object>& Director::BindingOf(const Track* track) const {
    static const Ref<Object> NONE;
    ApplyAuthoredBindings();
    const auto found = m_bindings.find(track);
    return found == m_bindings.end() ? NONE : found->second;
}

void Director::SetBinding(const Track* track, const Ref<Object>& object) {
    if (!track)
        return;
    // Must come first: filling for a new sequence drops all overrides, and would drop this one if
    // it were stored before.
    ApplyAuthoredBindings();
    m_bindings[track] = object;
    // Stored twice: m_bindings serves the lookups, and m_overrides brings it back after a refill.
    // An empty object also counts, and hides the authored one.
    m_overrides[track] = object;
}

void Director::SetBinding(std::string_view streamName, const Ref<Object>& object) {
    const Ref<SequenceAsset>& current = Current();
    if (!current)
        return;
    for (const SequenceOutput& output : current->Outputs())
        if (output.streamName == streamName)
            SetBinding(output.source.get(), object);
}

const Ref<SequenceAsset>& Director::Current() const {
    return m_instance ? m_instance->Sequence() : sequence;
}

// Asked before each track's every frame: small enough to be written out in its callers, with the filling apart.
void Director::ApplyAuthoredBindings() const {
    if (const Ref<SequenceAsset>& current = Current();
        m_boundSequence != current || (!m_instance && m_boundAuthored != bindings))
        BindAuthored(current);
}

void Director::BindAuthored(const Ref<SequenceAsset>& current) const {
    if (m_boundSequence != current)
        // Tracks of another sequence: nothing of this one is overridden.
        m_overrides.clear();
    m_boundSequence = current;
    m_boundAuthored = bindings;
    m_bindings.clear();
    if (!current)
        return;
    const std::vector<SequenceOutput> outputs = current->Outputs();
    // Two bindings named "A" go to the first and second outputs of that name; a third finds no
    // free output and is ignored.
    for (const DirectorBinding& binding : bindings) {
        const auto output = std::ranges::find_if(outputs, [&](const SequenceOutput& candidate) {
            return candidate.streamName == binding.track && !m_bindings.contains(candidate.source.get());
        });
        if (output != outputs.end())
            m_bindings[output->source.get()] = binding.object;
    }
    // Laid on last, so that an override replaces its track's object without changing which output
    // each authored binding matched.
    for (const auto& [track, object] : m_overrides)
        m_bindings[track] = object;
}

Ref<Object> Director::Resolve(std::string_view name) const {
    const auto found = references.find(std::string(name));
    return found == references.end() ? Ref<Object>() : found->second;
}

SequenceGraph* Director::Graph() const {
    return m_instance ? &m_instance->Graph() : nullptr;
}

PreviewProperties Director::GatherProperties() const {
    PreviewProperties properties;
    // Works without a graph too: Current then gives the assigned sequence, and GetBinding fills
    // the bindings for it.
    if (const Ref<SequenceAsset>& current = Current())
        for (const std::shared_ptr<Track>& track : current->AllTracks())
            track->GatherProperties(GetBinding(track.get()), properties);
    return properties;
}

VELK_REGISTER_ENUM(DirectorWrap, "DirectorWrap",
                   {{"Hold", DirectorWrap::Hold}, {"Loop", DirectorWrap::Loop}, {"None", DirectorWrap::None}});
VELK_REGISTER_ENUM(DirectorUpdate, "DirectorUpdate",
                   {{"GameTime", DirectorUpdate::GameTime},
                    {"UnscaledGameTime", DirectorUpdate::UnscaledGameTime},
                    {"Manual", DirectorUpdate::Manual}});
VELK_REGISTER_ENUM(DirectorState, "DirectorState",
                   {{"Stopped", DirectorState::Stopped},
                    {"Playing", DirectorState::Playing},
                    {"Paused", DirectorState::Paused}});

VELK_REGISTER_TYPE(DirectorBinding, "DirectorBinding")
    .Field("track", &DirectorBinding::track)
    .Field("object", &DirectorBinding::object);

// Content sets just these fields; speed, time and the overrides exist only at run time.
VELK_REGISTER_TYPE(Director, "Director")
    .Base<Component>()
    .Field("sequence", &Director::sequence)
    .Field("wrapMode", &Director::wrapMode)
    .Field("updateMode", &Director::updateMode)
    .Field("bindings", &Director::bindings)
    .Field("references", &Director::references);

}  // namespace velk
