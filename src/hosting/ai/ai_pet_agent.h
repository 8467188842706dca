/*
 * Declares the questions and actions that a pet's tree needs beyond those of a smart agent, with a
 * default for each. Game logic derives from `AIPetAgent` and overrides what it supports; the rest
 * reports failure, false or 0 and changes nothing.
 */
#pragma once

#include "hosting/ai/ai_smart_agent.h"

namespace velk::AIBT {

/// What a pet's tree can do and ask besides.
class IPetAgent {
public:
    // Virtual, so that deleting an agent through an `IPetAgent*` destroys the whole object.
    virtual ~IPetAgent() = default;

    virtual std::int64_t GetOwnerId() = 0;
    virtual bool IsOwnerInFight() = 0;
    virtual BTStatus TransferOwnerPos(float followRange) = 0;
    virtual BTStatus WeightSelectSkill(int expired) = 0;
    virtual BTStatus ChangeOwnerTargetId() = 0;
    virtual BTStatus ChangeFriendTarget(std::int64_t target) = 0;
    virtual BTStatus ClearTarget() = 0;
    virtual bool IsOwnerDeath() = 0;
    virtual bool IsOwnerLeave() = 0;
    virtual bool IsOwnerLeaveScene() = 0;
    virtual bool IsTargetDead() = 0;
    // Answers with a bool, so unlike the `BTStatus` actions it cannot report that it is still
    // running.
    virtual bool FollowAndAttackFriend(std::int64_t friendId, float maxDistance) = 0;
    virtual int GetPetMode() = 0;
    virtual BTStatus RoundSelectSkill(int num) = 0;
    virtual bool IsOwnerTargetDead() = 0;
};

/// Does nothing and answers neutrally: the game logic overrides what its trees use.
class AIPetAgent : public AISmartAgent, public IPetAgent {
public:
    using AISmartAgent::AISmartAgent;

    std::int64_t GetOwnerId() override { return 0; }
    bool IsOwnerInFight() override { return false; }
    // Failure rather than `BT_RUNNING`: a tree would wait forever on an action that never ends,
    // while a failure lets a selector try its next branch.
    BTStatus TransferOwnerPos(float) override { return BTStatus::BT_FAILURE; }
    BTStatus WeightSelectSkill(int) override { return BTStatus::BT_FAILURE; }
    BTStatus ChangeOwnerTargetId() override { return BTStatus::BT_FAILURE; }
    BTStatus ChangeFriendTarget(std::int64_t) override { return BTStatus::BT_FAILURE; }
    BTStatus ClearTarget() override { return BTStatus::BT_FAILURE; }
    // Until overridden, the owner counts as alive and present, so branches for its death or
    // leaving stay idle.
    bool IsOwnerDeath() override { return false; }
    bool IsOwnerLeave() override { return false; }
    bool IsOwnerLeaveScene() override { return false; }
    bool IsTargetDead() override { return false; }
    bool FollowAndAttackFriend(std::int64_t, float) override { return false; }
    int GetPetMode() override { return 0; }
    BTStatus RoundSelectSkill(int) override { return BTStatus::BT_FAILURE; }
    bool IsOwnerTargetDead() override { return false; }
};

}  // namespace velk::AIBT
