/*
 * Blurs by drawing the picture into a quarter-size target, through a second one with another
 * shader pass, and back up to the destination. Both targets are temporary and live only within
 * `Render`.
 */
#include "render/lighting/post_processing/velk_cam_blur.h"

#include <algorithm>

#include "render/lighting/post_processing/quarv_library.h"

namespace velk {

bool VelkCamBlur::Render(RenderParams& params, RenderingData&) {
    const QuarvPostProcessDataLibrary* lib = QuarvLibraryOf(params);
    if (!lib || !lib->velk_blur)
        return false;
    // A picture under four pixels still gets a one-pixel target rather than an empty one.
    const int w4 = std::max(params.descriptor.width / 4, 1);
    const int h4 = std::max(params.descriptor.height / 4, 1);
    RenderTextureDescriptor quarter{w4, h4, 0};
    // Point filtering makes the later draws read single texels of these targets, without hardware
    // smoothing between them.
    quarter.filterMode = FilterMode::Point;
    params.cmd->GetTemporaryTarget(m_TempRT1, quarter);
    params.cmd->GetTemporaryTarget(m_TempRT2, quarter);
    // One texel of the small target in uv units: a 1920x1080 picture gives 480x270, so x is 1/480.
    lib->velk_blur->SetVector("_Size", {1.0f / static_cast<float>(w4), 1.0f / static_cast<float>(h4), 0, 0});
    params.cmd->SetGlobalTarget("_MainTex", params.src);
    params.cmd->Blit(params.src, m_TempRT1, lib->velk_blur, 0);
    params.cmd->Blit(m_TempRT1, m_TempRT2, lib->velk_blur, 1);
    params.cmd->Blit(m_TempRT2, params.dst, lib->velk_blur, 0);
    // Released only after the last blit that reads them has been recorded.
    params.cmd->ReleaseTemporaryTarget(m_TempRT1);
    params.cmd->ReleaseTemporaryTarget(m_TempRT2);
    return true;
}

}  // namespace velk
