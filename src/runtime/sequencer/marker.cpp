/*
 * Turns a signal marker's two switches into delivery flags, and registers the marker types and
 * their fields under the names that content uses.
 */
#include "runtime/sequencer/marker.h"

#include "base/reflection/describe.h"

namespace velk {

NotificationFlags SignalMarker::Flags() const {
    // The edit mode flag is always there and the others are added to it: with both switches on, 4,
    // 1 and 2 combine to 7.
    NotificationFlags flags = NotificationFlags::TriggerInEditMode;
    if (retroactive)
        flags = flags | NotificationFlags::Retroactive;
    if (emitOnce)
        flags = flags | NotificationFlags::TriggerOnce;
    return flags;
}

VELK_REGISTER_ENUM(MarkType, "MarkType",
                   {{"SLOW", MarkType::SLOW},
                    {"JUMP", MarkType::JUMP},
                    {"ANCHOR", MarkType::ANCHOR},
                    {"ACTIVE", MarkType::ACTIVE},
                    {"NONE", MarkType::NONE}});

VELK_REGISTER_TYPE(Marker, "Marker").Field("time", &Marker::time);

VELK_REGISTER_TYPE(SignalMarker, "SignalMarker")
    .Base<Marker>()
    .Field("signal", &SignalMarker::signal)
    .Field("retroactive", &SignalMarker::retroactive)
    .Field("emitOnce", &SignalMarker::emitOnce);

}  // namespace velk
