#pragma once

#include <string>

#include "runtime/system/replaceable.h"

namespace velk {

/// The service that collects crashes.
class CrashReporter : public Replaceable<CrashReporter> {
public:
    /// Reports to nobody.
    static CrashReporter& Desktop();

    virtual void SetDebugMode(bool enabled) = 0;
    virtual void Start(const std::string& applicationId) = 0;
    /// From now on uncaught exceptions are reported too.
    virtual void InstallExceptionHandler() = 0;
};

}  // namespace velk
