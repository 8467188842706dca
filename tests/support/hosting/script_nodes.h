#pragma once

#include "hosting/ai/ai_monster_agent.h"
#include "hosting/ai/blackboard.h"
#include "hosting/trees/loading/behavior_tree_factory.h"
#include "hosting/trees/nodes/attachments.h"
#include "hosting/trees/nodes/composites.h"
#include "hosting/trees/nodes/leaves.h"

namespace velk::test {

/// Script nodes that act out their "trace" attribute. "a:RS" is a node named a that answers running and from then on
/// success; F is failure, C an interrupt, and any other letter an invalid status. Guards and conditions hold for S.
/// The element's id gives the kind of node.
class ScriptNodes : public BehaviorTree::IHotcodeObject {
public:
    using BTStatus = BehaviorTree::BTStatus;

    enum Kind { ACTION, CONDITION, GUARD, EFFECT, CASES, MISSING };

    /// The names of the nodes asked on this thread, each with its tree's parameter "p" in brackets if there is one.
    static inline thread_local std::string asked;

    template <class Base>
    struct Scripted : Base {
        char Answer() {
            const std::string& script = Require(this->TraceInfo, "trace");
            asked += At(script, 0);
            if (const Value param = this->GetParam("p"); !param.IsEmpty())
                asked += "(" + param.ToString() + ")";
            return At(script, std::min(2 + turn++, script.size() - 1));
        }

        std::size_t turn = 0;
    };

    struct Act : Scripted<BehaviorTree::ActionNode> {
        BTStatus Execute() override { return static_cast<BTStatus>(std::string_view("RFSC").find(Answer()) + 1); }
    };
    struct Ask : Scripted<BehaviorTree::ConditionNode> {
        bool Condition() override { return Answer() == 'S'; }
    };
    struct Guard : Scripted<BehaviorTree::PreActionNode> {
        bool PreCondition() override { return Answer() == 'S'; }
    };
    struct After : Scripted<BehaviorTree::PostActionNode> {
        void DoEffect() override { Answer(); }
    };
    struct Cases : Scripted<BehaviorTree::CaseSelectorNode> {
        std::string GetCondition() override { return {Answer()}; }
    };

    /// Serves the trees whose "name" is "t", for requests with the type name "A".
    static void Install() {
        using BehaviorTree::BehaviorTreeFactory;
        BehaviorTreeFactory::ScriptRepository().Store(BehaviorTreeFactory::NewScript("", "t", "A").SubPath(),
                                                      std::make_shared<ScriptNodes>());
    }

    BehaviorTree::BTNodePtr GetNode(int id) override {
        switch (id) {
            case ACTION: return std::make_shared<Act>();
            case CONDITION: return std::make_shared<Ask>();
            case GUARD: return std::make_shared<Guard>();
            case EFFECT: return std::make_shared<After>();
            case CASES: return std::make_shared<Cases>();
            default: return nullptr;
        }
    }

    BehaviorTree::BTNodePtr GetNodeByReflection(int id) override { return GetNode(id); }
};

/// An agent that keeps what it logs.
class PlainAgent : public AIBT::AIMonsterAgent {
public:
    PlainAgent() : AIMonsterAgent(Value()) {}

    void InitBehaviorTree(const std::string& treeName) override {
        BehaviorTree::BehaviorTreeFactory::CreateBehaviorTree(treeName, {this, &PlainAgent::BindBehaviorTree}, "A");
    }
    std::int64_t GetTime() override { return HostingServer::Time::Now(); }
    AIBT::Blackboard& GetBlackboard() override { return m_blackboard; }
    void Log(const std::string& format, const std::vector<Value>&) override { logged.push_back(format); }
    void LogException(const Exception& e, const std::string& message) override {
        logged.push_back(message + e.Message());
    }

    std::vector<std::string> logged;

private:
    AIBT::Blackboard m_blackboard;
};

}  // namespace velk::test
