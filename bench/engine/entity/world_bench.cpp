#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/startup/render_set_up.h"
#include "base/io/file.h"
#include "base/math/scalar.h"
#include "base/reflection/type_of.h"
#include "base/text/format.h"
#include "bench/support/comparison.h"
#include "engine/entity/e_actor_type.h"
#include "engine/entity/i_entity.h"
#include "engine/entity/navigation/detour_mgr.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/environment/blend/weather_driver.h"
#include "render/environment/environment_driver.h"
#include "render/quality/lod/actor_lod_group.h"
#include "render/quality/lod/actor_lod_mgr_mirv_base.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/assets/scene_content.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/navigation/nav_mesh_builder.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/preferences.h"
#include "tests/support/content_folder.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/frame_driver.h"

namespace velk::bench {
namespace {

using namespace ZoEngine::Implement;
using ES::ComEnvir;
using Quarv::ActorLODCtrlBase;
using Quarv::ActorLODMgrMirvBase;

constexpr int FEW = 20, MANY = 200;
/// The valley's floor, with its house and trees, which the actors walk round.
constexpr float SIDE = 60;
constexpr int TREES = 18;
constexpr Vector3 HOUSE{-16, 0, 15}, HOUSE_SIZE{7, 3, 5};
constexpr float SPEED = 2;
/// A model's skeleton: a root and a chain of bones for each limb.
constexpr int LIMBS = 5, BONES_A_LIMB = 4;

/// A set of the environment away from its defaults, as the valley's day, night and rain are.
ComEnvir Set(int queue, float grey) {
    ComEnvir set = queue ? ComEnvir::DefaultQueue(queue) : ComEnvir::DefaultBase();
    set.m_EnvColor.m_SceneColor = {grey, grey, grey * 1.1f, 1};
    set.m_LightColor.m_MainLightIntensity = grey;
    set.m_Fog.m_Enabled = true;
    set.m_Fog.m_Start = 10 * grey;
    set.m_SkyBox.m_SkyColor = {grey, grey, 1, 1};
    return set;
}

/// The valley's environment: day to night and back, through rain, once a minute.
struct Weather {
    void Frame(int frame) {
        const float phase = static_cast<float>(frame % 1920) / 1920;
        ES::EnvironmentDriver::Day2NightPercentage = phase < 0.5f ? phase * 2 : 2 - phase * 2;
        ES::EnvironmentDriver::MainWeatherFadePercentage = 1 - ES::EnvironmentDriver::Day2NightPercentage;
        blend.PreUpdate();
        blend.SetWeatherEnvir(rainDay, rainNight);
        blend.SetBaseEnvir(day, night);
        blend.SetWeatherDefaultEnvir(clearDay, clearNight);
        blend.PostUpdate();
        commands.Reset();
        blend.DoApply(commands);
    }

