#pragma once

#include <utility>

#include "runtime/sequencer/playable.h"

namespace velk::test {

/// A mixer of behaviour `Mixer` with hand-made clips: set the weights, then `Frame` runs it as a track would.
template <class Mixer>
class MixerRig {
public:
    explicit MixerRig(int inputs) : m_mixer(&m_graph.CreatePlayable<Mixer>(inputs)) {}

    /// The clip at `port`, with data of type `Data`.
    template <class Data>
    Data& Clip(int port, Data data = {}) {
        Playable& clip = m_graph.CreatePlayable<Data>(0, std::move(data));
        m_graph.Connect(clip, *m_mixer, port);
        return *clip.GetBehaviour<Data>();
    }

    void Weights(std::initializer_list<float> weights) {
        int port = 0;
        for (const float w : weights)
            m_mixer->SetInputWeight(port++, w);
    }

    void Frame(const Ref<Object>& bound, std::initializer_list<float> weights) {
        Weights(weights);
        Behaviour().ProcessFrame(*m_mixer, {}, bound);
    }

    Mixer& Behaviour() { return *m_mixer->GetBehaviour<Mixer>(); }
    Playable& Mix() { return *m_mixer; }
    SequenceGraph& Graph() { return m_graph; }

private:
    SequenceGraph m_graph{{}};
    Playable* m_mixer;
};

}  // namespace velk::test
