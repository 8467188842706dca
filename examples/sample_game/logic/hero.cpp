#include "logic/hero.h"

#include <cmath>
#include <optional>

#include "app/events/hero.h"
#include "app/events/input.h"
#include "app/support/d.h"
#include "base/reflection/type_of.h"
#include "base/text/format.h"
#include "camera/i_zoe_camera.h"
#include "camera/zoe_camera.h"
#include "characters.h"
#include "config/tables/actors/conf_character.h"
#include "config/tables/actors/conf_model.h"
#include "engine/core/zoe_layer_def.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/e_actor_type.h"
#include "engine/entity/i_entity.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "engine/entity/scene/i_zoe_game_scene.h"
#include "input/input_mod.h"
#include "logic/valley.h"
#include "logic/valley_weather.h"
#include "render/actor/effects/effect_mgr_mirv.h"
#include "runtime/camera_rig/framing_body.h"
#include "runtime/camera_rig/point_of_view_aim.h"
#include "runtime/camera_rig/rig_collider.h"
#include "runtime/camera_rig/virtual_camera.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/events/event_system.h"
#include "sound/sound_mod.h"
#include "ui/controls/lazy_load_image.h"
#include "ui/root/zogui_tools.h"

namespace sample {
namespace {

using namespace velk;
using ZoEngine::IEntity;
using ZoEngine::IZoEActorEntity;
using ZoEngine::ZoELayerDef;
using ZoEngine::ZoERoot;
using ZoEngine::Implement::EActorType;

/// The point that the camera frames, above his feet, and its pitch.
constexpr Vector3 CAMERA_AIM{0, 1.4f, 0};
constexpr float CAMERA_PITCH = 18;
/// What the camera keeps clear of: the terrain and the colliders of the house and the trees.
constexpr int CAMERA_BLOCKERS = (1 << ZoELayerDef::Terrain) | (1 << ZoELayerDef::Collider);
/// A click that moves the mouse less than this many pixels is a tap on the ground.
constexpr float TAP_SLOP = 6;
constexpr int LEAPS = 2;
/// The joystick window's transparent area in which a finger starts the stick.
constexpr const char* JOYSTICK_AREA = "JoystickArea";

/// Everything held for one stay in the valley.
struct Stay {
    /// The act that his skill plays, from his row of the Character table.
    std::string skill;
    std::shared_ptr<IZoEActorEntity> actor;
    std::shared_ptr<IEntity> entity;
    bool loaded = false;
    Ref<SceneObject> rig;
    Ref<PointOfViewAim> aim;
    ZoEngine::IResLoader* joystickLoader = nullptr;
    Ref<SceneObject> joystick;
    int leaps = 0;
    bool steering = false;
    Vector3 lastPosition;
    std::optional<Vector2> pressedAt;
    Vector2 lastMouse;
    /// The rain's sound while it rains.
    std::int64_t rain = 0;
};

std::optional<Stay> stay;

bool Ready() {
    return stay && stay->loaded;
}

Ref<Camera> MainCamera() {
    const auto camera = ZoERoot::ZoECameraImp();
    return camera ? camera->GetCamera() : Ref<Camera>();
}

/// The rig: a virtual camera that frames him from behind and above, turned by the aim and pulled in before walls.
Ref<SceneObject> MakeRig(const Ref<Transform>& target) {
    const Ref<SceneObject> rig = SceneObject::Create("HeroCamera");
    const auto camera = rig->AddComponent<VirtualCamera>();
    camera->follow = target;
    camera->lens.fieldOfView = 50;
    const auto body = rig->AddComponent<FramingBody>();
    body->cameraDistance = Hero::CAMERA_DISTANCE;
    body->trackedObjectOffset = CAMERA_AIM;
    body->damping = {0.2f, 0.3f, 0.3f};
    const auto aim = rig->AddComponent<PointOfViewAim>();
    aim->horizontal.wrap = true;
    aim->horizontal.value = ValleyContent::HERO_SPAWN_YAW;
    aim->vertical.minValue = 5;
    aim->vertical.maxValue = 60;
    aim->vertical.value = CAMERA_PITCH;
    const auto collider = rig->AddComponent<RigCollider>();
    collider->collideAgainst = CAMERA_BLOCKERS;
    collider->cameraRadius = 0.2f;
    collider->damping = 0.3f;
    return rig;
}

void OnJoystickLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    if (!stay)
        return;
    stay->joystick = asset.As<SceneObject>();
    if (!stay->joystick)
        return;
    const Ref<UiRect> root = UiRect::Of(stay->joystick);
    root->SetParent(ZoGUI::ZoGUITools::BaseLayer, false);
    root->Stretch();
    stay->joystick->SetActive(true);
    ZoEGame::InputMod& input = ZoEGame::InputMod::Inst();
    input.InitInputMod(stay->joystick);
    input.imgJoystick->Load(Hero::JOYSTICK_BASE);
    input.imgThumb->Load(Hero::JOYSTICK_THUMB);
    if (Ready())
        ZoEGame::Events::Hero::OnHeroCreated.SafeInvoke();
}

void OnModelLoaded() {
    if (!stay)
        return;
    stay->entity->AddCollider();
    stay->loaded = true;
    stay->lastPosition = stay->entity->Position();
    ZoERoot::Scene()->SetHero(stay->entity);
    stay->rig = MakeRig(stay->entity->GameObject()->GetTransform());
    stay->aim = stay->rig->GetComponent<PointOfViewAim>();
    if (stay->joystick)
        ZoEGame::Events::Hero::OnHeroCreated.SafeInvoke();
    D::log("The hero stands in the valley.");
}

void OnLeapFinished(float /*landingSpeed*/) {
    if (stay)
        stay->leaps = 0;
}

/// Whether a press at the screen point falls on one of the windows' controls. The joystick's area, where a finger may
/// start the stick anywhere, is none: a click there still taps the ground under it.
bool OnControl(Vector2 screen) {
    const Ref<Transform> area = stay->joystick ? stay->joystick->GetTransform()->Find(JOYSTICK_AREA) : Ref<Transform>();
    for (const RaycastResult& hit : EventSystem::RaycastAll(screen))
        if (!area || hit.object != area->GetSceneObject())
            return true;
    return false;
}

/// The mouse: the right button orbits, a short click of the left one taps the ground.
void ReadMouse() {
    if (!Input::HasMouse())
        return;
    const Vector2 mouse = Input::MousePosition();
    if (Input::Of(MouseButton::Right).held && !Input::Of(MouseButton::Right).wentDown)
        Hero::Orbit((mouse.x - stay->lastMouse.x) * Hero::ORBIT_PER_PIXEL);
    stay->lastMouse = mouse;
    const ButtonState left = Input::Of(MouseButton::Left);
    if (left.wentDown && !OnControl(mouse))
        stay->pressedAt = mouse;
    if (left.wentUp && stay->pressedAt) {
        if (Vector2::Distance(*stay->pressedAt, mouse) < TAP_SLOP)
            Hero::TapGround(mouse);
        stay->pressedAt.reset();
    }
}

/// Starts the rain's sound round him when it begins to rain, and stops it when the rain stops.
void PlayRainWhileItRains() {
    const bool raining = ValleyWeather::IsRaining();
    if (raining && stay->rain == 0)
        stay->rain = ZoEGame::SoundMod::Inst().PlaySound(Hero::RAIN_VOICE, nullptr, 0, -1);
    if (!raining && stay->rain != 0) {
        ZoEGame::SoundMod::Inst().StopSound(stay->rain);
        stay->rain = 0;
    }
}

/// Every frame, after his components: the keys that the input module does not read, and the animator's speed.
void OnUpdate() {
    if (!Ready())
        return;
    if (Input::Of(Key::Space).wentDown)
        Hero::Jump();
    if (Input::Of(Key::Up).wentDown)
        Hero::CastSkill();
    ReadMouse();
    PlayRainWhileItRains();
    const Vector3 position = stay->entity->Position();
    const float delta = Time::DeltaTime();
    const Vector3 moved = position - stay->lastPosition;
    const float speed = delta > 0 ? std::sqrt(moved.x * moved.x + moved.z * moved.z) / delta : 0;
    stay->actor->SetFloat("Speed", stay->leaps > 0 ? 0 : speed);
    stay->lastPosition = position;
}

void OnJoystickMove(Vector2 direction) {
    Hero::Steer(direction);
}

void OnInputMoveEnd() {
    Hero::Steer(Vector2::Zero());
}

void OnTap(std::int64_t /*actorId*/, float x, float y) {
    Hero::TapGround({x, y});
}

void OnEntered() {
    using ZoEGame::ConfCharacter;
    using ZoEGame::ConfModel;
    const auto character = ConfCharacter::Get(HERO_CHARACTER);
    const auto model = character ? ConfModel::Get(character->modelSN) : nullptr;
    if (!model || !model->asset || character->showSkills.empty()) {
        D::error(Format("The hero's character {0} or its model is not in the configuration", HERO_CHARACTER));
        return;
    }
    Quarv::EffectMgrMirv::CreateInstance();
    stay.emplace();
    stay->skill = character->showSkills.front();
    const auto scene = ZoERoot::Scene();
    stay->actor = scene->AddActor(EActorType::HERO);
    stay->entity = std::dynamic_pointer_cast<IEntity>(stay->actor);
    stay->entity->SetName(*model->asset);
    stay->entity->SetLayer(ZoELayerDef::Hero);
    stay->entity->SetPosition(ValleyContent::HERO_SPAWN);
    stay->entity->SetOrientation(Quaternion::Euler({0, ValleyContent::HERO_SPAWN_YAW, 0}) * Vector3::Forward());
    stay->entity->SetColliderRadius(model->collisionRadius);
    stay->entity->SetColliderHeight(model->collisionHeight);
    stay->entity->SetColliderCenter({0, model->collisionHeight / 2, 0});
    stay->actor->SetMoveSpeed(character->speed);
    stay->actor->SetIsAdjustHeight(true);
    stay->actor->SetIsNavMove(true);
    stay->actor->SetOnUpdate(&OnUpdate);
    stay->entity->SetOnLoadResource(&OnModelLoaded);
    stay->entity->Load();

    ZoEGame::InputMod::Inst().mDebugInputEnabled = true;
    stay->joystickLoader = ZoERoot::ResMgr().LoadAssetAsync(Hero::JOYSTICK, TypeOf<SceneObject>(), &OnJoystickLoaded,
                                                            ZoEngine::LoadPriority::UIPrefab);
    ZoEGame::Events::Input::OnJoystickMove += &OnJoystickMove;
    ZoEGame::Events::Input::OnInputMoveEnd += &OnInputMoveEnd;
    ZoEGame::Events::Input::OnTouchClickInScene += &OnTap;
    ZoEGame::SoundMod::Inst().PlayBgm(Hero::MUSIC_VOICE);
}

void OnLeaving() {
    if (!stay)
        return;
    ZoEGame::Events::Input::OnJoystickMove -= &OnJoystickMove;
    ZoEGame::Events::Input::OnInputMoveEnd -= &OnInputMoveEnd;
    ZoEGame::Events::Input::OnTouchClickInScene -= &OnTap;
    ZoEGame::SoundMod::Inst().StopBgm();
    if (stay->rain)
        ZoEGame::SoundMod::Inst().StopSound(stay->rain);
    if (stay->loaded)
        ZoEGame::Events::Hero::OnHeroDisposed.SafeInvoke(stay->actor->Id());
    stay->actor->BreakAllAct();
    ZoERoot::Scene()->SetHero(nullptr);
    ZoERoot::Scene()->DelEntity(stay->entity);
    if (stay->rig)
        Destroy(stay->rig);
    // The input module builds its joystick on the first window that it is given; the next entry brings a new window,
    // so it lets go of this one, which goes now.
    if (stay->joystick)
        ZoEGame::InputMod::Inst().Dispose();
    // With no delay the window is destroyed, not pooled.
    if (stay->joystickLoader)
        stay->joystickLoader->Release(0);
    stay.reset();
}

}  // namespace

