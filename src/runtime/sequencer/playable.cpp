/*
 * Builds and ends the graph of playables: the graph owns the nodes, which point to their inputs
 * without owning them.
 */
#include "runtime/sequencer/playable.h"

#include "base/text/format.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

[[noreturn]] void ThrowNoInput(int port) {
    throw ArgumentOutOfRangeException(Format("The playable has no input {0}.", port), "port");
}

}  // namespace

// A negative count gives no ports. The weights take their size from the sources, so m_sources must
// stay declared before m_weights.
Playable::Playable(SequenceGraph& graph, int inputCount, std::unique_ptr<detail::BehaviourBox> behaviour)
    : m_graph(&graph),
      m_sources(static_cast<std::size_t>(std::max(inputCount, 0))),
      m_weights(m_sources.size()),
      m_behaviour(std::move(behaviour)) {}

Playable& Playable::GetInput(int port) const {
    CheckPort(port);
    return Require(m_sources[port], "The input");
}

void Playable::ThrowNoPort(int port) {
    ThrowNoInput(port);
}

SequenceGraph::SequenceGraph(Ref<Object> resolver) : m_resolver(std::move(resolver)) {}

SequenceGraph::~SequenceGraph() {
    // Runs while the playables all still exist, so a behaviour may reach others. Each call is
    // guarded, so one that throws doesn't keep the rest from theirs.
    for (const std::unique_ptr<Playable>& playable : m_playables)
        if (playable->m_behaviour)
            Log::Guard([&] { playable->m_behaviour->OnPlayableDestroy(*playable); });
}

Playable& SequenceGraph::Add(int inputCount, std::unique_ptr<detail::BehaviourBox> behaviour) {
    // The constructor is private, which make_unique could not call.
    m_playables.push_back(std::unique_ptr<Playable>(new Playable(*this, inputCount, std::move(behaviour))));
    return *m_playables.back();
}

Playable& SequenceGraph::GetPlayable(int index) const {
    if (index < 0 || index >= PlayableCount())
        throw ArgumentOutOfRangeException(Format("The graph has no playable {0}.", index), "index");
    return *m_playables[index];
}

void SequenceGraph::Connect(Playable& source, Playable& target, int port, float weight) {
    // Checked before anything is written, so a bad port leaves the target unchanged.
    target.CheckPort(port);
    target.m_sources[port] = &source;
    target.m_weights[port] = weight;
    ++target.m_plugged;
}

}  // namespace velk
