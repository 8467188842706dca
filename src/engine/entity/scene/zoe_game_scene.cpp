/*
 * Finds ground by casting physics rays up and down, and lets the navigation component decide what
 * a mover may walk on. The same component serves the path, wall and obstacle queries. New entities
 * are tied to the scene before they join the container, while effects go either to the shared
 * effect manager or into an entity of their own. The nearest-point search marks a miss with the
 * zero vector, and the straight-line search relies on that mark.
 */
#include "engine/entity/scene/zoe_game_scene.h"

#include <cmath>
#include <numbers>

#include "engine/core/zoe_layer_def.h"
#include "engine/entity/entity.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "engine/entity/navigation/detour_mgr.h"
#include "engine/entity/navigation/i_detour_sender.h"
#include "engine/entity/scene/zoe_scene_entity_container.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "runtime/navigation/nav_data_format.h"
#include "runtime/physics/collider.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr float DOWN_RAY_LENGTH = 1024;
/// A ground point this close under a ceiling is the ceiling's own top, not a floor to stand on.
constexpr float MIN_CEILING_GAP = 1.5f;
// From 800 a ray of 1024 reaches down to y = -224; `GetWalkablePos` sees no ground outside that
// span.
constexpr float WALKABLE_RAY_START = 800;
constexpr float CIRCLE_OBSTACLE_HEIGHT = 5;

float Radians(double degrees) {
    return static_cast<float>(degrees * std::numbers::pi / 180);
}

}  // namespace

std::shared_ptr<IEntity> ZoEGameScene::AddEffectNoManagement(const std::string& name, Vector3 pos, Quaternion rot,
                                                             Vector3 scale, int /*layer*/, const Ref<Transform>& parent,
                                                             Action<> onLoadFinish, float time) {
    const auto entity = std::static_pointer_cast<Entity>(AddEntity(name));
    // With a parent, `pos` and `rot` are local to it; without one they are world values.
    if (parent) {
        entity->SetLocalPosition(pos);
        entity->SetLocalRotation(rot);
    } else {
        entity->SetPosition(pos);
        entity->SetRotation(rot);
    }
    entity->SetParent(parent, true);
    entity->SetScale(scale);
    if (time > 0)
        entity->AutoDestory(time);
    // The entity keeps the callback below, so a shared pointer in it would keep the entity alive
    // through itself. `onLoadFinish` runs after the layer is set, and also when the entity is
    // already gone. Registering before `Load` lets a load that completes at once still find it.
    const std::weak_ptr<Entity> weak = entity;
    entity->SetOnLoadResource([weak, onLoadFinish] {
        if (const std::shared_ptr<Entity> loaded = weak.lock())
            loaded->SetLayer(ZoELayerDef::Effect);
        if (onLoadFinish)
            onLoadFinish();
    });
    entity->Load();
    return entity;
}

Quarv::EffectHandle ZoEGameScene::AddEffect(const std::shared_ptr<IEntity>& entity, const std::string& effectName,
                                            std::uint32_t flag, int priority, int layer, Vector3 pos, Quaternion rot,
                                            Vector3 scale, const Ref<Transform>& transform, float speed, float lifeTime,
                                            Quarv::EffectMgrBase::DOnEffectObjLoadFinish loadEffectAct) {
    Quarv::EffectMgrBase* const manager = Quarv::EffectMgrBase::Instance();
    if (!manager)
        return {};
    Quarv::EffectMgrBase::CreateEffectParam param;
    param.pathBase = effectName;
    param.flag = flag == 0 ? GetEffectFlag(entity) : flag;
    param.lifeTime = lifeTime;
    param.priority = priority;
    param.layer = layer;
    param.speed = speed;
    param.cbLoadObjFinish = std::move(loadEffectAct);
    param.transform = {transform, pos, rot, scale};
    return manager->CreateEffectInstH(param);
}

void ZoEGameScene::DelEffect(std::uint32_t guid) {
    if (Quarv::EffectMgrBase* const manager = Quarv::EffectMgrBase::Instance())
        manager->StopEffect(guid, true);
}

