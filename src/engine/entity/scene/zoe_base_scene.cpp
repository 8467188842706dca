/*
 * Finds the nearest physics hit for the scene's queries and passes the scene's enter, leave and
 * destroy events on to its components. The constructor adds the camera before the entity
 * container, and the events walk the list in that order. List entries that are no scene component
 * are skipped.
 */
#include "engine/entity/scene/zoe_base_scene.h"

#include "camera/zoe_camera.h"
#include "engine/entity/scene/zoe_scene_entity_container.h"

namespace velk::ZoEngine::Implement {
namespace {

template <class Call>
void ForEachSceneComponent(const std::vector<std::shared_ptr<ZoEBaseComponent>>& list, Call call) {
    // By index over the live list: a component may add or remove others.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const auto component = std::dynamic_pointer_cast<ZoESceneComponent>(list[i]))
            call(*component);
}

}  // namespace

ZoEBaseScene::ZoEBaseScene() {
    Camera = AddComponent<ZoECamera>();
    EntityContainer = AddComponent<ZoESceneEntityContainer>();
}

bool ZoEBaseScene::GetIntersectPos(const Ray& ray, RaycastHit& raycastHit, float rayDistance, int LayerMask) {
    const int count = Physics::RaycastNonAlloc(ray, hits, rayDistance, LayerMask);
    int nearest = -1;
    // Keeps the smallest distance, whatever order the buffer has: with hits at 7, 3 and 5 the
    // second wins. The ten slots of `hits` bound the search.
    for (int i = 0; i < count; ++i)
        if (hits[i].distance < rayDistance && (nearest < 0 || hits[i].distance < hits[nearest].distance))
            nearest = i;
    if (nearest >= 0 && hits[nearest].collider) {
        raycastHit = hits[nearest];
        return true;
    }
    raycastHit = {};
    return false;
}

void ZoEBaseScene::OnEnter() {
    // Holds the scene through the loop, in case a component drops the last other reference to it.
    const auto self = KeepAlive();
    ForEachSceneComponent(mListComponent, [](ZoESceneComponent& component) { component.OnEnter(); });
}

void ZoEBaseScene::OnLeave() {
    const auto self = KeepAlive();
    ForEachSceneComponent(mListComponent, [](ZoESceneComponent& component) { component.OnLeave(); });
}

void ZoEBaseScene::OnDestroy() {
    const auto self = KeepAlive();
    ForEachSceneComponent(mListComponent, [](ZoESceneComponent& component) { component.OnDestroy(); });
    ComponentObject::OnDestroy();
}

}  // namespace velk::ZoEngine::Implement