    ComEnvir day = Set(0, 1), night = Set(0, 0.3f), clearDay = Set(1, 0.9f), clearNight = Set(1, 0.8f);
    ComEnvir rainDay = Set(2, 0.6f), rainNight = Set(2, 0.5f);
    ES::WeatherDriver blend;
    CommandBuffer commands;
};

/// A model as the resources hand it over: a root with the limbs' bones under it.
Ref<SceneObject> MakeModel() {
    const Ref<SceneObject> root = SceneObject::Create("Model");
    for (int limb = 0; limb < LIMBS; ++limb) {
        Ref<Transform> bone = root->GetTransform();
        for (int i = 0; i < BONES_A_LIMB; ++i) {
            bone = SceneObject::Create("Bone", bone)->GetTransform();
            bone->SetLocalPosition({0.1f * static_cast<float>(limb), 0.2f, 0});
        }
    }
    return root;
}

/// What the actors of a world wear: a model for each name that their level of detail asks for.
struct Wardrobe {
    /// The name of their finest model, whose coarser ones are "NAME_lod0N.prefab"; with none, each actor has a name
    /// of its own and keeps its one model, whose level is only noted.
    std::string model;
    std::function<Ref<SceneObject>(const std::string&)> make = [](const std::string&) { return MakeModel(); };
    /// Where the hero stands, and how far from there the actors' paths may go along either axis.
    Vector3 heroAt;
    float reach = SIDE / 2 - 2;
};

/// One valley with its ground, its navigation and `count` actors that walk round their own paths, each with its
/// model and its level of detail, which the distance to the hero picks.
class World {
public:
    World(int count, const Bytes& navigation, test::ScriptedResources& resources, std::mt19937& random,
          Wardrobe wardrobe = {})
        : m_resources(resources), m_wardrobe(std::move(wardrobe)) {
        m_scene->GetDetourMgr()->RegisterErrorCallBack();
        m_scene->GetDetourMgr()->LoadNavMesh(navigation);
        m_hero = std::static_pointer_cast<ZoEActorEntity>(m_scene->AddActor(EActorType::HERO));
        m_hero->SetName("Hero.prefab");
        m_hero->DirectSetPos(m_wardrobe.heroAt);
        m_hero->Load();
        resources.Deliver("Hero.prefab", m_wardrobe.make(m_wardrobe.model));

        const ZoEngine::DetourFlags walker(15);
        std::uniform_real_distribution<float> place(-m_wardrobe.reach, m_wardrobe.reach);
        std::vector<Vector3> found;
        while (static_cast<int>(m_paths.size()) < count)
            if (m_scene->FindPath(&walker, {place(random), 0, place(random)}, {place(random), 0, place(random)}, found,
                                  false) &&
                found.size() >= 2)
                m_paths.push_back(found);
        // The actors' callbacks point into the list.
        m_actors.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            AddActor(i, resources);
    }

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Takes the world in and out of the frame: out, its actors' models and level-of-detail groups are inactive.
    /// The levels of detail of a world in the frame are picked by the distance to its hero.
    void Show(bool shown) {
        if (shown)
            Quarv::StreamingLODMgr::Instance()->SetTarget(m_hero->GameObject()->GetTransform());
        if (std::exchange(m_shown, shown) == shown)
            return;
        m_hero->GameObject()->SetActive(shown);
        for (Actor& actor : m_actors) {
            actor.entity->GameObject()->SetActive(shown);
            actor.lod.ctrlBase->Group()->GetSceneObject()->SetActive(shown);
        }
    }

    /// The game scene's part of the frame, which the client's root gives it from its own update.
    void Update() { m_scene->Update(); }

    const std::shared_ptr<ZoEActorEntity>& Hero() const { return m_hero; }

    /// How many actors show each level, the finest first, and how many are out of sight.
    std::string Levels() const {
        std::array<int, 5> counts{};
        for (const Actor& actor : m_actors)
            ++counts[static_cast<std::size_t>(std::clamp(actor.lod.ctrlBase->CurLod(), -1, 3) + 1)];
        return Format("levels 0-3 {1} {2} {3} {4}, out of sight {0}", counts[0], counts[1], counts[2], counts[3],
                      counts[4]);
    }

private:
    struct Actor {
        std::shared_ptr<ZoEActorEntity> entity;
        const std::vector<Vector3>* path;
        /// The hero's distance, as the actor's own update sees it.
        std::shared_ptr<float> heroDistance = std::make_shared<float>();
        Quarv::ActorLODHandler lod;
        int level = 0;
        /// The model that its level first asked for.
        std::string model;
    };

    void AddActor(int index, test::ScriptedResources& resources) {
        Actor& actor = m_actors.emplace_back();
        actor.entity = std::static_pointer_cast<ZoEActorEntity>(m_scene->AddActor(EActorType::NPC));
        actor.path = &m_paths[static_cast<std::size_t>(index)];
        actor.entity->SetMoveSpeed(SPEED);
        actor.entity->SetIsAdjustHeight(true);
        actor.entity->DirectSetPos(actor.path->front());
        actor.lod = CreateLod(actor);
        const std::string model = !m_wardrobe.model.empty() ? actor.model : "Npc" + std::to_string(index) + ".prefab";
        actor.entity->SetName(model);
        actor.entity->Load();
        resources.Deliver(model, m_wardrobe.make(model));

        // A walk that ends starts again from its first corner.
        const std::weak_ptr<ZoEActorEntity> weak = actor.entity;
        const std::vector<Vector3>* path = actor.path;
        actor.entity->SetOnUserStopMove([weak, path, this](bool) {
            if (const auto self = weak.lock()) {
                self->DirectSetPos(path->front());
                self->MoveTo(*path, m_noFaces, 0);
            }
        });
        actor.entity->SetOnUpdate([weak, distance = actor.heroDistance, hero = std::weak_ptr(m_hero)] {
            if (const auto self = weak.lock(); const auto viewer = hero.lock())
                *distance = Vector3::Distance(self->Position(), viewer->Position());
        });
        actor.entity->MoveTo(*path, m_noFaces, 0);
    }

