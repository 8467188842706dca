/*
 * Counts users and sets the time from which an unused resource may go.
 */
#include "engine/core/resources/counted_resource.h"

#include "app/support/d.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {

void CountedResource::DropReference(float delay, const char* pattern, const std::string& name) {
    if (--ReferenceCount < 0)
        D::error(pattern, name, ReferenceCount);
    // Dropping the last user at 20 s with a delay of 1 gives 21. `AddReference` leaves this time
    // as it is, so it means something only together with `IsUnused`.
    if (IsUnused())
        ReleaseTime = Time::RealTime() + delay;
}

void CountedResource::PostponeRelease(float delay) {
    // At 0 the resource has not been without users, and no wait is started.
    if (ReleaseTime > 0)
        ReleaseTime = Time::RealTime() + delay;
}

}  // namespace velk::ZoEngine::Implement
