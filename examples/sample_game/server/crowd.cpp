/*
 * Keeps a fixed set of walker slots, each with a countdown whose end yields one order: appear,
 * move or leave. Step fills an empty slot through Come, sends its walker on through Walk until its
 * walks run out, then empties it for a later newcomer. All slots draw from one random generator
 * and one id counter, so the sequence of steps and draws decides every order.
 */
#include "server/crowd.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sample {
namespace {

struct Place {
    float x, z;
    /// What an actor plays on arriving; none when empty.
    const char* act;
};

/// On the valley's floor, round the hero's spawn point: along the path, by the house's door and at the glade's edge.
constexpr std::array PLACES{
    Place{-6, -4, ""},  Place{6, -8, "Npc_Wave.bytes"}, Place{10, 2, ""},   Place{-6, 10, "Npc_Bow.bytes"},
    Place{-10, -2, ""}, Place{8, 11, "Npc_Wave.bytes"}, Place{-4, -18, ""}, Place{3, -2, ""},
};

float Distance(const Place& a, const Place& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void Crowd::Step(float seconds, std::vector<Order>& orders) {
    if (m_walkers.empty()) {
        m_walkers.resize(SIZE);
        for (Walker& walker : m_walkers)
            Come(walker, orders);
        // The newcomers' countdowns start with the next step; this call's seconds are not taken
        // off them.
        return;
    }
    for (Walker& walker : m_walkers) {
        walker.busy -= seconds;
        if (walker.busy > 0)
            continue;
        // A slot gives at most one order a step, however large `seconds` is, and time past zero is
        // dropped because the countdown is set anew.
        if (walker.id == 0)
            Come(walker, orders);
        else if (walker.walksLeft == 0) {
            orders.push_back({ACTOR_LEAVE, {.actor = walker.id}});
            // The order above must copy the id first, as this resets it to 0 and so marks the slot
            // empty.
            walker = {.busy = SECONDS_UNTIL_THE_NEXT};
        } else
            Walk(walker, orders);
    }
}

int Crowd::Count() const {
    return static_cast<int>(std::ranges::count_if(m_walkers, [](const Walker& walker) { return walker.id != 0; }));
}

void Crowd::Come(Walker& walker, std::vector<Order>& orders) {
    // Incremented before use, so ids start at 1 and never clash with the 0 of an empty slot.
    walker.id = ++m_lastId;
    walker.place = static_cast<int>(m_random() % PLACES.size());
    walker.walksLeft = 1 + static_cast<int>(m_random() % MOST_WALKS);
    // Staggered, so that they do not all set off together.
    walker.busy = static_cast<float>(m_random() % 1000) / 1000;
    const Place& at = PLACES[static_cast<std::size_t>(walker.place)];
    orders.push_back({ACTOR_APPEAR,
                      {.actor = walker.id,
                       .model = ACTOR_MODELS[static_cast<std::size_t>(walker.id) % ACTOR_MODELS.size()],
                       .x = at.x,
                       .z = at.z}});
}

void Crowd::Walk(Walker& walker, std::vector<Order>& orders) {
    const Place& from = PLACES[static_cast<std::size_t>(walker.place)];
    // Anywhere but where it stands.
    const auto others = static_cast<int>(PLACES.size()) - 1;
    // The offset is 1 to 7 over eight places, so it never comes full circle: from place 6, a draw
    // of 3 gives (6 + 1 + 3) % 8 = 2.
    walker.place = (walker.place + 1 + static_cast<int>(m_random() % others)) % static_cast<int>(PLACES.size());
    const Place& to = PLACES[static_cast<std::size_t>(walker.place)];
    --walker.walksLeft;
    walker.busy = Distance(from, to) / ACTOR_WALK_SPEED + SECONDS_AT_A_PLACE;
    orders.push_back({ACTOR_MOVE, {.actor = walker.id, .x = to.x, .z = to.z, .act = to.act}});
}

}  // namespace sample