    Quarv::ActorLODHandler CreateLod(Actor& actor) {
        Quarv::CreateAcorLODParam levels;
        levels.pathBase = m_wardrobe.model.empty() ? "Npc.prefab" : m_wardrobe.model;
        levels.flag = ActorLODCtrlBase::Flag::IsNPC;
        // As the sample does, a world that wears drawn models shows the one that the level names, or none; the
        // other only notes the level.
        levels.cbLodObjRefresh = [this, &actor](const std::string& suffix, const std::string& model) {
            actor.level = suffix.empty() ? -1 : suffix.back() - '0';
            if (m_wardrobe.model.empty() || actor.entity->GetResStatus() != ZoEngine::ResStatus::OK)
                return;
            actor.entity->SetVisible(!model.empty());
            if (!model.empty() && model != actor.entity->Name()) {
                actor.entity->SetName(model);
                actor.entity->Reload();
                m_resources.Deliver(model, m_wardrobe.make(model));
            }
        };
        levels.transform.entity = actor.entity;
        std::string suffix;
        Quarv::ActorLODHandler handler = ActorLODMgrMirvBase::Instance()->CreateActorLODH(levels, suffix, actor.model);
        if (actor.model.empty())
            actor.model = levels.pathBase;
        return handler;
    }

    test::ScriptedResources& m_resources;
    Wardrobe m_wardrobe;
    std::shared_ptr<ZoEGameScene> m_scene = std::make_shared<ZoEGameScene>();
    std::shared_ptr<ZoEActorEntity> m_hero;
    std::vector<std::vector<Vector3>> m_paths;
    std::vector<Actor> m_actors;
    const std::vector<Vector3> m_noFaces;
    bool m_shown = true;
};

/// Each side takes its world into the frame for its turn, and the other one out, under the environment's one blend.
class Turns {
public:
    explicit Turns(test::FrameDriver& frames) : m_frames(frames) {}

    std::function<void(std::int64_t)> Of(World& shown, World& hidden) {
        return [this, &shown, &hidden](std::int64_t count) {
            hidden.Show(false);
            shown.Show(true);
            for (std::int64_t i = 0; i < count; ++i) {
                m_weather.Frame(++m_frame);
                shown.Update();
                m_frames.Step();
            }
        };
    }

private:
    test::FrameDriver& m_frames;
    Weather m_weather;
    int m_frame = 0;
};

Bytes ValleyFloor(std::mt19937& random) {
    const auto addBox = [](const char* name, int layer, Vector3 center, Vector3 size) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(center);
        object->AddComponent<BoxCollider>()->SetSize(size);
    };
    addBox("Floor", 12, {0, -0.5f, 0}, {SIDE, 1, SIDE});
    addBox("House", 13, HOUSE + Vector3(0, HOUSE_SIZE.y / 2, 0), HOUSE_SIZE);
    std::uniform_real_distribution<float> place(-SIDE / 2 + 4, SIDE / 2 - 4);
    for (int tree = 0; tree < TREES;) {
        const Vector3 at(place(random), 1.3f, place(random));
        if (std::abs(at.x - HOUSE.x) < HOUSE_SIZE.x && std::abs(at.z - HOUSE.z) < HOUSE_SIZE.z)
            continue;
        addBox("Tree", 13, at, {0.6f, 2.6f, 0.6f});
        ++tree;
    }
    NavMeshSettings settings;
    settings.agentRadius = 0.3f;
    settings.cellSize = 0.3f;
    settings.tileSize = 64;
    return BuildNavMesh(settings);
}

}  // namespace