std::uint32_t ZoEGameScene::GetEffectFlag(const std::shared_ptr<IEntity>& entity) {
    using Flag = Quarv::EffectCtrlBase::Flag;
    // A null entity, or one that is no actor, gives null here, counts as `NONE` and gets the scene
    // flag.
    const auto* actor = dynamic_cast<const IZoEActorEntity*>(entity.get());
    switch (actor ? actor->ActorType() : EActorType::NONE) {
        case EActorType::HERO: return Flag::IsSelf;
        case EActorType::HUMAN: return Flag::IsPlayer;
        case EActorType::NPC: return Flag::IsNPC;
        default: return Flag::IsScene;
    }
}

std::shared_ptr<IZoEActorEntity> ZoEGameScene::AddActor(const std::string& name) {
    auto actor = std::make_shared<ZoEActorEntity>();
    actor->SetName(name);
    AddEntity(actor);
    return actor;
}

std::shared_ptr<IZoEActorEntity> ZoEGameScene::AddActor() {
    auto actor = std::make_shared<ZoEActorEntity>();
    AddEntity(actor);
    return actor;
}

std::shared_ptr<IZoEActorEntity> ZoEGameScene::AddActor(EActorType actorType) {
    auto actor = std::make_shared<ZoEActorEntity>(actorType);
    AddEntity(actor);
    return actor;
}

std::shared_ptr<IEntity> ZoEGameScene::AddEntity(const std::string& name) {
    auto entity = std::make_shared<Entity>(name);
    AddEntity(entity);
    return entity;
}

std::shared_ptr<IEntity> ZoEGameScene::AddEntity() {
    auto entity = std::make_shared<Entity>();
    AddEntity(entity);
    return entity;
}

void ZoEGameScene::AddEntity(const std::shared_ptr<Entity>& obj) {
    // Set first, so that the entity already knows its scene when the container takes it over.
    obj->SetScene(SharedThis());
    EntityContainer->AddEntity(obj);
}

void ZoEGameScene::DelEntity(const std::shared_ptr<IEntity>& obj) {
    EntityContainer->DelEntity(std::dynamic_pointer_cast<Entity>(obj));
}

void ZoEGameScene::Pause() {
    EntityContainer->Pause();
}

void ZoEGameScene::Restart() {
    EntityContainer->Restart();
}

void ZoEGameScene::SetHero(const std::shared_ptr<IEntity>& obj) {
    // Null gets past this test and clears the hero; the present hero given again changes nothing.
    if (obj && obj.get() == static_cast<IEntity*>(m_Hero.get()))
        return;
    m_Hero = std::dynamic_pointer_cast<Entity>(obj);
}

const std::shared_ptr<DetourMgr>& ZoEGameScene::GetDetourMgr() {
    if (!_detourMgr)
        _detourMgr = GetComponent<DetourMgr>();
    return _detourMgr;
}

// Uses two rays: one up from 1 above `pos` to find a ceiling, then one down from that ceiling. For
// `pos.y` 10 under a ceiling at 14, ground at 9.8 leaves a gap of 4.2 and is accepted, while a hit
// at 13.2 leaves 0.8 and is refused. Without a ceiling the down ray runs from 310 to -714. The
// outputs hold a refused hit too, so they mean something only when the result is true.
bool ZoEGameScene::GetColliderPosHeight(Vector3 pos, Vector3& castPoint, Vector3& normalDir, int& hitLayer, int layer) {
    castPoint = normalDir = Vector3::Zero();
    hitLayer = 0;
    Vector3 ceiling = Vector3::Zero();
    float lift = HEIGHT_OFFSET;
    RaycastHit hit;
    // A height of exactly 0 skips the ceiling probe, so the down ray then starts 300 up.
    if (pos.y != 0 && GetIntersectPos(Ray({pos.x, pos.y + 1, pos.z}, Vector3::Up()), hit, HEIGHT_OFFSET, layer)) {
        ceiling = hit.point;
        lift = std::abs(ceiling.y - pos.y);
    }
    const bool hasCeiling = ceiling != Vector3::Zero();
    const Vector3 from = hasCeiling ? ceiling : Vector3(pos.x, pos.y + lift, pos.z);
    if (!GetIntersectPos(Ray(from, -Vector3::Up()), hit, DOWN_RAY_LENGTH, layer))
        return false;
    castPoint = hit.point;
    normalDir = hit.normal;
    // The collider is set here, because `GetIntersectPos` returns false for a hit without one.
    hitLayer = hit.collider->GetSceneObject()->Layer();
    return !hasCeiling || std::abs(ceiling.y - castPoint.y) > MIN_CEILING_GAP;
}

