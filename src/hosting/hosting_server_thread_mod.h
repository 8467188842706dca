#pragma once

#include "app/support/safe_slots.h"

namespace velk::HostingServer {

/// The one background thread on which the hosted logic runs. It ticks, sleeps 66 ms and never catches up lost time.
/// It also ends when the program does. Safe on any thread.
struct HostingServerThreadMod {
    static constexpr double SLEEP_SECONDS = 0.066;

    /// Does nothing while running. After a `Stop`, the new thread begins once the old one has ended.
    static void Start();
    /// Does not wait: the tick and the sleep that are under way finish first.
    static void Stop();
    static bool IsRunning();

    /// Raised on the hosting thread: before its first tick, at each tick, and after its last.
    static inline SafeAction<> OnThreadStart;
    static inline SafeAction<> OnThreadUpdate;
    static inline SafeAction<> OnThreadStop;
};

}  // namespace velk::HostingServer
