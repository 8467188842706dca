/*
 * Rebuilds the light probes' index on start, and once more at the first scene unload after a
 * disable, unless an enable comes first and cancels it.
 */
#include "render/lighting/probes/add_scene_light_probes_updater.h"

#include "runtime/graphics/light_probes.h"
#include "runtime/scene/scene.h"

namespace velk {
namespace {

void RebuildProbes() {
    if (LightProbes::scene)
        LightProbes::scene->RebuildAsync();
}

}  // namespace

void AddSceneLightProbesUpdater::OnEnable() {
    Scene::Unloaded -= &AddSceneLightProbesUpdater::OnSceneUnloaded;
}

void AddSceneLightProbesUpdater::OnStart() {
    RebuildProbes();
}

void AddSceneLightProbesUpdater::OnDisable() {
    // Removing before adding avoids a second subscription of the same static handler.
    Scene::Unloaded -= &AddSceneLightProbesUpdater::OnSceneUnloaded;
    Scene::Unloaded += &AddSceneLightProbesUpdater::OnSceneUnloaded;
}

void AddSceneLightProbesUpdater::OnSceneUnloaded(const Ref<Scene>&) {
    RebuildProbes();
    // Makes the handler one-shot.
    Scene::Unloaded -= &AddSceneLightProbesUpdater::OnSceneUnloaded;
}

}  // namespace velk
