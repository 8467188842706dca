/*
 * Records one source-less draw of the noise material over the bound target, after setting its
 * inputs from the blended parameters. Without the library or its material it returns false before
 * recording anything.
 */
#include "render/lighting/post_processing/sand_storm.h"

#include "render/lighting/post_processing/quarv_library.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/time.h"

namespace velk {

bool SandStorm::Render(RenderParams& params, RenderingData&) {
    const QuarvPostProcessDataLibrary* lib = QuarvLibraryOf(params);
    if (!lib || !lib->sandStorm)
        return false;
    const Ref<Material>& material = lib->sandStorm;
    params.cmd->BeginSample("Sand Storm");
    material->SetVector("_Noise", NoiseWeight.Value());
    material->SetVector("_Speed", {Speed.Value().x, Speed.Value().y, 0, 0});
    const Color tint = ColorValue.Value();
    // Alpha comes from the intensity alone, and the alpha of `ColorValue` is ignored. Full
    // intensity with the default `StormFactor` gives 0.3.
    material->SetColor("_Color", {tint.r, tint.g, tint.b, Intensity.Value() * StormFactor});
    params.cmd->SetGlobalTexture("_MainTex", NoiseTex.Value());
    // A blit without a source hides the global "_MainTex" from its draw, so the shader reads the noise here.
    material->SetTexture("_NoiseTex", NoiseTex.Value());
    material->SetFloat("_SandStormTime", Time::Now());
    // `Current()` keeps the target that is already bound, which fits `NeedSwapBuffer` returning
    // false.
    params.cmd->Blit(RenderTargetId(), RenderTargetId::Current(), material, 0);
    params.cmd->EndSample("Sand Storm");
    return true;
}

}  // namespace velk
