#pragma once

#include "hosting/ai/ai_smart_agent.h"

namespace velk::AIBT {

/// What a monster's tree can do and ask besides.
class IMonsterAgent {
public:
    virtual ~IMonsterAgent() = default;

    virtual void DungeonSignal(const std::string& signal) = 0;
    virtual int GetDungeonBlackBordIntVal(const std::string& key) = 0;
    virtual float GetDungeonBlackBordFloatVal(const std::string& key) = 0;
};

/// Does nothing and answers neutrally: the game logic overrides what its trees use.
class AIMonsterAgent : public AISmartAgent, public IMonsterAgent {
public:
    using AISmartAgent::AISmartAgent;

    void DungeonSignal(const std::string&) override {}
    int GetDungeonBlackBordIntVal(const std::string&) override { return 0; }
    float GetDungeonBlackBordFloatVal(const std::string&) override { return 0; }
};

}  // namespace velk::AIBT
