#include "logic/npcs.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "app/events/net.h"
#include "app/main/main.h"
#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "characters.h"
#include "config/tables/actors/conf_character.h"
#include "config/tables/actors/conf_model.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/e_actor_type.h"
#include "engine/entity/entity.h"
#include "engine/entity/i_entity.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "hosting/ai/ai_monster_agent.h"
#include "hosting/ai/blackboard.h"
#include "hosting/hosting_server_thread_mod.h"
#include "hosting/timers/time.h"
#include "hosting/trees/loading/behavior_tree_manager.h"
#include "hosting/trees/loading/script_define.h"
#include "hosting/trees/nodes/leaves.h"
#include "logic/actor_message.h"
#include "logic/text_message.h"
#include "logic/valley.h"
#include "net/protocol/msg_handler.h"
#include "render/quality/lod/actor_lod_mgr_mirv_base.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/package/package.h"
#include "runtime/scene/transform.h"

namespace sample {
namespace {

using namespace velk;
using BehaviorTree::BTStatus;
using Quarv::ActorLODCtrlBase;
using Quarv::ActorLODMgrMirv;
using Quarv::ActorLODMgrMirvBase;
using Thread = HostingServer::HostingServerThreadMod;
using ZoEngine::IEntity;
using ZoEngine::IZoEActorEntity;
using ZoEngine::ZoERoot;

constexpr const char* TREE = "npc";
/// The hero is greeted once he is this near, and by the same actor again only after a while.
constexpr float GREETING_DISTANCE = 4;
constexpr std::int64_t MILLIS_BETWEEN_GREETINGS = 20 * HostingServer::Time::SEC;
constexpr const char* GREETING_ACT = "Npc_Bow.bytes";
/// In ticks of the hosting thread, 66 ms each: how long an act is given, and a rest.
constexpr int ACT_TICKS = 30;
constexpr int REST_TICKS = 15;

/// What the main thread tells an actor's agent every frame.
struct Sighting {
    std::atomic<float> heroDistance = std::numeric_limits<float>::infinity();
    /// The last walk that has ended, by the number that the agent gave it.
    std::atomic<int> walksEnded = 0;
};

/// An actor's mind, on the hosting thread: its tree and what the server has asked of it.
class NpcAgent final : public AIBT::AIMonsterAgent, public std::enable_shared_from_this<NpcAgent> {
public:
    NpcAgent(std::int64_t actor, std::shared_ptr<const Sighting> sighting)
        : AIMonsterAgent({}), actor(actor), sighting(std::move(sighting)) {}

    /// On the hosting thread, each tick.
    void Tick() {
        if (!std::exchange(m_treeAsked, true))
            InitBehaviorTree(TREE);
        Update();
    }

    /// From any thread: the next place to walk to, and the act to play there. It replaces one not yet begun.
    void Order(float x, float z, std::string act) {
        InvokeAsync([this, x, z, act = std::move(act)] {
            m_destination = {x, 0, z};
            m_hasDestination = true;
            m_actThere = act;
        });
    }

    void InitBehaviorTree(const std::string& treeName) override {
        HostingServer::BehaviorTreeManager::Inst()->CreateBehaviorTree(
            treeName, {weak_from_this(), &NpcAgent::BindBehaviorTree}, "Npc");
    }

    std::int64_t GetTime() override { return HostingServer::Time::Now(); }
    AIBT::Blackboard& GetBlackboard() override { return m_blackboard; }
    void Log(const std::string& format, const std::vector<Value>& /*paramList*/) override { D::threadLog(format); }
    void LogException(const Exception& error, const std::string& /*message*/) override { D::threadException(error); }

    // What the tree's nodes ask and do.
    bool MayGreet() const {
        return sighting->heroDistance < GREETING_DISTANCE && HostingServer::Time::Now() >= m_nextGreeting;
    }
    void Greet();
    bool HasDestination() const { return m_hasDestination; }
    /// The number of the walk that it begins.
    int BeginWalk();
    bool IsWalkOver(int walk) const { return sighting->walksEnded >= walk; }
    bool HasActToPlay() const { return !m_actToPlay.empty(); }
    void PlayAct();

