#pragma once

#include <cstdint>
#include <vector>

#include "base/math/vector.h"
#include "config/tables/actors/conf_foot_step.h"
#include "runtime/scene/component.h"

namespace velk {

class SceneFootStepTypeScriptable;
class SceneFootStepDataScriptable;

namespace ZoEngine {
class IResLoader;
}

/// Picks the hero's footstep sound from the ground-type map of the scene, or snow while it snows, and plays it at
/// the hero through the sound module. Main thread only.
class FootStepMgr final : public Component {
public:
    /// The ground type of a place off the map, and the row used when a type has none.
    static constexpr int DEFAULT_GROUND = 10;
    static constexpr int SNOW_GROUND = 60;

    /// Starts afresh; for the hero it loads the ground types and then the scene's map.
    void Init(bool isHero);
    /// One footstep of the hero, when the map is in and the hero may step.
    void PlayFootStepSoundFunc();
    /// The ground type at a world position: the map's byte, or 10 off the map or without one.
    int GroundTypeAt(Vector3 position) const;
    static ZoEGame::ConfFootStep::Ptr GetFootStepConfig(int id);
    /// Gives both assets back and forgets the map.
    void Dispose();

    float m_MapSize = 1100;
    Ref<SceneFootStepTypeScriptable> footStepTypeData;
    Ref<SceneFootStepDataScriptable> footStepSceneData;
    int dataTexWidth = 0;
    std::vector<std::uint8_t> dataTexColor;
    bool _isHero = false;

private:
    void OnDestroy() override { Dispose(); }
    void OnTypeLoaded(const std::string& name, const Ref<Object>& asset);
    void OnMapLoaded(const std::string& name, const Ref<Object>& asset);

    ZoEngine::IResLoader* loader = nullptr;
    ZoEngine::IResLoader* loader2 = nullptr;
};

}  // namespace velk
