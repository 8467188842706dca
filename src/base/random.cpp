#include "base/random.h"

#include <random>

namespace velk {

Random::Random() : m_state(std::uint64_t{std::random_device()()} << 32 | std::random_device()()) {}

Random& Random::Global() {
    static Random random;
    return random;
}

int Random::Range(int min, int max) {
    const std::uint64_t bits = NextBits();
    return max <= min ? min : static_cast<int>(min + static_cast<std::int64_t>(bits % (std::int64_t{max} - min)));
}

float Random::Range(float min, float max) {
    return static_cast<float>(min + (double{max} - min) * NextDouble());
}

double Random::NextDouble() {
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

// SplitMix64: its state is a plain counter, so threads can share it without a lock.
std::uint64_t Random::NextBits() {
    constexpr std::uint64_t STEP = 0x9E3779B97F4A7C15;
    std::uint64_t bits = m_state.fetch_add(STEP, std::memory_order_relaxed) + STEP;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

}  // namespace velk