    const std::int64_t actor;
    const std::shared_ptr<const Sighting> sighting;

private:
    AIBT::Blackboard m_blackboard;
    bool m_treeAsked = false;
    Vector3 m_destination;
    bool m_hasDestination = false;
    std::string m_actThere;
    std::string m_actToPlay;
    int m_walks = 0;
    std::int64_t m_nextGreeting = 0;
};

NpcAgent& AgentOf(const BehaviorTree::BTNode& node) {
    return *static_cast<NpcAgent*>(node.GetAgent().As<AIBT::AIAgent*>());
}

/// A condition of the agent, by one of its questions.
template <bool (NpcAgent::*Holds)() const>
class Question final : public BehaviorTree::ConditionNode {
public:
    bool Condition() override { return (AgentOf(*this).*Holds)(); }
};

/// Runs until the agent's `IsOver` says that what `Begin` started is over.
template <int (NpcAgent::*Begin)(), bool (NpcAgent::*IsOver)(int) const>
class Task final : public BehaviorTree::ActionNode {
public:
    BTStatus Execute() override {
        NpcAgent& agent = AgentOf(*this);
        if (!m_running) {
            m_task = (agent.*Begin)();
            m_running = true;
        }
        if (!(agent.*IsOver)(m_task))
            return BTStatus::BT_RUNNING;
        m_running = false;
        return BTStatus::BT_SUCCESS;
    }

private:
    bool m_running = false;
    int m_task = 0;
};

/// Does `Begin`, when there is one, and then runs for `TICKS` ticks.
template <void (NpcAgent::*Begin)(), int TICKS>
class Timed final : public BehaviorTree::ActionNode {
public:
    BTStatus Execute() override {
        if constexpr (Begin != nullptr)
            if (m_ticks == 0)
                (AgentOf(*this).*Begin)();
        m_ticks = (m_ticks + 1) % TICKS;
        return m_ticks == 0 ? BTStatus::BT_SUCCESS : BTStatus::BT_RUNNING;
    }

private:
    int m_ticks = 0;
};

/// By the ids of the tree's nodes.
struct NpcNodes final : BehaviorTree::IHotcodeObject {
    BehaviorTree::BTNodePtr GetNode(int id) override {
        switch (id) {
            case 0: return std::make_shared<Question<&NpcAgent::MayGreet>>();
            case 1: return std::make_shared<Timed<&NpcAgent::Greet, ACT_TICKS>>();
            case 2: return std::make_shared<Question<&NpcAgent::HasDestination>>();
            case 3: return std::make_shared<Task<&NpcAgent::BeginWalk, &NpcAgent::IsWalkOver>>();
            case 4: return std::make_shared<Question<&NpcAgent::HasActToPlay>>();
            case 5: return std::make_shared<Timed<&NpcAgent::PlayAct, ACT_TICKS>>();
            case 6: return std::make_shared<Timed<nullptr, REST_TICKS>>();
            default: throw ArgumentOutOfRangeException("The npc tree has no node of this id.", "id");
        }
    }
    BehaviorTree::BTNodePtr GetNodeByReflection(int id) override { return GetNode(id); }
};

/// One actor as the main thread keeps it.
struct Npc {
    std::shared_ptr<IZoEActorEntity> actor;
    std::shared_ptr<IEntity> entity;
    std::shared_ptr<Sighting> sighting;
    std::shared_ptr<NpcAgent> agent;
    Quarv::ActorLODHandler lod;
    /// Metres a second, from its character's row.
    float pace = 0;
};

/// Main thread only.
struct Crowd {
    bool started = false;
    bool drawn = true;
    std::map<std::int64_t, Npc> npcs;
};

Crowd crowd;

Npc* Find(std::int64_t actor) {
    const auto found = crowd.npcs.find(actor);
    return found == crowd.npcs.end() ? nullptr : &found->second;
}

Vector3 ViewerPosition() {
    const auto scene = std::dynamic_pointer_cast<ZoEngine::Implement::ZoEGameScene>(ZoERoot::Scene());
    if (scene && scene->Hero())
        return scene->Hero()->Position();
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->GetTransform()->Position() : Vector3();
}

void Walk(std::int64_t actor, Vector3 destination, int walk) {
    Npc* npc = Find(actor);
    if (!npc)
        return;
    const std::shared_ptr<Sighting> sighting = npc->sighting;
    npc->actor->SetOnUserStopMove([sighting, walk, actor = std::weak_ptr(npc->actor)](bool) {
        sighting->walksEnded = walk;
        if (const auto self = actor.lock())
            self->SetFloat("Speed", 0);
    });
    npc->actor->SetFloat("Speed", npc->pace);
    // Round the house and the pond; straight on where the navigation has no way.
    if (!npc->actor->MoveTo(destination, 0.2f, 0, false) && !npc->actor->MoveStraight(destination, 0))
        sighting->walksEnded = walk;
}

void Play(std::int64_t actor, const std::string& act, bool faceHero) {
    Npc* npc = Find(actor);
    if (!npc)
        return;
    npc->actor->StopMove();
    if (faceHero) {
        const Vector3 toHero = ViewerPosition() - npc->entity->Position();
        npc->actor->RotateDir({toHero.x, toHero.z}, 360);
    }
    npc->actor->PlayAct(act, std::nullopt, false, 0, 1, 1);
}

void NpcAgent::Greet() {
    m_nextGreeting = GetTime() + MILLIS_BETWEEN_GREETINGS;
    Main::RunOnMainThread([actor = actor] { Play(actor, GREETING_ACT, true); });
}

int NpcAgent::BeginWalk() {
    m_hasDestination = false;
    m_actToPlay = std::exchange(m_actThere, {});
    Main::RunOnMainThread(
        [actor = actor, destination = m_destination, walk = ++m_walks] { Walk(actor, destination, walk); });
    return m_walks;
}

void NpcAgent::PlayAct() {
    Main::RunOnMainThread([actor = actor, act = std::exchange(m_actToPlay, {})] { Play(actor, act, false); });
}

/// `model` is empty where the actor is too far to be drawn.
void ShowModel(std::int64_t actor, const std::string& model) {
    Npc* npc = Find(actor);
    if (!npc)
        return;
    npc->entity->SetVisible(!model.empty());
    if (!model.empty() && model != npc->entity->Name()) {
        npc->entity->SetName(model);
        npc->entity->Reload();
    }
}

/// The walking pace of the actors' character whose model is `model`, or none where no such character is in the
/// configuration: the client turns such an actor away.
std::optional<float> ActorPace(const std::string& model) {
    for (const int sn : ACTOR_CHARACTERS)
        if (const auto character = ZoEGame::ConfCharacter::Get(sn))
            if (const auto row = ZoEGame::ConfModel::Get(character->modelSN); row && row->asset == model)
                return character->speed;
    return std::nullopt;
}

void Appear(const ActorRecord& record) {
    // The level-of-detail manager keeps what it learns of each model for good, so other names are not let in.
    if (Find(record.actor) || crowd.npcs.size() >= MOST_ACTORS)
        return;
    const std::optional<float> pace = ActorPace(record.model);
    if (!pace)
        return;
    const auto sighting = std::make_shared<Sighting>();
    Npc& npc = crowd.npcs[record.actor];
    npc.actor = ZoERoot::Scene()->AddActor(ZoEngine::Implement::EActorType::NPC);
    npc.entity = std::dynamic_pointer_cast<IEntity>(npc.actor);
    npc.sighting = sighting;
    npc.agent = std::make_shared<NpcAgent>(record.actor, sighting);

    npc.actor->SetId(record.actor);
    npc.actor->SetIsAdjustHeight(true);
    npc.pace = *pace;
    npc.actor->SetMoveSpeed(npc.pace);
    npc.entity->SetPosition({record.x, 0, record.z});
    npc.actor->SetOnUpdate([sighting, entity = std::weak_ptr(npc.entity)] {
        if (const auto self = entity.lock())
            sighting->heroDistance = Vector3::Distance(self->Position(), ViewerPosition());
    });

    Quarv::CreateAcorLODParam levels;
    levels.pathBase = record.model;
    levels.flag = ActorLODCtrlBase::Flag::IsNPC;
    levels.cbLodObjRefresh = [actor = record.actor](const std::string& /*suffix*/, const std::string& model) {
        ShowModel(actor, model);
    };
    levels.transform.entity = npc.entity;
    std::string suffix, model;
    npc.lod = ActorLODMgrMirvBase::Instance()->CreateActorLODH(levels, suffix, model);
    npc.entity->SetName(model.empty() ? record.model : model);
    npc.entity->SetRenderVisible(crowd.drawn);
    npc.entity->Load();

    Thread::OnThreadUpdate += {npc.agent, &NpcAgent::Tick};
}

void Leave(std::int64_t actor) {
    const auto found = crowd.npcs.find(actor);
    if (found == crowd.npcs.end())
        return;
    const Npc npc = std::move(found->second);
    crowd.npcs.erase(found);
    Thread::OnThreadUpdate -= {npc.agent, &NpcAgent::Tick};
    ActorLODMgrMirvBase::Instance()->DestoryActor(npc.lod.guid);
    npc.actor->SetOnUpdate(nullptr);
    npc.actor->SetOnUserStopMove(nullptr);
    ZoERoot::Scene()->DelEntity(npc.entity);
}

/// Whether a record keeps to the valley's ground; one that is not a number does not.
bool IsInTheValley(const ActorRecord& record) {
    return std::abs(record.x) <= ACTOR_REACH && std::abs(record.z) <= ACTOR_REACH;
}

void OnActorMessage(const Value& message) {
    const ActorRecord& record = ActorMessage::RecordOf(message);
    // What was under way when the valley was left is not wanted any more; nor is what no actor can walk to.
    if (!Valley::IsEntered() || !IsInTheValley(record))
        return;
    switch (message.As<std::shared_ptr<ActorMessage>>()->id) {
        case ACTOR_APPEAR: return Appear(record);
        case ACTOR_MOVE:
            if (Npc* npc = Find(record.actor))
                npc->agent->Order(record.x, record.z, record.act);
            return;
        case ACTOR_LEAVE: return Leave(record.actor);
        default: return;
    }
}

void OnEntered() {
    Functions::Net::Send(std::make_shared<TextMessage>(ENTER_VALLEY));
}

void OnLeaving() {
    // After a memory clear the network is already gone, and there is no server to tell.
    Utils::EventExtension::SafeInvoke(Functions::Net::Send, std::make_shared<TextMessage>(LEAVE_VALLEY));
    while (!crowd.npcs.empty())
        Leave(crowd.npcs.begin()->first);
}

}  // namespace

void Npcs::AddTypes(Package& package) {
    package.Add<NpcNodes>("HostingServer.Dendral.npcDfn").Base<BehaviorTree::IHotcodeObject>();
}

void Npcs::Start() {
    if (std::exchange(crowd.started, true))
        return;
    // Made before the quality settings are applied, so that the level of detail that they set for actors reaches it.
    ActorLODMgrMirv::CreateInstance();
    Valley::OnEntered += &OnEntered;
    Valley::OnLeaving += &OnLeaving;
    for (const int id : {ACTOR_APPEAR, ACTOR_MOVE, ACTOR_LEAVE})
        Utils::MsgHandler::RegIL(id, &OnActorMessage);
}

void Npcs::Stop() {
    if (!std::exchange(crowd.started, false))
        return;
    OnLeaving();
    Valley::OnEntered -= &OnEntered;
    Valley::OnLeaving -= &OnLeaving;
    for (const int id : {ACTOR_APPEAR, ACTOR_MOVE, ACTOR_LEAVE})
        Utils::MsgHandler::UnRegIL(id, &OnActorMessage);
}

int Npcs::Count() {
    return static_cast<int>(crowd.npcs.size());
}

void Npcs::SetDrawn(bool drawn) {
    crowd.drawn = drawn;
    for (const auto& [actor, npc] : crowd.npcs)
        if (npc.entity)
            npc.entity->SetRenderVisible(drawn);
}

std::array<int, Npcs::LEVELS> Npcs::CountByLevel() {
    std::array<int, LEVELS> counts{};
    for (const auto& [actor, npc] : crowd.npcs)
        if (const int level = npc.lod.ctrlBase ? npc.lod.ctrlBase->CurLod() : 0; level >= 0 && level < LEVELS)
            ++counts[static_cast<std::size_t>(level)];
    return counts;
}

}  // namespace sample
