/*
 * Bridges the post-processing's general parameters to the `RenderParams` that the game's effects
 * take.
 */
#include "render/lighting/post_processing/post_process_component_base.h"

#include "render/lighting/post_processing/post_process_data_library_base.h"

namespace velk {

void PostProcessComponentBase::RenderParams::UpdateUberMtr(const Ref<Material>& material) const {
    if (updateUberMtr)
        updateUberMtr(material);
}

bool PostProcessComponentBase::Render(PostProcessParams& params, RenderingData& data) {
    // The cast gives null for an absent library and for one of another type, so effects must test
    // `lib` before using it.
    RenderParams own{dynamic_cast<PostProcessDataLibraryBase*>(params.library),
                     params.buffer,
                     params.source,
                     params.destination,
                     params.descriptor,
                     params.uberMaterial,
                     params.updateUberMaterial};
    return Render(own, data);
}

}  // namespace velk
