/*
 * Reduces a sender to its flag mask, so that a backend needs to override only the mask form of the
 * raycast.
 */
#include "engine/entity/navigation/detour_base.h"

#include "engine/entity/navigation/i_detour_sender.h"

namespace velk::ZoEngine::Implement {

bool DetourBase::HorizontalRaycast(const IDetourSender* sender, Vector3 start, Vector3 end, Vector3& hit,
                                   Vector3& tangentDir) {
    // Virtual call, so it lands in the backend's own override.
    return HorizontalRaycast(FlagsOf(sender), start, end, hit, tangentDir);
}

int DetourBase::FlagsOf(const IDetourSender* sender) {
    return sender ? sender->GetMotionAilityFlags() : 0;
}

}  // namespace velk::ZoEngine::Implement
