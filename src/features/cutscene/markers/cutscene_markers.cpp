/*
 * Turns the markers' own switches into notification flags and registers the marker types with
 * their fields for reflection. The markers only hold data; TimelineReceiver tells them apart by
 * C++ type and acts on them. A new kind of marker therefore needs its flags and registration here
 * and a branch there.
 */
#include "features/cutscene/markers/cutscene_markers.h"

#include "base/reflection/describe.h"

namespace velk::ZoEGame {
namespace {

/// Every one of these triggers in edit mode too.
NotificationFlags FlagsOf(bool retroactive, bool emitOnce) {
    NotificationFlags flags = NotificationFlags::TriggerInEditMode;
    // The bits are independent: retroactive false with emitOnce true gives TriggerInEditMode |
    // TriggerOnce.
    if (retroactive)
        flags = flags | NotificationFlags::Retroactive;
    if (emitOnce)
        flags = flags | NotificationFlags::TriggerOnce;
    return flags;
}

}  // namespace

NotificationFlags JumpSignalEmmiter::Flags() const {
    // A jump has no retroactive switch, so that bit stays off whatever its data says.
    return FlagsOf(false, m_EmitOnce);
}

NotificationFlags QteSignalEmmiter::Flags() const {
    return FlagsOf(m_Retroactive, m_EmitOnce);
}

NotificationFlags SlowSignalEmitter::Flags() const {
    return FlagsOf(m_Retroactive, m_EmitOnce);
}

NotificationFlags CameraShakeEmitter::Flags() const {
    return FlagsOf(m_Retroactive, m_EmitOnce);
}

VELK_REGISTER_TYPE(JumpSignalEmmiter, "JumpSignalEmmiter")
    .Base<Marker>()
    .Field("m_EmitOnce", &JumpSignalEmmiter::m_EmitOnce)
    .Field("m_JumpTime", &JumpSignalEmmiter::m_JumpTime);
// Identifier() returns QTESignalEmmiter, which differs in case from the name registered here, so
// the two strings are not interchangeable.
VELK_REGISTER_TYPE(QteSignalEmmiter, "QteSignalEmmiter")
    .Base<Marker>()
    .Field("m_Retroactive", &QteSignalEmmiter::m_Retroactive)
    .Field("m_EmitOnce", &QteSignalEmmiter::m_EmitOnce)
    .Field("m_QteId", &QteSignalEmmiter::m_QteId);
VELK_REGISTER_TYPE(SlowSignalEmitter, "SlowSignalEmitter")
    .Base<Marker>()
    .Field("m_Retroactive", &SlowSignalEmitter::m_Retroactive)
    .Field("m_EmitOnce", &SlowSignalEmitter::m_EmitOnce)
    .Field("m_SlowRate", &SlowSignalEmitter::m_SlowRate);
// Identifier() returns CameraShakeSignalEmitter, again not the registered name.
VELK_REGISTER_TYPE(CameraShakeEmitter, "CameraShakeEmitter")
    .Base<Marker>()
    .Field("numberOfShakes", &CameraShakeEmitter::numberOfShakes)
    .Field("shakeAmount", &CameraShakeEmitter::shakeAmount)
    .Field("rotationAmount", &CameraShakeEmitter::rotationAmount)
    .Field("distance", &CameraShakeEmitter::distance)
    .Field("speed", &CameraShakeEmitter::speed)
    .Field("decay", &CameraShakeEmitter::decay)
    .Field("multiplyByTimeScale", &CameraShakeEmitter::multiplyByTimeScale)
    .Field("m_Retroactive", &CameraShakeEmitter::m_Retroactive)
    .Field("m_EmitOnce", &CameraShakeEmitter::m_EmitOnce);

}  // namespace velk::ZoEGame
