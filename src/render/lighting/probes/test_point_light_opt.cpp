/*
 * Copies the flag again on each update, so another writer's value lasts only until the next one.
 */
#include "render/lighting/probes/test_point_light_opt.h"

#include "runtime/graphics/pipeline/render_pipeline.h"

namespace velk {

void TestPointLightOpt::OnUpdate() {
    RenderPipeline::pointLightRangeOptimization = EnablePointLightRangeOpt;
}

void TestPointLightOpt::OnDisable() {
    RenderPipeline::pointLightRangeOptimization = true;
}

}  // namespace velk
