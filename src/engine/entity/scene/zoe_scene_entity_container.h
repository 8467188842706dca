#pragma once

#include <memory>
#include <vector>

#include "engine/entity/scene/zoe_scene_component.h"

namespace velk::ZoEngine::Implement {

class Entity;

/// Runs every entity of the scene each frame, in the order they were added. Additions and deletions asked for during
/// that pass take effect right after it. An entity that throws is logged, and the others still run.
class ZoESceneEntityContainer : public ZoESceneComponent {
public:
    /// Pauses it first when the container is paused.
    void AddEntity(const std::shared_ptr<Entity>& obj);
    /// Destroys it, whether it was listed or not; during the pass, right after it.
    void DelEntity(const std::shared_ptr<Entity>& obj);
    void DelEntity(int idx);
    void Pause();
    void Restart();
    /// Empties the list without destroying anything.
    void Clear();

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    bool IsPaused() const { return pause; }
    const std::vector<std::shared_ptr<Entity>>& Entities() const { return mListEntity; }

private:
    bool pause = false;
    std::vector<std::shared_ptr<Entity>> mListEntity;
    /// Passes under way: one may be made within an entity's step.
    int _passDepth = 0;
    std::vector<std::shared_ptr<Entity>> _adding;
    std::vector<std::shared_ptr<Entity>> _deling;
    /// What the list let go of during the pass, held until the pass is over: the pass holds its entities by the list.
    std::vector<std::shared_ptr<Entity>> _releasedInPass;
};

}  // namespace velk::ZoEngine::Implement
