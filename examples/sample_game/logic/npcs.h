#pragma once

#include <array>

namespace velk {
class Package;
}

namespace sample {

/// The valley's other actors. The server says who is in the valley, where each walks next and what it plays on
/// arriving; each actor's behaviour tree, "npc.xml" on the hosting thread, decides when: it greets the hero as he
/// comes near, walks where it was sent, plays its act there and rests. Each shows the level of detail of its model
/// that its distance to the viewer calls for. Main thread only.
struct Npcs {
    /// Levels of detail of an actor's model, "NAME.prefab" and then "NAME_lod01.prefab" and on.
    static constexpr int LEVELS = 3;

    static void AddTypes(velk::Package& package);

    /// From here on the actors come when the valley is entered, and go when it is left.
    static void Start();
    static void Stop();

    /// The actors in the valley now.
    static int Count();
    /// How many of them show each level, the finest first.
    static std::array<int, LEVELS> CountByLevel();
    /// Whether the actors are drawn: those that come while they are not are not drawn either. They walk on all the
    /// same.
    static void SetDrawn(bool drawn);
};

}  // namespace sample
