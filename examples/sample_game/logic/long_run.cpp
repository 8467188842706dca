/*
 * Decides after each round of a walk whether to go round again, and judges whether the heap stays
 * flat. Start reads the wanted number of frames and must come first; AnotherRound then compares
 * the heap in use with what the first round left. The verdict stays in `state` for IsHeapFlat.
 */
#include "logic/long_run.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/support/d.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "runtime/scene/time.h"
#include "runtime/system/application.h"
#include "runtime/system/heap.h"
#include "runtime/system/settings.h"

namespace sample {
namespace {

using namespace velk;

struct State {
    std::int64_t frames = 0;
    std::int64_t firstFrame = 0;
    int rounds = 0;
    /// The heap in use at the end of the first round, and the most seen beyond it since.
    std::optional<std::size_t> warm;
    std::size_t mostBeyond = 0;
    // True until a round proves otherwise, so a run that is not a long one also counts as flat.
    bool flat = true;
};

State state;

/// The first round warms up; at least two more are held against it, however many frames the first took.
constexpr int FEWEST_ROUNDS = 3;

double Mib(std::size_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

}  // namespace

void LongRun::Start() {
    state = {};
    // A missing or unreadable setting becomes 0, which, like a negative one, means no long run.
    state.frames = TryParse<std::int64_t>(Settings::Get(FRAMES_SETTING, "0")).value_or(0);
    state.firstFrame = Time::FrameCount();
    if (state.frames > 0)
        Application::TargetFrameRate = 0;
}

bool LongRun::AnotherRound() {
    if (state.frames <= 0)
        return false;
    ++state.rounds;
    const std::size_t inUse = Heap::BytesInUse();
    const std::int64_t frames = Time::FrameCount() - state.firstFrame;
    if (!state.warm) {
        state.warm = inUse;
        D::log("The long run: round 1 ends after {0} frames with {1:F2} MiB of heap in use.", frames, Mib(inUse));
    } else {
        // The sizes are unsigned, so a heap smaller than the warm one must count as 0 rather than
        // wrap to a huge growth. Keeping the maximum also means that a failed run cannot turn flat
        // again.
        state.mostBeyond = std::max(state.mostBeyond, inUse > *state.warm ? inUse - *state.warm : 0);
        state.flat = state.mostBeyond <= HEAP_SLACK;
        D::log("The long run: round {0} ends after {1} frames with {2:F2} MiB of heap in use.", state.rounds, frames,
               Mib(inUse));
    }
    // Growth ends the run at once. Otherwise both limits must be met: with 10000 frames asked for
    // and 12000 gone in round 1, rounds 2 and 3 still follow.
    if (state.flat && (frames < state.frames || state.rounds < FEWEST_ROUNDS))
        return true;

    const std::string verdict = Format(
        "The long run: {0} rounds in {1} frames; the heap grew at most {2:F2} MiB past "
        "the first round's {3:F2} MiB.",
        state.rounds, frames, Mib(state.mostBeyond), Mib(*state.warm));
    state.flat ? D::log("{0}", verdict) : D::error("{0}", verdict);
    return false;
}

bool LongRun::IsHeapFlat() {
    return state.flat;
}

}  // namespace sample
