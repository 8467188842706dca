/*
 * Packs the ripple's parameters into two vectors and draws the source into the destination with
 * the wave material. Without that material it returns false and records nothing.
 */
#include "render/lighting/post_processing/water_wave_effect.h"

#include "render/lighting/post_processing/quarv_library.h"

namespace velk {

bool WaterWaveEffect::Render(RenderParams& params, RenderingData&) {
    const QuarvPostProcessDataLibrary* lib = QuarvLibraryOf(params);
    if (!lib || !lib->waterWave)
        return false;
    params.cmd->BeginSample(std::string(SAMPLE_TAG));
    // The total factor is scaled down by 100, so the default 1.2 reaches the shader as 0.012.
    m_Param1 = {m_DistanceFactor.Value(), m_TimeFactor.Value(), m_TotalFactor.Value() * 0.01f, m_WaveWidth.Value()};
    lib->waterWave->SetVector(WATER_WAVE_PARAMS1_PROP, m_Param1);
    m_Param2.x = m_CenterPos.Value().x;
    m_Param2.y = m_CenterPos.Value().y;
    // Progress 0 to 1 is stretched to 0 to 1.5. `w` isn't written here and keeps its earlier
    // value.
    m_Param2.z = m_Progress.Value() * 1.5f;
    lib->waterWave->SetVector(WATER_WAVE_PARAMS2_PROP, m_Param2);
    params.cmd->SetGlobalTarget(WATER_WAVE_MAINTEX_PROP, params.src);
    params.cmd->Blit(params.src, params.dst, lib->waterWave, 0);
    params.cmd->EndSample(std::string(SAMPLE_TAG));
    return true;
}

}  // namespace velk
