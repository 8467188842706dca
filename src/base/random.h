#pragma once

#include <atomic>
#include <cstdint>

namespace velk {

/// Random numbers for the game, not for secrets. One seed gives one sequence on every machine. Safe on any thread.
class Random {
public:
    /// Seeded by the system.
    Random();
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    static Random& Global();

    void Seed(std::uint64_t seed) { m_state = seed; }

    /// In [min, max); `min` when that is empty. Always one draw.
    int Range(int min, int max);
    /// In [min, max].
    float Range(float min, float max);
    /// In [0, 1).
    double NextDouble();
    std::uint64_t NextBits();

private:
    std::atomic<std::uint64_t> m_state;
};

}  // namespace velk
