#pragma once

#include <span>

#include "hosting/ai/ai_agent.h"

namespace velk::AIBT {

/// The actions and queries through which any tree reaches the rules of the game.
class ISmartAgent {
public:
    virtual ~ISmartAgent() = default;

    virtual void SetDungeonInt(const std::string& key, int value) = 0;
    virtual void SetDungeonLong(const std::string& key, std::int64_t value) = 0;
    virtual void SetDungeonFloat(const std::string& key, float value) = 0;
    virtual int GetDungeonInt(const std::string& key) = 0;
    virtual std::int64_t GetDungeonLong(const std::string& key) = 0;
    virtual float GetDungeonFloat(const std::string& key) = 0;
    virtual void RemoveDungeon(const std::string& key) = 0;
    virtual std::int64_t GetObjId() = 0;
    virtual std::string GetName() = 0;
    virtual bool IsCastingSkill() = 0;
    virtual void StopMotion() = 0;
    virtual void EnterIdle() = 0;
    virtual float GetHpPercent(std::int64_t objId) = 0;
    virtual float GetDistance(std::int64_t objId) = 0;
    virtual float GetDistanceToPos(std::span<const float> position) = 0;
    virtual void AddMagicQueue(std::span<const int> magicIds) = 0;
    virtual void CleanMagicQueue() = 0;
    virtual bool ChooseSkillIfAbsent() = 0;
    virtual bool IsMagicCasted(int magicSn) = 0;
    virtual bool ChooseSkill() = 0;
    virtual BTStatus SelectSkill(int skillId, int expired) = 0;
    virtual bool SearchEnemy() = 0;
    virtual bool IsOutChaseRadius() = 0;
    virtual BTStatus RunawayIfFindSomeone(float alertRange, float runDist, int auraSn) = 0;
    virtual BTStatus ChooseTargetByDistance(float range, bool max) = 0;
    virtual BTStatus ChooseTargetByHp(float range, bool max) = 0;
    virtual BTStatus ChooseTargetRandom(float range) = 0;
    virtual std::int64_t GetTargetId() = 0;
    virtual void MoveFixFollow(std::int64_t objId, float followDistance) = 0;
    virtual void MoveFollowOwner(float followDistance, float stopDistance, int angle) = 0;
    virtual bool IsOwnerOutRange(float distanceRange) = 0;
    virtual bool UseSkill(int skillId, std::int64_t objectId) = 0;
    virtual bool UseSkillByDir(int skillId, float rotate, float range) = 0;
    virtual bool AddAura(int auraSn) = 0;
    virtual bool DelAura(int auraSn) = 0;
    virtual bool HasDesignAura(std::int64_t objectId, int auraSn) = 0;
    virtual void PrepareGoHome(bool delay) = 0;
    virtual BTStatus ChaseTarget() = 0;
    virtual BTStatus AttackTarget() = 0;
    virtual BTStatus BubbleSay(int sn, const std::string& param1, const std::string& param2) = 0;
    virtual void VoiceOver(int groupId) = 0;
    virtual void SendHint(int sn) = 0;
    virtual void ChangeFaction(int faction) = 0;
    virtual int GetFaction() = 0;
    virtual void Disappear(int delay) = 0;
    virtual bool Stroll() = 0;
    virtual bool StrollByRadius(int radius, int moveInterval) = 0;
    virtual bool StrollByPos(int radius, int moveInterval, std::span<const float> targetPos) = 0;
    virtual BTStatus ChangeDirection(std::span<const float> direction) = 0;
    virtual BTStatus Turnaround(float angle) = 0;
    virtual BTStatus MoveToPos(std::span<const float> position, bool fightMove) = 0;
    virtual BTStatus MoveToTarget(std::int64_t targetId, std::span<const float> angles, float offset,
                                  bool fightMove) = 0;
    virtual void CallFriends(int groupId, float radius) = 0;
    virtual void ChangeGroupFaction(int groupId, int faction) = 0;
    virtual bool SpawnCreatureInScene(int spawnSn, int groupId, int generateId) = 0;
    virtual void SetInvincible(bool enable) = 0;
    virtual int GetMagicType() = 0;
    virtual void PlayTimeline(int timelineSn) = 0;
    virtual void KillMyself() = 0;
    virtual void CreateTrap(int sn, std::span<const float> pos, float radius, int count, int triggerMagic,
                            int expired) = 0;
    virtual void HoldGoFortOrEnter() = 0;
    virtual int GetStrongholdCamp(int areaId) = 0;
};

/// Does nothing and answers neutrally: the game logic overrides what its trees use.
class AISmartAgent : public AIAgent, public ISmartAgent {
public:
    using AIAgent::AIAgent;