void Hero::Start() {
    Valley::OnEntered += &OnEntered;
    Valley::OnLeaving += &OnLeaving;
}

void Hero::Stop() {
    OnLeaving();
    Valley::OnEntered -= &OnEntered;
    Valley::OnLeaving -= &OnLeaving;
}

std::shared_ptr<IZoEActorEntity> Hero::Actor() {
    return Ready() ? stay->actor : nullptr;
}

Vector3 Hero::Position() {
    return Ready() ? stay->entity->Position() : Vector3::Zero();
}

void Hero::Steer(Vector2 direction) {
    if (!Ready())
        return;
    if (stay->leaps > 0) {
        stay->actor->QingGongMoveDir(direction);
        return;
    }
    if (direction == Vector2::Zero()) {
        if (std::exchange(stay->steering, false))
            stay->actor->StopMove();
        return;
    }
    stay->steering = stay->actor->MoveDir(direction);
}

bool Hero::WalkTo(Vector3 target) {
    return Ready() && stay->leaps == 0 && stay->actor->MoveTo(target, 0.1f, 0, false);
}

bool Hero::TapGround(Vector2 screen) {
    const Ref<Camera> camera = MainCamera();
    RaycastHit hit;
    if (!Ready() || !camera ||
        !Physics::Raycast(camera->ScreenPointToRay(screen), hit, 500, 1 << ValleyContent::GROUND_LAYER))
        return false;
    return WalkTo(hit.point);
}

