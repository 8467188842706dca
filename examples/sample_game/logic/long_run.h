#pragma once

#include <cstddef>

namespace sample {

/// A long run without a window that watches the heap. When the package's settings name `sample.long_run_frames`,
/// the headless walk goes round again each time that it is back in the lobby with everything given back, with the
/// frame rate unlimited, until that many frames and at least three rounds have run. The heap in use is taken at each
/// return: the first round warms up, and the run fails when a later return finds more than `HEAP_SLACK` beyond it.
/// Main thread only.
struct LongRun {
    static constexpr const char* FRAMES_SETTING = "sample.long_run_frames";
    static constexpr std::size_t HEAP_SLACK = std::size_t{1} << 20;

    /// Once the lobby is open: counts the frames from here, and lifts the frame limit for a long run.
    static void Start();
    /// At the end of a round of the walk. True when the walk is to go round again; false once the run is over, or
    /// when it is not a long one. A run that ends has said in the log how the heap went.
    static bool AnotherRound();
    /// False once a return has found the heap grown beyond the slack.
    static bool IsHeapFlat();
};

}  // namespace sample