VELK_BENCHMARK(WorldFrame) {
    std::mt19937 random(7);
    test::ScriptedResources resources;
    test::FrameDriver frames;
    frames.Step();
    Quarv::ActorLODMgrMirv::CreateInstance();
    for (const int type : {0, 1})
        ActorLODMgrMirvBase::Instance()->SetQualityLodSettings(type, 0, ActorLODMgrMirvBase::PriorityHigh, 1);

    const Bytes navigation = ValleyFloor(random);
    World few(FEW, navigation, resources, random), many(MANY, navigation, resources, random);
    Turns turns(frames);
    // Warm: every list has its room, every walk has begun and every level has been taken. A world that has been out
    // of the frame is warmed again before the allocation check.
    turns.Of(few, many)(64);
    turns.Of(many, few)(64);

    const Times times =
        CompareRepeated({.target = 10, .noAllocation = true, .beforeCheck = [&] { turns.Of(many, few)(64); }},
                        turns.Of(many, few), turns.Of(few, many));
    Report(many.Levels());
    Report(Format("{0} actors: {1:F1} us a frame; {2} actors: {3:F1} us", MANY, times.velk * 1e6, FEW,
                  times.baseline * 1e6));
}

namespace {

/// Where the published sample keeps its valley and its villagers.
const std::string VALLEY = SAMPLE_GAME "/content/valley";
const std::string VILLAGERS = SAMPLE_GAME "/content/npcs";
constexpr const char* VILLAGER = "Villager.prefab";
/// The valley's floor is flat within 30 m of its middle; the hero stands at its start, the camera 7 m behind him and
/// 18 degrees above.
constexpr Vector3 HERO_START{0, 0, -12};
constexpr float FLOOR_REACH = 26;

}  // namespace

/// The sample's valley drawn as the client draws it at the middle quality level, on the device that records the
/// commands: its terrain, grass, house, trees, sky and the sun's cascaded shadows, with the villagers walking round it.
VELK_BENCHMARK(DrawnWorldFrame) {
    std::mt19937 random(7);
    RecordingDevice device;
    const GraphicsDevice::Scope drawing{device};
    test::ScriptedResources resources;
    test::FrameDriver frames;
    RenderSetUp::Start();
    test::ContentFolder valley(VALLEY), villagers(VILLAGERS);
    LoadSceneFrom(valley, "Valley", SceneLoadMode::Single);
    frames.Step();
    Quarv::ActorLODMgrMirv::CreateInstance();
    // The quality manager keeps its choices in a store of the bench's own.
    Preferences store((std::filesystem::temp_directory_path() / "velk_drawn_world_bench.prefs").string());
    Quarv::Quality::QualityMgr::preferences = &store;
    Quarv::Quality::MirvQualityMgr& quality = Quarv::Quality::MirvQualityMgr::Instance();
    quality.InitToDefault();
    quality.SetQualityType(Quarv::Quality::MirvQualityType::Mid);

    std::unordered_map<std::string, Ref<SceneObject>> templates;
    const Wardrobe wardrobe{.model = VILLAGER,
                            .make =
                                [&](const std::string& name) {
                                    Ref<SceneObject>& known = templates[name];
                                    if (!known)
                                        known = villagers.Load(name, TypeOf<SceneObject>()).As<SceneObject>();
                                    return Instantiate(known);
                                },
                            .heroAt = HERO_START,
                            .reach = FLOOR_REACH};
    const Bytes navigation = File::ReadBytes(VALLEY + "/Valley.nav");
    World few(FEW, navigation, resources, random, wardrobe), many(MANY, navigation, resources, random, wardrobe);
    const Ref<Transform> camera = Scene::FindObject("Main Camera")->GetTransform();
    const float pitch = 18 * Math::DEG_TO_RAD;
    camera->SetPosition(HERO_START + Vector3{0, 1.4f + 7 * std::sin(pitch), -7 * std::cos(pitch)});
    camera->SetRotation(Quaternion::Euler({18, 0, 0}));

    Turns turns(frames);
    turns.Of(few, many)(32);
    turns.Of(many, few)(32);

    const Times times = CompareRepeated({.target = 6}, turns.Of(many, few), turns.Of(few, many));
    Report(many.Levels());
    Report(Format("{0} actors: {1:F2} ms a frame, {2} draws; {3} actors: {4:F2} ms", MANY, times.velk * 1e3,
                  device.Draws().size(), FEW, times.baseline * 1e3));
    Quarv::Quality::MirvQualityMgr::ResetInstance();
    Quarv::Quality::QualityMgr::preferences = nullptr;
    RenderSetUp::Stop();
}

}  // namespace velk::bench
