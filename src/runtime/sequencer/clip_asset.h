#pragma once

#include <cstdint>

#include "base/reflection/fwd.h"
#include "runtime/sequencer/playable.h"

namespace velk {

class SceneObject;

/// What a clip's asset lets its clips do. A clip without one of these plays as if the matching settings were left
/// at their defaults.
enum class ClipCaps : std::uint8_t {
    None = 0,
    /// Ease and blend times fade its weight.
    Blending = 1,
    /// It plays on before its start and after its end, as its extrapolation settings say.
    Extrapolation = 2,
    /// It may start part of the way into its content.
    ClipIn = 4,
    /// Its content may run faster or slower than the sequence.
    Speed = 8,
    All = 15,
};

constexpr ClipCaps operator|(ClipCaps a, ClipCaps b) {
    return static_cast<ClipCaps>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr bool HasCaps(ClipCaps caps, ClipCaps wanted) {
    return (static_cast<std::uint8_t>(caps) & static_cast<std::uint8_t>(wanted)) == static_cast<std::uint8_t>(wanted);
}

/// The content of a clip: it makes the clip's playable for each graph that plays the clip. Subclasses register with
/// `.Base<ClipAsset>()` and their fields, so that a sequence's text can name them.
class ClipAsset {
public:
    virtual ~ClipAsset() = default;

    virtual ClipCaps Capabilities() const { return ClipCaps::None; }
    /// `owner` is the director's object.
    virtual Playable& CreatePlayable(SequenceGraph& graph, const Ref<SceneObject>& owner) = 0;
};

/// A clip asset whose playables each hold a copy of its template, so that what a playable changes stays in it.
/// Register the template as "template" (a keyword in C++): `.Field("template", &BlurClip::clipTemplate)`.
template <class Data, ClipCaps CAPS = ClipCaps::None>
class ClipAssetOf : public ClipAsset {
public:
    Data clipTemplate{};

    ClipCaps Capabilities() const override { return CAPS; }

    Playable& CreatePlayable(SequenceGraph& graph, const Ref<SceneObject>& /*owner*/) override {
        return graph.CreatePlayable<Data>(0, clipTemplate);
    }
};

}  // namespace velk
