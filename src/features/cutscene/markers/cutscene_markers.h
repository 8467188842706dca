#pragma once

#include "base/math/vector.h"
#include "runtime/sequencer/marker.h"

namespace velk::ZoEGame {

/// Jumps the director to `m_JumpTime` seconds, also backwards.
class JumpSignalEmmiter final : public Marker {
public:
    bool m_EmitOnce = false;
    float m_JumpTime = 0;

    std::string Identifier() const override { return "JumpSignalEmmiter"; }
    MarkType GetMarkType() const override { return MarkType::JUMP; }
    NotificationFlags Flags() const override;
};

/// Starts the quick-time event `m_QteId` of the game code.
class QteSignalEmmiter final : public Marker {
public:
    bool m_Retroactive = false;
    bool m_EmitOnce = false;
    int m_QteId = 0;

    std::string Identifier() const override { return "QTESignalEmmiter"; }
    MarkType GetMarkType() const override { return MarkType::ACTIVE; }
    NotificationFlags Flags() const override;
};

/// Sets the speed of the sequence to `m_SlowRate`; 0 freezes it.
class SlowSignalEmitter final : public Marker {
public:
    bool m_Retroactive = false;
    bool m_EmitOnce = false;
    float m_SlowRate = 0;

    std::string Identifier() const override { return "SlowSignalEmitter"; }
    MarkType GetMarkType() const override { return MarkType::SLOW; }
    NotificationFlags Flags() const override;
};

/// Shakes the game's camera with these settings.
class CameraShakeEmitter final : public Marker {
public:
    int numberOfShakes = 2;
    Vector3 shakeAmount = Vector3::One();
    Vector3 rotationAmount = Vector3::One();
    float distance = 0.1f;
    float speed = 50;
    float decay = 0.2f;
    bool multiplyByTimeScale = true;
    bool m_Retroactive = false;
    bool m_EmitOnce = false;

    std::string Identifier() const override { return "CameraShakeSignalEmitter"; }
    MarkType GetMarkType() const override { return MarkType::ACTIVE; }
    NotificationFlags Flags() const override;
};

}  // namespace velk::ZoEGame