float ZoEGameScene::GetHeight(Vector3& pos, int layer) {
    Vector3 castPoint, normal;
    int hitLayer = 0;
    if (GetColliderPosHeight(pos, castPoint, normal, hitLayer, layer))
        pos.y = castPoint.y;
    return pos.y;
}

float ZoEGameScene::GetHeight(const IDetourSender* actorEntity, Vector3& pos, int& hitLayer) {
    Vector3 castPoint, normal;
    // The first test fills `hitLayer`, so it names the layer hit even when the walkable test then
    // refuses the point.
    if (GetColliderPosHeight(pos, castPoint, normal, hitLayer, GROUND_LAYER_MASK) &&
        IsPositionWalkable(actorEntity, castPoint, false))
        pos.y = castPoint.y;
    return pos.y;
}

float ZoEGameScene::GetHeightByNavmesh(const IDetourSender* sender, Vector3 pos) {
    return GetDetourMgr()->GetHeight(sender, pos);
}

bool ZoEGameScene::GetWalkablePos(const IDetourSender* actor, Vector3& pos, int LayerMask) {
    // A buffer of its own leaves the shared `hits` alone. Only x and z of `pos` steer the ray, and
    // the first walkable entry in buffer order is taken.
    std::array<RaycastHit, 10> found;
    const int count = Physics::RaycastNonAlloc(Ray({pos.x, WALKABLE_RAY_START, pos.z}, -Vector3::Up()), found,
                                               DOWN_RAY_LENGTH, LayerMask);
    for (int i = 0; i < count; ++i)
        if (IsPositionWalkable(actor, found[static_cast<std::size_t>(i)].point, false)) {
            pos = found[static_cast<std::size_t>(i)].point;
            return true;
        }
    return false;
}

void ZoEGameScene::GetNearestPoint(Vector3 end, Vector3& pos, const IDetourSender* actor) {
    // Built once: 24 steps of 15 degrees close the circle, from +x at 0 to +z at 90 degrees.
    if (s_dirs.empty())
        for (int i = 0; i < DIR_COUNT; ++i)
            s_dirs.emplace_back(std::cos(Radians(15.0 * i)), 0.0f, std::sin(Radians(15.0 * i)));
    pos = Vector3::Zero();
    float best = 9999;
    for (const Vector3& direction : s_dirs) {
        Vector3 hit, tangent;
        if (!HorizontalRaycast(actor, end, end + direction * AREA_RANGE, hit, tangent))
            continue;
        const float distance = Vector3::Distance(end, hit);
        // Close enough to stop: with hits at 4, 3 and 1.8 in turn, the third ends the search and
        // the later directions are not tried, even if one has a nearer wall.
        if (distance < MIN_DISTANCE) {
            pos = hit;
            return;
        }
        if (distance < best) {
            pos = hit;
            best = distance;
        }
    }
}

// Steps back from the target towards the start by tenths until a wall point turns up near the
// ground there. The ten rounds look at the target, then at 0.9 down to 0.1 of the way: from x 0 to
// x 10 that is 10, 9, 8 and on to 1. The start is computed in the last round but not examined.
void ZoEGameScene::GetWalkablePositionOnStraightLine(Vector3 startPos, Vector3 targetPos, Vector3& walkablePos,
                                                     const IDetourSender* actor) {
    walkablePos = targetPos;
    if (IsPositionWalkable(actor, targetPos, false))
        return;
    const DetourFlags walker(SamplePolyFlags::SAMPLE_POLYFLAGS_WALK);
    for (int i = 9; i >= 0; --i) {
        if (!GetWalkablePos(actor, walkablePos, GROUND_LAYER_MASK))
            return;
        Vector3 nearest;
        // The wall search goes by the walk flags of `walker`, not by those of `actor`.
        GetNearestPoint(walkablePos, nearest, &walker);
        walkablePos = nearest;
        if (nearest != Vector3::Zero())
            return;
        const float part = static_cast<float>(i) / 10;
        walkablePos = {startPos.x + (targetPos.x - startPos.x) * part, startPos.y,
                       startPos.z + (targetPos.z - startPos.z) * part};
    }
    walkablePos = Vector3::Zero();
}

