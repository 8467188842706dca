/*
 * Makes a separate material on each successful call; callers must be ready for null.
 */
#include "render/lighting/post_processing/post_process_data_library_base.h"

#include "runtime/graphics/resources/material.h"

namespace velk {

Ref<Material> PostProcessDataLibraryBase::Load(const Ref<Shader>& shader) {
    if (!shader || !shader->HasProgram())
        return nullptr;
    return MakeRef<Material>(shader);
}

}  // namespace velk
