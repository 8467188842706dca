/*
 * Sets up the shared uber material for a screen transition and draws nothing itself. `Render`
 * first resolves the template map and the colour layers into `LayerData`, then picks one shader
 * keyword from the layers that ended up textured, and finally sends the colours, textures and
 * tilings which that variant needs. The keyword and the forced textures depend on the same
 * `hasTex` flags, so they have to be changed together.
 */
#include "render/lighting/post_processing/screen_transition.h"

#include <algorithm>

#include "render/lighting/post_processing/quarv_library.h"
#include "render/lighting/post_processing/quarv_post_process_util.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {
namespace {

// Built once and reused, so `Render` doesn't make these ids from strings each time.
const PropertyId TEMPLATE_TEX = "_ScreenTransTemplateTex", TEMPLATE_TEX_ST = "_ScreenTransTemplateTex_ST",
                 TEX = "_ScreenTransTex", TEX_ST = "_ScreenTransTex_ST", TEX2 = "_ScreenTransTex2",
                 TEX2_ST = "_ScreenTransTex2_ST", TEX3 = "_ScreenTransTex3", TEX3_ST = "_ScreenTransTex3_ST",
                 COLOR = "_ScreenTransColor", COLOR2 = "_ScreenTransColor2", COLOR3 = "_ScreenTransColor3",
                 COLOR4 = "_ScreenTransColor4";

}  // namespace

// The strength scales only the alpha. A colour alpha of 0.5 at strength 0.5 gives 0.25, and at
// strength 0.001 it gives 0.0005, which is under the threshold and drops the texture.
ScreenTransition::LayerData::LayerData(const Ref<Texture>& texture, bool keepAspect, Color color, Vector4 scaleOffset,
                                       float strength, float aspect)
    : c{color.r, color.g, color.b, color.a * strength} {
    // NaN fails the comparison, so a NaN alpha leaves the layer untextured.
    if (c.a >= 0.001f)
        tex = Ref<Texture2D>(dynamic_cast<Texture2D*>(texture.Get()));
    // Recorded before white is substituted; afterwards `tex` would look present for an untextured
    // layer too, and the keyword choice would be wrong.
    hasTex = bool(tex);
    if (!tex)
        tex = Texture2D::White();
    // Only the ratio of the destination sizes matters here, so the screen is passed as `aspect` by
    // 1.
    st = QuarvPostProcessUtil::ScaleOffsetToTillingOffsetFixedAspect(tex, keepAspect, scaleOffset,
                                                                     QuarvPostProcessUtil::OriginCenter, aspect, 1);
}

// The colour is sent even for an untextured layer. `forceSetTex` is for variants that sample this
// slot anyway: it replaces a texture left on the shared material with white.
void ScreenTransition::LayerData::SetMtrLayer(Material& material, PropertyId colorId, PropertyId texId,
                                              PropertyId tilingId, bool forceSetTex) const {
    material.SetColor(colorId, c);
    if (hasTex || forceSetTex) {
        material.SetTexture(texId, tex);
        material.SetVector(tilingId, st);
    }
}

ScreenTransition::ScreenTransition() {
    AddParameters({&strength, &templateMap, &templateMapScaleOffset, &templateMapKeepAspect, &color1, &texture1,
                   &texture1ScaleOffset, &texture1KeepAspect, &color2, &texture2, &texture2ScaleOffset,
                   &texture2KeepAspect, &color3, &texture3, &texture3ScaleOffset, &texture3KeepAspect, &color4,
                   &fadeDistance, &openPercent});
}

bool ScreenTransition::Render(RenderParams& params, RenderingData&) {
    const QuarvPostProcessDataLibrary* lib = QuarvLibraryOf(params);
    if (!lib || !lib->uber)
        return false;
    Material& uber = *lib->uber;
    params.UpdateUberMtr(lib->uber);
    // The division is done in floating point, and the height is raised to at least 1 so that an
    // empty target can't divide by zero.
    const float aspect =
        static_cast<float>(params.descriptor.width) / static_cast<float>(std::max(1, params.descriptor.height));
    const float s = strength.Value();
    // White at strength 1 has alpha 1, so the template counts whenever its texture is a 2D one,
    // whatever the effect's strength.
    const LayerData t(templateMap.Value(), templateMapKeepAspect.Value(), Color::White(),
                      templateMapScaleOffset.Value(), 1, aspect);
    const LayerData l1(texture1.Value(), texture1KeepAspect.Value(), color1.Value(), texture1ScaleOffset.Value(), s,
                       aspect);
    const LayerData l2(texture2.Value(), texture2KeepAspect.Value(), color2.Value(), texture2ScaleOffset.Value(), s,
                       aspect);
    const LayerData l3(texture3.Value(), texture3KeepAspect.Value(), color3.Value(), texture3ScaleOffset.Value(), s,
                       aspect);
    // Only the colour of this layer is used, so it has no texture and its zero scale doesn't
    // matter.
    const LayerData l4({}, false, color4.Value(), {0, 0, 0, 0}, s, 1);

    // The first match wins, from the most layers down. With only `texture3` showing, the
    // three-texture variant is chosen, and the template and layers 1 and 2 sample white. The
    // default alpha of `color2` and `color3` is 0, so their textures don't count until it is
    // raised.
    const char* keyword = l3.hasTex   ? "_SCREENTRANS_3TEXFADE_TEMPLATE"
                          : l2.hasTex ? "_SCREENTRANS_2TEXFADE_TEMPLATE"
                          : t.hasTex  ? "_SCREENTRANS_TEXFADE_TEMPLATE"
                          : l1.hasTex ? "_SCREENTRANS_TEXFADE"
                                      : "_SCREENTRANS_FADE";
    uber.SetKeyword(keyword, true);
    // These are the conditions of the three `_TEMPLATE` keywords. The template may itself be white
    // here, when only layer 2 or 3 asked for the variant.
    if (l3.hasTex || l2.hasTex || t.hasTex) {
        uber.SetTexture(TEMPLATE_TEX, t.tex);
        uber.SetVector(TEMPLATE_TEX_ST, t.st);
    }
    // A higher layer forces the lower ones: `texture2` alone makes layer 1 send white. Layer 3
    // needs no forcing, since its variant is chosen only when it has a texture.
    l1.SetMtrLayer(uber, COLOR, TEX, TEX_ST, t.hasTex || l1.hasTex || l2.hasTex || l3.hasTex);
    l2.SetMtrLayer(uber, COLOR2, TEX2, TEX2_ST, l2.hasTex || l3.hasTex);
    l3.SetMtrLayer(uber, COLOR3, TEX3, TEX3_ST, false);
    uber.SetColor(COLOR4, l4.c);
    return true;
}

}  // namespace velk
