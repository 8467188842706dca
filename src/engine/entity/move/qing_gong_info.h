/*
 * Plain data for one light-foot segment, its speeds, time windows and callbacks, together with the
 * states that a traversal can be in.
 */
#pragma once

#include "base/delegate.h"
#include "engine/entity/i_zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {

/// One segment of a light-foot traversal, as the game logic gives it.
struct QingGongInfo {
    QingGongInfo() = default;
    // Leaves the numbers at 0, both windows absent and the callbacks empty, so `OnQingGongAct`
    // still has to be set before use.
    explicit QingGongInfo(int index) : Index(index) {}
    // The vertical speed comes before the horizontal one here, while `IZoEActorEntity::QingGongTo`
    // takes them the other way round. Both are floats, so swapped arguments compile without a
    // warning.
    QingGongInfo(int index, float vmoveSpeed, float hmoveSpeed, QingGongWindow hMoveSpeedTime, float simulateHMoveSpeed,
                 float simulateHMoveSpeedLimit, float forbidenDirTime, float gravity, QingGongWindow gravityTime,
                 float defaultGravity, float duration, float maxVSpeed, float defaultHMoveSpeed, float playNextSfTime,
                 Action<float> finishAct, Action<int> onQingGongAct, Action<> hMoveSpeedChanged)
        : Index(index),
          VMoveSpeed(vmoveSpeed),
          HMoveSpeed(hmoveSpeed),
          HMoveSpeedTime(hMoveSpeedTime),
          SimulateHMoveSpeed(simulateHMoveSpeed),
          SimulateHMoveSpeedLimit(simulateHMoveSpeedLimit),
          ForbidenDirTime(forbidenDirTime),
          Gravity(gravity),
          GravityTime(gravityTime),
          DefaultGravity(defaultGravity),
          MaxVSpeed(maxVSpeed),
          Duration(duration),
          PlayNextSfTime(playNextSfTime),
          DefaultHMoveSpeed(defaultHMoveSpeed),
          FinishAct(std::move(finishAct)),
          OnQingGongAct(std::move(onQingGongAct)),
          HMoveSpeedChanged(std::move(hMoveSpeedChanged)) {}

    /// `FALL_INDEX` (100) marks a fall.
    int Index = 0;
    float VMoveSpeed = 0;
    float HMoveSpeed = 0;
    // In seconds of segment time: (0.2, 0.5) runs from 0.2 to 0.5, and (0.2, -1) starts at 0.2 and
    // stays open.
    QingGongWindow HMoveSpeedTime;
    /// Below 0: `DefaultHMoveSpeed`.
    float SimulateHMoveSpeed = 0;
    /// Below 0: 0.
    float SimulateHMoveSpeedLimit = 0;
    /// Below 0 forbids steering for the whole segment.
    float ForbidenDirTime = 0;
    float Gravity = 0;
    // Follows the same rules as `HMoveSpeedTime`, but is set independently of it.
    QingGongWindow GravityTime;
    float DefaultGravity = 0;
    float MaxVSpeed = 0;
    float Duration = 0;
    float PlayNextSfTime = 0;
    float DefaultHMoveSpeed = 0;
    Action<float> FinishAct;
    /// Required.
    Action<int> OnQingGongAct;
    /// Kept for the caller; never called here.
    Action<> HMoveSpeedChanged;
};

enum class QingGongStatus : int { QingGong = 0, Simulate = 1, QingGongFall = 2 };

}  // namespace velk::ZoEngine::Implement
