#pragma once

#include "render/lighting/post_processing/post_process_component_base.h"
#include "render/lighting/post_processing/quarv_post_process_data.h"

namespace velk {

/// The game's library from `params`, or null when the post-processing has another or none.
inline QuarvPostProcessDataLibrary* QuarvLibraryOf(const PostProcessComponentBase::RenderParams& params) {
    return dynamic_cast<QuarvPostProcessDataLibrary*>(params.lib);
}

}  // namespace velk
