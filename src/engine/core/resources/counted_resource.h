#pragma once

#include <string>

#include "app/support/reference_pool.h"

namespace velk::ZoEngine::Implement {

/// What assets, bundles and local images share: a count of users, and the time at which an unused one may go.
class CountedResource : public IReference {
public:
    int ReferenceCount = 0;
    /// In real seconds since the start; 0 until it has been without users.
    float ReleaseTime = 0;

    void AddReference() { ++ReferenceCount; }
    bool IsUnused() const { return ReferenceCount <= 0; }

protected:
    /// A count that falls below zero is logged, by `pattern` with the name and the count.
    void DropReference(float delay, const char* pattern, const std::string& name);
    /// Starts the wait anew for one that was given up while it was loading.
    void PostponeRelease(float delay);
};

}  // namespace velk::ZoEngine::Implement
