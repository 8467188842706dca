#pragma once

#include "base/delegate.h"

namespace velk {
class Package;
}

namespace sample {

/// A guard whose behaviour tree, "sentry.xml", runs on the hosting thread.
struct Sentry {
    static void AddTypes(velk::Package& package);

    /// `onActivity` hears, on the main thread, of each thing that he begins to do.
    static void Start(velk::Action<const std::string&> onActivity);
    static void Stop();
};

}  // namespace sample
