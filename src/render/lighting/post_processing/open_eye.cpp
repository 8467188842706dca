/*
 * Draws nothing itself: it switches the eye border on in the shared `uber` material and hands its
 * values over.
 */
#include "render/lighting/post_processing/open_eye.h"

#include <algorithm>

#include "render/lighting/post_processing/quarv_library.h"

namespace velk {

bool OpenEye::Render(RenderParams& params, RenderingData&) {
    const QuarvPostProcessDataLibrary* lib = QuarvLibraryOf(params);
    if (!lib || !lib->uber)
        return false;
    params.UpdateUberMtr(lib->uber);
    Material& uber = *lib->uber;
    uber.SetKeyword("_OPEN_EYE", true);
    const Color border = borderColor.Value();
    uber.SetColor("_OpenEyeColor", {border.r, border.g, border.b, border.a * strength.Value()});
    // The shader gets the reciprocal of the fade distance: 0.5 gives 2, and the 0.01 floor caps it
    // at 100.
    uber.SetVector("_OpenEyeParam", {1 / std::max(0.01f, fadeDistance.Value()), openPercent.Value(), 0, 0});
    return true;
}

}  // namespace velk
