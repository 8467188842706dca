#pragma once

#include <stop_token>

#include "base/delegate.h"

namespace velk {

/// Runs work off the main thread. A job never waits for another: when no thread is idle, the pool grows by one, so
/// jobs may block or sleep for as long as they like.
struct WorkerPool {
    /// The token asks the job to return soon, because the program is ending.
    using Job = Action<const std::stop_token&>;

    /// What the job throws is logged. Safe on any thread.
    static void Run(Job job);

    /// Asks every job to stop, and waits for them and for those they start. The pool can be used again afterwards.
    static void Shutdown();
};

}  // namespace velk
