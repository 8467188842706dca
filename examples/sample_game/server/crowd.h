#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "actor_record.h"
#include "message_id.h"

namespace sample {

/// The valley's other actors as the server moves them. `SIZE` at most are in the valley at once: each walks from place
/// to place, waits where it arrives (playing an act at some places), and after a few walks leaves; a newcomer takes
/// its turn a little later. The same steps give the same orders. Not thread-safe.
class Crowd {
public:
    static constexpr int SIZE = MOST_ACTORS;
    /// The wait after a walk, at the place where it ends.
    static constexpr float SECONDS_AT_A_PLACE = 3;
    /// A walker leaves after this many walks or fewer, and the next comes so long after.
    static constexpr int MOST_WALKS = 6;
    static constexpr float SECONDS_UNTIL_THE_NEXT = 4;

    struct Order {
        MessageId id;
        ActorRecord record;
    };

    /// Moves the crowd on by `seconds` and appends what the client must hear. The first step brings everybody in.
    void Step(float seconds, std::vector<Order>& orders);
    /// The actors in the valley now.
    int Count() const;

private:
    struct Walker {
        std::int64_t id = 0;  ///< 0 while the slot waits for a newcomer
        int place = 0;
        int walksLeft = 0;
        /// Until the next order: the walk and the wait, or the newcomer's arrival.
        float busy = 0;
    };

    void Come(Walker& walker, std::vector<Order>& orders);
    void Walk(Walker& walker, std::vector<Order>& orders);

    std::vector<Walker> m_walkers;
    std::int64_t m_lastId = 0;
    std::minstd_rand m_random;
};

}  // namespace sample