    void SetDungeonInt(const std::string&, int) override {}
    void SetDungeonLong(const std::string&, std::int64_t) override {}
    void SetDungeonFloat(const std::string&, float) override {}
    int GetDungeonInt(const std::string&) override { return 0; }
    std::int64_t GetDungeonLong(const std::string&) override { return 0; }
    float GetDungeonFloat(const std::string&) override { return 0; }
    void RemoveDungeon(const std::string&) override {}
    std::int64_t GetObjId() override { return 0; }
    std::string GetName() override { return ""; }
    bool IsCastingSkill() override { return false; }
    void StopMotion() override {}
    void EnterIdle() override {}
    float GetHpPercent(std::int64_t) override { return 0; }
    float GetDistance(std::int64_t) override { return 0; }
    float GetDistanceToPos(std::span<const float>) override { return 0; }
    void AddMagicQueue(std::span<const int>) override {}
    void CleanMagicQueue() override {}
    bool ChooseSkillIfAbsent() override { return false; }
    bool IsMagicCasted(int) override { return false; }
    bool ChooseSkill() override { return false; }
    BTStatus SelectSkill(int, int) override { return BTStatus::BT_FAILURE; }
    bool SearchEnemy() override { return false; }
    bool IsOutChaseRadius() override { return false; }
    BTStatus RunawayIfFindSomeone(float, float, int) override { return BTStatus::BT_FAILURE; }
    BTStatus ChooseTargetByDistance(float, bool) override { return BTStatus::BT_FAILURE; }
    BTStatus ChooseTargetByHp(float, bool) override { return BTStatus::BT_FAILURE; }
    BTStatus ChooseTargetRandom(float) override { return BTStatus::BT_FAILURE; }
    std::int64_t GetTargetId() override { return -1; }
    void MoveFixFollow(std::int64_t, float) override {}
    void MoveFollowOwner(float, float, int) override {}
    bool IsOwnerOutRange(float) override { return false; }
    bool UseSkill(int, std::int64_t) override { return false; }
    bool UseSkillByDir(int, float, float) override { return false; }
    bool AddAura(int) override { return false; }
    bool DelAura(int) override { return false; }
    bool HasDesignAura(std::int64_t, int) override { return false; }
    void PrepareGoHome(bool) override {}
    BTStatus ChaseTarget() override { return BTStatus::BT_FAILURE; }
    BTStatus AttackTarget() override { return BTStatus::BT_FAILURE; }
    BTStatus BubbleSay(int, const std::string&, const std::string&) override { return BTStatus::BT_FAILURE; }
    void VoiceOver(int) override {}
    void SendHint(int) override {}
    void ChangeFaction(int) override {}
    int GetFaction() override { return 0; }
    void Disappear(int) override {}
    bool Stroll() override { return false; }
    bool StrollByRadius(int, int) override { return false; }
    bool StrollByPos(int, int, std::span<const float>) override { return false; }
    BTStatus ChangeDirection(std::span<const float>) override { return BTStatus::BT_FAILURE; }
    BTStatus Turnaround(float) override { return BTStatus::BT_FAILURE; }
    BTStatus MoveToPos(std::span<const float>, bool) override { return BTStatus::BT_FAILURE; }
    BTStatus MoveToTarget(std::int64_t, std::span<const float>, float, bool) override { return BTStatus::BT_FAILURE; }
    void CallFriends(int, float) override {}
    void ChangeGroupFaction(int, int) override {}
    bool SpawnCreatureInScene(int, int, int) override { return false; }
    void SetInvincible(bool) override {}
    int GetMagicType() override { return 0; }
    void PlayTimeline(int) override {}
    void KillMyself() override {}
    void CreateTrap(int, std::span<const float>, float, int, int, int) override {}
    void HoldGoFortOrEnter() override {}
    int GetStrongholdCamp(int) override { return -1; }
};

}  // namespace velk::AIBT
