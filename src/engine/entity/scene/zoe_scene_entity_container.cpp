#include "engine/entity/scene/zoe_scene_entity_container.h"

#include <algorithm>
#include <iterator>

#include "app/support/d.h"
#include "base/errors.h"
#include "engine/entity/entity.h"

namespace velk::ZoEngine::Implement {

void ZoESceneEntityContainer::AddEntity(const std::shared_ptr<Entity>& obj) {
    if (!obj)
        return;
    if (_passDepth > 0)
        return _adding.push_back(obj);
    if (pause)
        obj->Pause();
    mListEntity.push_back(obj);
}

void ZoESceneEntityContainer::DelEntity(const std::shared_ptr<Entity>& obj) {
    if (!obj)
        return;
    const auto pending = std::ranges::find(_adding, obj);
    const bool wasPending = pending != _adding.end();
    if (wasPending)
        _adding.erase(pending);
    if (_passDepth > 0)
        return _deling.push_back(obj);
    bool found = false;
    // By index: a destroy may delete other entities.
    for (std::size_t i = 0; i < mListEntity.size();) {
        if (mListEntity[i]->ID() != obj->ID()) {
            ++i;
            continue;
        }
        const std::shared_ptr<Entity> entity = mListEntity[i];
        mListEntity.erase(mListEntity.begin() + static_cast<std::ptrdiff_t>(i));
        entity->Destroy();
        found = true;
    }
    if (!found && !wasPending)
        obj->Destroy();
}

void ZoESceneEntityContainer::DelEntity(int idx) {
    const std::shared_ptr<Entity> entity = At(mListEntity, idx);
    if (_passDepth > 0)
        return _deling.push_back(entity);
    mListEntity.erase(mListEntity.begin() + idx);
    entity->Destroy();
}

void ZoESceneEntityContainer::Pause() {
    pause = true;
    for (std::size_t i = 0; i < mListEntity.size(); ++i)
        std::shared_ptr<Entity>(mListEntity[i])->Pause();
}

void ZoESceneEntityContainer::Restart() {
    pause = false;
    for (std::size_t i = 0; i < mListEntity.size(); ++i)
        std::shared_ptr<Entity>(mListEntity[i])->Restart();
}

void ZoESceneEntityContainer::Update() {
    if (mListEntity.empty())
        return;
    {
        struct Pass {
            int& depth;
            explicit Pass(int& passes) : depth(passes) { ++depth; }
            ~Pass() { --depth; }
        } pass(_passDepth);
        // The list holds each entity for the whole of its step: it changes only once the pass is over, and what it
        // lets go of meanwhile is kept until then. So neither the pass nor the entity's step takes a hold.
        for (std::size_t i = 0; i < mListEntity.size(); ++i) {
            Entity* const entity = mListEntity[i].get();
            const ComponentObject::CallerHold held(*entity);
            // One entity's fault must not stop the others, nor the rest of the root's frame.
            try {
                entity->Update();
            } catch (const Exception& ex) {
                D::exception("ZoESceneEntityContainer", ex);
            } catch (const std::exception& ex) {
                D::exception("ZoESceneEntityContainer", Exception(ex.what()));
            }
        }
    }
    // A pass made within an entity's step leaves the changes to the pass that it is part of: that one still steps
    // an entity that only the list holds.
    if (_passDepth > 0)
        return;
    for (std::shared_ptr<Entity>& added : std::exchange(_adding, {})) {
        if (pause)
            added->Pause();
        mListEntity.push_back(std::move(added));
    }
    for (const std::shared_ptr<Entity>& deleted : std::exchange(_deling, {}))
        DelEntity(deleted);
    if (!_releasedInPass.empty())
        std::exchange(_releasedInPass, {}).clear();
}

void ZoESceneEntityContainer::Clear() {
    if (_passDepth > 0)
        std::ranges::move(mListEntity, std::back_inserter(_releasedInPass));
    mListEntity.clear();
}

void ZoESceneEntityContainer::FixedUpdate() {
    for (std::size_t i = 0; i < mListEntity.size(); ++i)
        std::shared_ptr<Entity>(mListEntity[i])->FixedUpdate();
}

void ZoESceneEntityContainer::OnDestroy() {
    std::vector<std::shared_ptr<Entity>> entities = std::exchange(mListEntity, {});
    for (const std::shared_ptr<Entity>& entity : entities) {
        entity->LifeOver = true;
        entity->Destroy();
    }
    if (_passDepth > 0)
        std::ranges::move(entities, std::back_inserter(_releasedInPass));
}

}  // namespace velk::ZoEngine::Implement