// Without the navigation component no point is walkable, so the `GetHeight` for a mover leaves
// `pos` as it is.
bool ZoEGameScene::IsPositionWalkable(const IDetourSender* sender, Vector3 point, bool isAbsolute) {
    const auto& detour = GetDetourMgr();
    return detour && detour->IsPositionWalkable(sender, point, isAbsolute);
}

bool ZoEGameScene::IsPositionWalkable(int MonotionAbility, Vector3 point, bool isAbsolute) {
    const auto& detour = GetDetourMgr();
    return detour && detour->IsPositionWalkable(MonotionAbility, point, isAbsolute);
}

bool ZoEGameScene::IsPointInBlock(Vector3 point) {
    const auto& detour = GetDetourMgr();
    return detour && detour->IsPointInBlock(point);
}

bool ZoEGameScene::HorizontalRaycast(const IDetourSender* actor, Vector3 start, Vector3 end, Vector3& hit,
                                     Vector3& tangentDir) {
    return GetDetourMgr()->HorizontalRaycast(actor, start, end, hit, tangentDir);
}

bool ZoEGameScene::HorizontalRaycast(int motionAilityFlags, Vector3 start, Vector3 end, Vector3& hit,
                                     Vector3& tangentDir) {
    return GetDetourMgr()->HorizontalRaycast(motionAilityFlags, start, end, hit, tangentDir);
}

bool ZoEGameScene::FindPath(const IDetourSender* actor, Vector3 start, Vector3 end, std::vector<Vector3>& path,
                            bool isOpenRoad) {
    return GetDetourMgr()->FindPath(actor, start, end, path, isOpenRoad);
}

int ZoEGameScene::AddCylinderObstacle(Vector3 pos, float radius, float height) {
    return GetDetourMgr()->AddCylinderObstacle(pos, radius, height);
}

int ZoEGameScene::AddBoxObstacle(Vector3 center, Vector3 halfEntents, float yRot) {
    return GetDetourMgr()->AddBoxObstacle(center, halfEntents, yRot);
}

// Lays cylinders along the middle line of the ring: `r` is half the ring's width, `R` the radius
// of that line and `step` the angle that one cylinder covers seen from the centre. Radii 10 and 6
// give r 2, R 8 and a step of about 28.96 degrees; 360 / 28.96 is 12.4, so 13 cylinders go in.
// Rounding up makes neighbours overlap instead of leaving gaps.
std::vector<int> ZoEGameScene::AddCircleObstacle(Vector3 pos, float outterRadius, float innerRadius) {
    const double r = (static_cast<double>(outterRadius) - innerRadius) / 2;
    const double R = outterRadius - r;
    const double step = 2 * std::asin(r / R) * 180 / std::numbers::pi;
    // With positive radii, an outer one below the inner one makes `r`, and so `count`, negative,
    // which the `count < 1` test catches.
    const double count = std::ceil(360 / step);
    std::vector<int> ids;
    // Equal radii, a negative inner radius or both 0 give no finite count, and a count beyond what the navigation
    // library can hold would only be refused one by one: either way the ring can't be filled.
    if (!std::isfinite(count) || count < 1 || count > NavDataFormat::MAX_OBSTACLES)
        return ids;
    // Converted only after the range test, as a double that doesn't fit has no defined int value.
    const int n = static_cast<int>(count);
    ids.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Angle 0 points along +z. Dividing 360 by `n` instead of using `step` keeps the last gap
        // equal to the others.
        const double angle = 360.0 / n * i * std::numbers::pi / 180;
        const Vector3 centre(pos.x + static_cast<float>(R * std::sin(angle)), pos.y,
                             pos.z + static_cast<float>(R * std::cos(angle)));
        // Without navigation data each reference is 0, and the list still has `n` entries.
        ids.push_back(AddCylinderObstacle(centre, static_cast<float>(r), CIRCLE_OBSTACLE_HEIGHT));
    }
    return ids;
}

bool ZoEGameScene::RemoveObstacle(int obstacleRef) {
    return GetDetourMgr()->RemoveObstacle(obstacleRef);
}

void ZoEGameScene::UpdateObstacle() {
    GetDetourMgr()->UpdateObstacle();
}

}  // namespace velk::ZoEngine::Implement
