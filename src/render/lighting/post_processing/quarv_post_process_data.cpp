/*
 * Keeps one process-wide custom data asset and turns its shaders into the materials that the
 * screen effects draw with. `SetCustomData` stores the asset and installs a delegate in
 * `CustomPostProcess::CreateLibrary`; when the delegate runs, it asks the asset for a new library,
 * whose constructor passes each shader through `Load`. Effects reach the materials through
 * `QuarvLibraryOf`, and `Cleanup` destroys them.
 */
#include "render/lighting/post_processing/quarv_post_process_data.h"

#include "runtime/graphics/resources/material.h"

namespace velk {
namespace {

// A function-local static is built on first use, so a call made during static initialisation still
// finds it constructed.
Ref<PostProcessCustomData>& Current() {
    static Ref<PostProcessCustomData> data;
    return data;
}

}  // namespace

void PostProcessCustomData::SetCustomData(Ref<PostProcessCustomData> data) {
    Current() = std::move(data);
    // Null clears the delegate too, or it would go on making libraries from the data set before.
    if (!Current()) {
        CustomPostProcess::CreateLibrary = {};
        return;
    }
    // The delegate holds the data by `Ref`, so the data going away leaves effects without a library.
    CustomPostProcess::CreateLibrary = [held = Current()]() -> std::unique_ptr<PostProcessLibrary> {
        if (!held)
            return nullptr;
        return held->CreateLibrary(nullptr);
    };
}

const Ref<PostProcessCustomData>& PostProcessCustomData::CustomData() {
    return Current();
}

Ref<QuarvPostProcessData> QuarvPostProcessData::CreateDefault() {
    auto data = MakeRef<QuarvPostProcessData>();
    data->SetName("QuarvPostProcessData");
    // Filled by position, so the order has to match the fields of `ShaderResources`. All are
    // `Ref<Shader>`, so two swapped entries would still compile and give the effects each other's
    // shaders.
    data->shaders = {Shader::Find("Hidden/PostProcess/ScreenUber"),      Shader::Find("Hidden/PostProcess/LayeredBlur"),
                     Shader::Find("Hidden/PostProcess/DirectionalBlur"), Shader::Find("Hidden/PostProcess/RadialBlur"),
                     Shader::Find("Hidden/PostProcess/SandStorm"),       Shader::Find("Hidden/PostProcess/VolumeLight"),
                     Shader::Find("Hidden/PostProcess/WaterWave"),       Shader::Find("Hidden/PostProcess/CameraBlur")};
    return data;
}

std::unique_ptr<PostProcessDataLibraryBase> QuarvPostProcessData::CreateLibrary(const Object*) const {
    return std::make_unique<QuarvPostProcessDataLibrary>(*this);
}

QuarvPostProcessDataLibrary::QuarvPostProcessDataLibrary(const QuarvPostProcessData& data)
    : uber(Load(data.shaders.uber)),
      blur(Load(data.shaders.blur)),
      directionalBlur(Load(data.shaders.directionalBlur)),
      radialBlur(Load(data.shaders.radialBlur)),
      sandStorm(Load(data.shaders.sandStorm)),
      volumeLight(Load(data.shaders.volumeLight)),
      waterWave(Load(data.shaders.waterWave)),
      velk_blur(Load(data.shaders.velk_blur)) {}

void QuarvPostProcessDataLibrary::Cleanup() {
    // The list holds pointers so that the null reaches the members themselves, which makes a
    // second call do nothing. A material added to the library needs an entry here as well.
    for (Ref<Material>* material :
         {&uber, &blur, &directionalBlur, &radialBlur, &sandStorm, &volumeLight, &waterWave, &velk_blur}) {
        if (*material)
            DestroyNow(*material);
        *material = nullptr;
    }
}

}  // namespace velk
