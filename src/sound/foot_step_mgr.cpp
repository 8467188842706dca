/*
 * Turns the hero's position into a footstep sound by way of a ground-type map that is loaded in
 * two stages. `Init` requests the list of scenes that have a map, `OnTypeLoaded` looks for the
 * current scene in it and requests that scene's map, and `OnMapLoaded` copies the grid that
 * `GroundTypeAt` reads. `PlayFootStepSoundFunc` stays silent until the map is in, then goes from
 * ground type to table row to voice.
 */
#include "sound/foot_step_mgr.h"

#include <cmath>

#include "app/events/hero.h"
#include "app/events/scene.h"
#include "base/math/scalar.h"
#include "base/reflection/type_of.h"
#include "base/text/format.h"
#include "config/tables/actors/conf_voice.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "render/environment/voxel/scene_sound_data.h"
#include "render/environment/weather_type.h"
#include "runtime/scene/transform.h"
#include "sound/sound_mod.h"

namespace velk {

using ZoEngine::ZoERoot;

void FootStepMgr::Init(bool isHero) {
    Dispose();
    _isHero = isHero;
    if (_isHero)
        loader = ZoERoot::ResMgr().LoadAssetAsync(SceneFootStepTypeScriptable::AssetName,
                                                  TypeOf<SceneFootStepTypeScriptable>(),
                                                  {this, &FootStepMgr::OnTypeLoaded}, ZoEngine::LoadPriority::Prior);
}

void FootStepMgr::OnTypeLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    footStepTypeData = asset.As<SceneFootStepTypeScriptable>();
    if (!footStepTypeData || footStepTypeData->sceneNames.empty())
        return;
    const std::string scene = ZoEGame::Functions::Scene::GetSceneName.SafeInvoke().value_or("");
    // A scene that isn't listed never gets a map, so footsteps stay silent there instead of using
    // the default ground.
    for (const std::string& listed : footStepTypeData->sceneNames)
        if (listed == scene) {
            loader2 = ZoERoot::ResMgr().LoadAssetAsync(
                Format(SceneFootStepDataScriptable::AssetNamePattern, scene), TypeOf<SceneFootStepDataScriptable>(),
                {this, &FootStepMgr::OnMapLoaded}, ZoEngine::LoadPriority::Prior);
            return;
        }
}

void FootStepMgr::OnMapLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    footStepSceneData = asset.As<SceneFootStepDataScriptable>();
    if (!footStepSceneData)
        return;
    m_MapSize = static_cast<float>(footStepSceneData->mapSize);
    dataTexWidth = footStepSceneData->dataSize;
    // This appends, so it relies on `Dispose` having emptied the vector, as `Init` does before
    // each load.
    dataTexColor.insert(dataTexColor.end(), footStepSceneData->allData.begin(), footStepSceneData->allData.end());
}

int FootStepMgr::GroundTypeAt(Vector3 position) const {
    if (dataTexWidth <= 0 || !(m_MapSize > 0))
        return DEFAULT_GROUND;
    // The hero's position comes from the server: the cell is tested as a float before it becomes an index.
    const double width = dataTexWidth;
    // With a map size of 1100 and a width of 550, x = 100 gives column 50 and z = 20 gives row 10,
    // so the index is 50 + 10 * 550 = 5550. At x = 1100 the column is 550, past the last one, 549,
    // and the default ground is returned.
    const double column = std::nearbyint(position.x / m_MapSize * width);
    const double row = std::nearbyint(position.z / m_MapSize * width);
    // Written as a negated range so that NaN, which fails each comparison, is rejected too.
    if (!(column >= 0 && column <= width - 1 && row >= 0 && row <= width - 1))
        return DEFAULT_GROUND;
    // Computed in 64 bits, since row times width can exceed an `int` on a large grid.
    const std::int64_t index = Math::ToInt<std::int64_t>(column) + Math::ToInt<std::int64_t>(row) * dataTexWidth;
    if (index >= static_cast<std::int64_t>(dataTexColor.size()))
        return DEFAULT_GROUND;
    return dataTexColor[static_cast<std::size_t>(index)];
}

void FootStepMgr::PlayFootStepSoundFunc() {
    if (!_isHero)
        return;
    const auto scene = ZoERoot::SceneImp();
    const auto hero = scene ? scene->Hero() : nullptr;
    if (!hero || !hero->GetTransform() || !footStepSceneData ||
        !ZoEGame::Functions::Hero::CheckHeroCanPlayFootStep.SafeInvoke())
        return;
    // Snow replaces the map's answer everywhere. The default row stands in only for a ground type
    // without a row; a row whose `VoiceSn` is 0 or less is silent.
    const int ground = ZoEGame::Functions::Weather::GetWeatherType.SafeInvoke() == WeatherType::Snow
                           ? SNOW_GROUND
                           : GroundTypeAt(hero->Position());
    ZoEGame::ConfFootStep::Ptr step = GetFootStepConfig(ground);
    if (!step)
        step = GetFootStepConfig(DEFAULT_GROUND);
    if (!step || step->VoiceSn <= 0)
        return;
    if (const ZoEGame::ConfVoice::Ptr voice = ZoEGame::ConfVoice::Get(step->VoiceSn))
        ZoEGame::SoundMod::Inst().PlaySound(voice->sn, hero->GetTransform(),
                                            static_cast<float>(voice->exParameterValue), -1);
}

ZoEGame::ConfFootStep::Ptr FootStepMgr::GetFootStepConfig(int id) {
    return ZoEGame::ConfFootStep::Get(id);
}

void FootStepMgr::Dispose() {
    // Each pointer is nulled before its release, so calling this again, as `OnDestroy` may,
    // releases nothing twice.
    for (ZoEngine::IResLoader** handle : {&loader, &loader2})
        if (ZoEngine::IResLoader* held = std::exchange(*handle, nullptr))
            held->Release();
    footStepSceneData = {};
    dataTexColor.clear();
    dataTexWidth = 0;
}

}  // namespace velk