bool Hero::Jump() {
    if (!Ready() || stay->leaps >= LEAPS)
        return false;
    // Up at 8 and ahead at 6 metres a second, steerable after a tenth of a second, for 0.6 s before the glide.
    const bool leapt = stay->actor->QingGongTo(stay->leaps + 1, 6, 8, std::nullopt, 5, 3, 0.1f, 10, std::nullopt, 10,
                                               0.6f, 12, 6, 0.4f, &OnLeapFinished, [](int) {}, {});
    if (!leapt)
        return false;
    if (stay->leaps++ == 0)
        stay->actor->PlayAct(Hero::LEAP, std::nullopt, true, 0, 1, 1);
    return true;
}

bool Hero::IsLeaping() {
    return Leaps() > 0;
}

int Hero::Leaps() {
    return Ready() ? stay->leaps : 0;
}

void Hero::Orbit(float degrees) {
    if (Ready() && stay->aim)
        stay->aim->horizontal.value = stay->aim->horizontal.Limit(stay->aim->horizontal.value + degrees);
}

float Hero::CameraHeading() {
    return Ready() && stay->aim ? stay->aim->horizontal.value : 0;
}

Vector3 Hero::CameraTarget() {
    return Position() + CAMERA_AIM;
}

std::shared_ptr<ZoEngine::IZoEEntityAct> Hero::CastSkill() {
    if (!Ready())
        return nullptr;
    const Vector3 facing = stay->actor->FaceDirection();
    const Vector3 target = stay->entity->Position() + facing * SKILL_REACH + Vector3{0, 1, 0};
    return stay->actor->PlayAct(stay->skill, nullptr, target, std::nullopt, true, false, 1, 0, 1, 1);
}

}  // namespace sample
