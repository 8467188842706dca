/*
 * Turns a blur radius into a chain of draws over ever smaller targets and composites the result
 * into the destination. Each `Render` works out a radius in pixels, sets its own shader globals
 * and starts `RenderBlurLayer` at layer 1 with half the picture's size; that method blurs, calls
 * itself for the coarser layer while the radius asks for it, and combines on the way back.
 * Subclasses steer it through virtual methods for shader passes, ranges and combining. Shader
 * globals are shared by all draws, so values set before a recursive call have to be set again
 * after it. Members such as `m_hasCocTex` and `m_isCircle` must be set before the pyramid starts,
 * because the virtual methods read them.
 */
#include "render/lighting/blurs/layer_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/math/scalar.h"
#include "render/lighting/post_processing/quarv_library.h"
#include "render/lighting/post_processing/quarv_post_process_util.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {
namespace {

const PropertyId MAIN_TEX = "_MainTex", MAIN_TEX_ST = "_MainTex_ST", COC_PARAMS = "_CoCParams",
                 COC_PARAMS_UP = "_CoCParamsUp", BLUR_R = "_BlurR", BLUR_COC_TEX = "_BlurCocTex",
                 BLUR_COC_TEX_ST = "_BlurCocTex_ST", BLUR_COC_TEX_RT = "_BlurCocTexRT", DIRECTION = "_Direction",
                 CENTER_INFO = "_CenterInfo";

// With the identity view and projection that each `Render` sets, the visible area is 2 wide and 2
// high, hence the scale.
constexpr Matrix4 FULL_SCREEN = Matrix4::TRS({}, {}, {2, 2, 1});

RenderTextureDescriptor LayerTarget(int w, int h, RenderTextureFormat format) {
    // Halving a 1-pixel side gives 0, so sizes are raised to 1. Bilinear filtering matters because
    // layers are sampled at sizes other than their own.
    RenderTextureDescriptor descriptor{std::max(w, 1), std::max(h, 1), 0, format};
    descriptor.filterMode = FilterMode::Bilinear;
    return descriptor;
}

// How much the final pass takes of the pyramid: all of it once the radius reaches the finest band's end.
Vector4 FinalUp(float radius, float blendMax) {
    // `blendMax` comes back from layer 1 as row 0's 3, so radius 12 gives 4 and radius 2 gives 1.
    // The test on zero avoids dividing 0 by 0.
    return {radius > 0 ? radius / std::min(blendMax, radius) : 0, 0, 0, 0};
}

}  // namespace

// `defs` is only viewed, not copied, so the table must outlive the renderer; the tables passed
// here are static. `nameBase` itself names the global through which combine and final passes read
// a pyramid result.
LayerRenderer::LayerRenderer(std::string_view nameBase, int minGauss1Layer, int minGauss2Layer,
                             std::span<const LayerDef> defs)
    : m_blurTexNameBase(nameBase),
      m_blurTexShaderId(nameBase),
      m_minGauss1Layer(minGauss1Layer),
      m_minGauss2Layer(minGauss2Layer),
      m_LayerDefs(defs) {
    for (std::size_t layer = 0; layer < MAX_LAYERS; ++layer) {
        const std::string number = std::to_string(layer);
        m_layerIds.emplace_back(m_blurTexNameBase + number);
        m_passIds.emplace_back(m_blurTexNameBase + "A" + number);
        m_combineIds.emplace_back(m_blurTexNameBase + "B" + number);
    }
}

// By default the ranges worked out in `RenderBlurLayer` stand for every pass and for the combine.
// The plain blur relies on this.
bool LayerRenderer::UpdateBlurAndWeights(int, int, float, int, float, float&, float&, float&, float&, float&) const {
    return false;
}

int LayerRenderer::GetBlurMtrPass(int, int, bool, int) const {
    return -1;
}

// Odd sizes round up, so 135 becomes 68 and a side of at least 1 cannot shrink to 0. Reads the row
// after `layer`, which therefore must exist.
void LayerRenderer::GetNextLayerSize(int layer, int w, int h, int& w2, int& h2) const {
    const bool half = m_LayerDefs[static_cast<std::size_t>(layer + 1)].halfSize;
    w2 = half ? (w + 1) / 2 : w;
    h2 = half ? (h + 1) / 2 : h;
}

// Also reads the next row; `RenderBlurLayer` asks only after it has rendered a coarser layer.
bool LayerRenderer::CheckNeedCombine(int layer) const {
    return m_LayerDefs[static_cast<std::size_t>(layer + 1)].halfSize;
}

bool LayerRenderer::CanCombineReuseRT(int) const {
    return false;
}

int LayerRenderer::GetCombineMtrPass(int, int) const {
    return -1;
}

bool LayerRenderer::Render(PostProcessComponentBase::RenderParams&, RenderingData&, const Blurs&) {
    return false;
}

// The size setting acts almost quadratically, which gives finer control over small blurs. With
// strength 1 and `maxRadius` 0.5 the factor is 0.5 * 0.5625 = 0.28125, so the plain blur gets
// about 79.6 pixels at height 1080. Taller pictures scale up until the table's reach stops them.
float LayerRenderer::CalculateMaxRadius(float strength, float maxRadius, int h) const {
    const float reach = m_LayerDefs.back().max2;
    const float radius =
        strength * maxRadius * (0.875f * maxRadius + 0.125f) * (reach * static_cast<float>(h) / 1080.0f);
    // A NaN strength or size gives no blur rather than a NaN radius.
    return std::isnan(radius) ? 0 : std::clamp(radius, 0.0f, reach);
}

// Decides how far one layer blurs and whether a coarser one follows. `layer` must be at least 1,
// since the row before it is read. `needNextLayer` comes in as permission to go on and can only be
// turned off here. Plain blur with `r` 50: layer 1 hands on (3.35 < 50), layer 2 hands on (18.31 <
// 50) and stays kind 0, and layer 3 ends the chain as kind 2, because 50 lies between 39.63 and
// 68.48.
void LayerRenderer::CalculateRenderLayerInfo(int layer, bool& needNextLayer, int& kind, float& lastMax, float& min,
                                             float& max, float& blurR, float r, float& blendMin,
                                             float& lastBlendMax) const {
    const LayerDef& cur = m_LayerDefs[static_cast<std::size_t>(layer)];
    const LayerDef& prev = m_LayerDefs[static_cast<std::size_t>(layer - 1)];
    needNextLayer = needNextLayer && static_cast<std::size_t>(layer + 1) < m_LayerDefs.size();
    kind = 0;
    // This layer's weight starts where the previous one really stopped, which is `max1` if that
    // layer handed on as kind 1.
    lastMax = prev.r1ToNextLayer ? prev.max1 : prev.max;
    min = cur.min;
    max = cur.max;
    blurR = cur.blurR;
    blendMin = cur.blendMin;
    lastBlendMax = prev.blendMax;
    if (layer < m_minGauss1Layer) {
        // The small margin over `max` avoids a further layer for a radius barely past this one:
        // layer 1 goes on only above 3.35, not above 3. The kind stays 0 even if the chain has to
        // end here.
        needNextLayer = needNextLayer && cur.max * 1.05f + 0.2f < r;
    } else if (layer < m_minGauss2Layer) {
        needNextLayer = needNextLayer && cur.max1 < r;
        // Widens to kind 1 when this layer must cover the radius itself, or when its row says that
        // it hands on as kind 1.
        if (r > cur.max && !(needNextLayer && !cur.r1ToNextLayer)) {
            kind = 1;
            max = cur.max1;
            blurR = cur.blurR1;
        }
    } else {
        // Remembers whether going on was possible at all. If the table or the picture size ends
        // the chain, a radius beyond `max2` must still get the widest kind below and not the
        // narrow hand-on one.
        const bool wasNeeded = needNextLayer;
        needNextLayer = wasNeeded && cur.max2 < r;
        if (wasNeeded && r > cur.max2) {
            // Without `r1ToNextLayer` the kind stays 0 here: the layer blurs up to `max` and the
            // coarser layers cover the rest.
            if (cur.r1ToNextLayer) {
                kind = 1;
                max = cur.max1;
                blurR = cur.blurR1;
            }
        } else if (r > cur.max1) {
            kind = 2;
            max = cur.max2;
            blurR = cur.blurR2;
        } else {
            kind = 1;
            max = cur.max1;
            blurR = cur.blurR1;
        }
    }
}

Vector4 LayerRenderer::CalculateCocParam(float r, float blurMin, float blurMax, float weightMin, float weightMax) {
    const float a = 1 / std::max(1.0f, weightMax - weightMin);
    const float b = 1 / std::max(1.0f, blurMax - blurMin);
    return {a * r, -a * weightMin, b * r, -b * blurMin};
}

void LayerRenderer::SetCocAndBlurParam(CommandBuffer& cmd, Vector4 v, float blurR) {
    cmd.SetGlobalVector(COC_PARAMS, v);
    cmd.SetGlobalFloat(BLUR_R, blurR);
}

void LayerRenderer::DrawInto(CommandBuffer& cmd, PropertyId target, const Ref<Material>& material, int pass) {
    // The quad covers the whole target, so its old contents need not be loaded.
    cmd.SetRenderTarget(target, LoadAction::DontCare, StoreAction::Store);
    cmd.DrawMesh(Mesh::Quad(), FULL_SCREEN, material, pass);
}

// `blendMax` returns the end of the previous row's ramp, which the caller needs for its own blend.
// The returned target can be any of this layer's three, or a coarser layer's when no combine is
// needed, so release it by the returned id and don't assume its size.
PropertyId LayerRenderer::RenderBlurLayer(CommandBuffer& cmd, const RenderTargetId& source,
                                          RenderTextureFormat colorFormat, const Ref<Material>& material, int layer,
                                          int w, int h, float r, float& blendMax) {
    const auto at = static_cast<std::size_t>(layer);
    // A layer of 4 pixels or less on either side ends the chain, whatever the radius.
    bool needNextLayer = w > 4 && h > 4;
    int kind = 0;
    float lastMax = 0, min = 0, max = 0, blurR = 0, blendMin = 0;
    CalculateRenderLayerInfo(layer, needNextLayer, kind, lastMax, min, max, blurR, r, blendMin, blendMax);

    PropertyId current = m_layerIds[at];
    cmd.GetTemporaryTarget(current, LayerTarget(w, h, colorFormat));
    // The weight reaches its full value at `r`, but not beyond this layer's `max`. The lower bound
    // keeps the ramp open when `r` barely passes `lastMax`: with `lastMax` 3 and `r` 3.4 it ends
    // at 3.8.
    float blurMin = min, blurMax = max, weightMin = lastMax,
          weightMax = std::min(max, std::max(r, lastMax * 1.1f + 0.5f));
    // The result can be ignored for the first pass, since the parameters are computed and set
    // right after in either case.
    UpdateBlurAndWeights(kind, layer, r, 0, lastMax, blurR, blurMin, blurMax, weightMin, weightMax);
    Vector4 coc = CalculateCocParam(r, blurMin, blurMax, weightMin, weightMax);
    SetCocAndBlurParam(cmd, coc, blurR);
    cmd.SetGlobalTarget(MAIN_TEX, source);
    DrawInto(cmd, current, material, GetBlurMtrPass(kind, layer, needNextLayer, 0));

    const int passes = GetLayerPassCount(kind, layer);
    if (passes > 1) {
        PropertyId other = m_passIds[at];
        cmd.GetTemporaryTarget(other, LayerTarget(w, h, colorFormat));
        // The two targets alternate as source and destination. With three passes the first draws
        // into the layer target, the second into the other and the third back into the layer
        // target.
        for (int layerPass = 1; layerPass < passes; ++layerPass) {
            if (UpdateBlurAndWeights(kind, layer, r, layerPass, lastMax, blurR, blurMin, blurMax, weightMin,
                                     weightMax)) {
                coc = CalculateCocParam(r, blurMin, blurMax, weightMin, weightMax);
                SetCocAndBlurParam(cmd, coc, blurR);
            }
            cmd.SetGlobalTarget(MAIN_TEX, RenderTargetId(current));
            DrawInto(cmd, other, material, GetBlurMtrPass(kind, layer, needNextLayer, layerPass));
            // There is no swap after the last pass, so `other` holds the finished picture and
            // `current` its source, which can go.
            if (layerPass < passes - 1)
                std::swap(current, other);
        }
        cmd.ReleaseTemporaryTarget(current);
        current = other;
    }

    if (!needNextLayer)
        return current;
    int w2 = w, h2 = h;
    GetNextLayerSize(layer, w, h, w2, h2);
    float nextBlendMax = 0;
    // `current` is the source of the coarser layer, so it must stay allocated until this call
    // returns.
    const PropertyId next =
        RenderBlurLayer(cmd, RenderTargetId(current), colorFormat, material, layer + 1, w2, h2, r, nextBlendMax);
    // The coarser result replaces this layer's picture, which has then served only as a step
    // towards it.
    if (!CheckNeedCombine(layer)) {
        cmd.ReleaseTemporaryTarget(current);
        return next;
    }
    const bool inPlace = CanCombineReuseRT(layer);
    const PropertyId combined = inPlace ? current : m_combineIds[at];
    if (!inPlace) {
        cmd.GetTemporaryTarget(combined, LayerTarget(w, h, colorFormat));
        // The recursive call bound other pictures to this name, so the layer's own has to be bound
        // again. In place this is skipped, because the target being drawn into can't also be the
        // one sampled.
        cmd.SetGlobalTarget(MAIN_TEX, RenderTargetId(current));
    }
    cmd.SetGlobalTarget(m_blurTexShaderId, RenderTargetId(next));
    if (UpdateBlurAndWeights(kind, layer, r, -1, lastMax, blurR, blurMin, blurMax, weightMin, weightMax))
        coc = CalculateCocParam(r, blurMin, blurMax, weightMin, weightMax);
    // Set again even if nothing changed, because the coarser layers have overwritten these
    // globals.
    SetCocAndBlurParam(cmd, coc, blurR);
    // `nextBlendMax` is this layer's own `blendMax`, so the span is the length of its ramp. For
    // plain layer 2 and `r` 40 it is 17 - 9 = 8, which gives 5 and -1.125: 0 at 9 pixels and 1 at
    // 17.
    const float span = nextBlendMax - blendMin;
    cmd.SetGlobalVector(COC_PARAMS_UP, {r / span, -blendMin / span, 1, 0});
    // Drawn over in place, the layer's own picture has to stay.
    cmd.SetRenderTarget(combined, inPlace ? LoadAction::Load : LoadAction::DontCare, StoreAction::Store);
    cmd.DrawMesh(Mesh::Quad(), FULL_SCREEN, material, GetCombineMtrPass(kind, layer));
    cmd.ReleaseTemporaryTarget(next);
    if (!inPlace) {
        cmd.ReleaseTemporaryTarget(current);
        current = combined;
    }
    return current;
}

// The plain blur.

LayerRendererBlur::LayerRendererBlur() : LayerRenderer("_BlurTex", 2, 3, Blurs::s_DefaultLayerDefs) {}

// Kinds 1 and 2 take two passes, 2 then 3 and 4 then 5; kind 0 takes only pass 0. With a map the
// same passes sit 9 higher, as do the combine (6 and 15) and the final pass (7 and 16).
int LayerRendererBlur::GetBlurMtrPass(int kind, int, bool, int layerPass) const {
    int pass = 0;
    if (layerPass == 0)
        pass = kind <= 0 ? 0 : kind == 1 ? 2 : 4;
    else
        pass = kind <= 1 ? 3 : 5;
    return m_hasCocTex ? pass + BlurTPassOffset : pass;
}

// Returns false before recording anything when the library or material is absent, so each
// `BeginSample` here has its `EndSample`.
bool LayerRendererBlur::Render(PostProcessComponentBase::RenderParams& params, RenderingData&, const Blurs& setting) {
    const QuarvPostProcessDataLibrary* lib = QuarvLibraryOf(params);
    if (!lib || !lib->blur)
        return false;
    const Ref<Material>& material = lib->blur;
    CommandBuffer& cmd = *params.cmd;
    const int w = params.descriptor.width, h = params.descriptor.height;
    float radius = CalculateMaxRadius(setting.strength.Value(), setting.maxRadius.Value(), h);

    struct Map {
        float s;
        Ref<Texture2D> tex;
        Vector4 st;
        bool use;
    };
    const auto mapOf = [&](const ObjectParameter<Texture>& map, const ClampedFloatParameter& strength,
                           const VectorParameter& scaleOffset, const BoolParameter& keepAspect) {
        // A texture that isn't 2D casts to null, and the map then counts as unused.
        Map m{Math::Clamp01(strength.Value()), Ref<Texture2D>(dynamic_cast<Texture2D*>(map.Value().Get())), {}, false};
        m.st = QuarvPostProcessUtil::ScaleOffsetToTillingOffsetFixedAspect(
            m.tex, keepAspect.Value(), scaleOffset.Value(), QuarvPostProcessUtil::OriginCenter, static_cast<float>(w),
            static_cast<float>(h));
        m.use = m.s > 0.01f && m.tex;
        return m;
    };
    const Map map1 = mapOf(setting.blurStrengthMap1, setting.blurStrengthMap1Strength,
                           setting.blurStrengthMap1ScaleOffset, setting.blurStrengthMap1KeepAspect);
    const Map map2 = mapOf(setting.blurStrengthMap2, setting.blurStrengthMap2Strength,
                           setting.blurStrengthMap2ScaleOffset, setting.blurStrengthMap2KeepAspect);
    // Must precede `RenderBlurLayer`: pass numbers, combining and reuse of targets all depend on
    // it. It is assigned on each call, so a map used in one frame doesn't linger.
    m_hasCocTex = map1.use || map2.use;

    cmd.BeginSample("Blur");
    cmd.SetViewProjectionMatrices(Matrix4(), Matrix4());
    const bool merged = map1.use && map2.use;
    if (merged) {
        m_cocFormat = Blurs::SelectFormat(RenderTextureFormat::R8, RenderTextureFormat::RG16);
        // Texels needed to show a map at its own resolution over the screen: 512 texels tiled
        // twice ask for 1024. The larger map decides, limited to the picture's size.
        const auto side = [](float tiling, int size) { return Math::ToInt(std::abs(tiling) * size + 0.5f); };
        const int mw = std::clamp(std::max(side(map1.st.x, map1.tex->Width()), side(map2.st.x, map2.tex->Width())), 1,
                                  std::max(w, 1));
        const int mh = std::clamp(std::max(side(map1.st.y, map1.tex->Height()), side(map2.st.y, map2.tex->Height())), 1,
                                  std::max(h, 1));
        // The two weights are divided by their sum so that the merged map stays within 0 to 1, and
        // the sum goes into the radius instead. Strengths 1 and 0.5 give weights of about 0.67 and
        // 0.33 and a radius 1.5 times as large.
        const float k = std::clamp(map1.s + map2.s, 0.01f, 2.0f);
        cmd.GetTemporaryTarget(BLUR_COC_TEX_RT, LayerTarget(mw, mh, m_cocFormat));
        cmd.SetRenderTarget(BLUR_COC_TEX_RT, LoadAction::DontCare, StoreAction::Store);
        cmd.SetGlobalTexture(MAIN_TEX, map1.tex);
        cmd.SetGlobalVector(MAIN_TEX_ST, map1.st);
        cmd.SetGlobalTexture(BLUR_COC_TEX, map2.tex);
        cmd.SetGlobalVector(BLUR_COC_TEX_ST, map2.st);
        cmd.SetGlobalVector(COC_PARAMS, {map1.s / k, map2.s / k, 0, 0});
        cmd.DrawMesh(Mesh::Quad(), FULL_SCREEN, material, 8);
        cmd.SetGlobalTarget(BLUR_COC_TEX, RenderTargetId(BLUR_COC_TEX_RT));
        // The merge pass has already been given both maps' tiling, so the merged texture is read
        // with none. Otherwise the second map's values would still be set.
        cmd.SetGlobalVector(BLUR_COC_TEX_ST, {1, 1, 0, 0});
        radius *= k;
    } else if (m_hasCocTex) {
        const Map& primary = map1.use ? map1 : map2;
        cmd.SetGlobalTexture(BLUR_COC_TEX, primary.tex);
        cmd.SetGlobalVector(BLUR_COC_TEX_ST, primary.st);
        radius *= primary.s;
    }

    float blendMax = 0;
    const PropertyId pyramid = RenderBlurLayer(cmd, RenderTargetId(params.src), params.descriptor.format, material, 1,
                                               w / 2, h / 2, radius, blendMax);
    cmd.SetRenderTarget(params.dst, LoadAction::DontCare, StoreAction::Store);
    cmd.SetGlobalTarget(m_blurTexShaderId, RenderTargetId(pyramid));
    cmd.SetGlobalVector(COC_PARAMS_UP, FinalUp(radius, blendMax));
    // The pyramid left one of its own targets under this name; the final pass needs the unblurred
    // source.
    cmd.SetGlobalTarget(MAIN_TEX, RenderTargetId(params.src));
    cmd.DrawMesh(Mesh::Quad(), FULL_SCREEN, material, m_hasCocTex ? 16 : 7);
    cmd.ReleaseTemporaryTarget(pyramid);
    // The merged map is read by the pyramid and the final pass alike, so it is released only now.
    if (merged)
        cmd.ReleaseTemporaryTarget(BLUR_COC_TEX_RT);
    cmd.EndSample("Blur");
    return true;
}

// The streak blurs.

LayerRendererDirBlurCommon::LayerRendererDirBlurCommon(std::string_view nameBase, std::span<const LayerDef> defs,
                                                       std::span<const LayerDef> defsA, std::span<const DLI> infos)
    : LayerRenderer(nameBase, 2, 2, defs), m_LayerDefsA(defsA), m_DirLayerInfos(infos) {}

int LayerRendererDirBlurCommon::GetLayerPassCount(int kind, int layer) const {
    return m_DirLayerInfos[static_cast<std::size_t>(layer)].pass[static_cast<std::size_t>(kind)].count;
}

int LayerRendererDirBlurCommon::GetBlurMtrPass(int kind, int layer, bool, int layerPass) const {
    return m_DirLayerInfos[static_cast<std::size_t>(layer)]
        .pass[static_cast<std::size_t>(kind)]
        .pass[static_cast<std::size_t>(layerPass)];
}

LayerRendererDirectionalBlur::LayerRendererDirectionalBlur(std::string_view nameBase)
    : LayerRendererDirBlurCommon(nameBase, s_DirLayerDefs, s_DirLayerDefsA, s_DirLayerInfos) {}

// Splits a long streak into passes that each cover the next stretch of radii. Layer 2 as kind 2
// runs across first, then along for 5 to 20.71, 20.71 to 80.37 and 80.37 to 304, with a wider
// `blurR` each time. The combine keeps the ranges of the last pass.
bool LayerRendererDirectionalBlur::UpdateBlurAndWeights(int kind, int layer, float r, int layerPass, float lastMax,
                                                        float& blurR, float& blurMin, float& blurMax, float& weightMin,
                                                        float& weightMax) const {
    if (layerPass < 0)
        return false;
    const auto at = static_cast<std::size_t>(layer);
    const LayerDef& cur = m_LayerDefs[at];
    const float reach = cur.GetMax(kind);
    const bool cross = m_DirLayerInfos[at].pass[static_cast<std::size_t>(kind)].hasOthoPass;
    // Without a pass across the direction, numbering starts at 1, so the first pass already runs
    // along the streak.
    const int p = cross ? layerPass : layerPass + 1;
    if (p == 0) {
        const LayerDef& across = m_LayerDefsA[at];
        blurMax = reach;
        // Scales the narrow band across to the radius along, so that both grow together. For layer
        // 2 as kind 2 the band 3 to 7 becomes 304 * 3 / 7, about 130.3, to 304.
        blurMin = reach * across.min / across.GetMax(kind);
        blurR = across.GetBlurR(kind);
    } else if (p == 1) {
        blurMin = cur.min;
        blurMax = cur.max;
        blurR = cur.blurR;
    } else if (p == 2) {
        blurMin = cur.max;
        blurMax = cur.max1;
        blurR = cur.blurR1;
    } else {
        blurMin = cur.max1;
        blurMax = reach;
        blurR = cur.GetBlurR(kind);
    }
    weightMin = lastMax;
    weightMax = std::min(reach, std::max(r, lastMax * 1.1f + 0.5f));
    return true;
}

bool LayerRendererDirectionalBlur::Render(PostProcessComponentBase::RenderParams& params, RenderingData&,
                                          const Blurs& setting) {
    const QuarvPostProcessDataLibrary* lib = QuarvLibraryOf(params);
    if (!lib || !lib->directionalBlur)
        return false;
    CommandBuffer& cmd = *params.cmd;
    const float radius =
        CalculateMaxRadius(setting.strength.Value(), setting.maxRadius.Value(), params.descriptor.height);
    cmd.BeginSample("Directional Blur");
    const float angle = setting.blurDirectionAngle.Value() * std::numbers::pi_v<float> / 180;
    // The first pair is the unit vector along the streak and the second is perpendicular to it: 90
    // degrees gives (0, 1) and (-1, 0).
    cmd.SetGlobalVector(DIRECTION, {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle)});
    cmd.SetViewProjectionMatrices(Matrix4(), Matrix4());
    float blendMax = 0;
    const PropertyId pyramid =
        RenderBlurLayer(cmd, RenderTargetId(params.src), params.descriptor.format, lib->directionalBlur, 1,
                        params.descriptor.width / 2, params.descriptor.height / 2, radius, blendMax);
    cmd.SetRenderTarget(params.dst, LoadAction::DontCare, StoreAction::Store);
    cmd.SetGlobalTarget(m_blurTexShaderId, RenderTargetId(pyramid));
    cmd.DrawMesh(Mesh::Quad(), FULL_SCREEN, lib->directionalBlur, 9);
    cmd.ReleaseTemporaryTarget(pyramid);
    cmd.EndSample("Directional Blur");
    return true;
}

// Blur passes work as in the directional blur; only the combine gets ranges of its own. Its blur
// ramp starts at this layer's reach and ends halfway between the next row's `min` and this row's
// `blendMax`, or at `min` if that is larger. Layer 2 as kind 1 gets 80.37 to about 88.19.
bool LayerRendererRadialBlur::UpdateBlurAndWeights(int kind, int layer, float r, int layerPass, float lastMax,
                                                   float& blurR, float& blurMin, float& blurMax, float& weightMin,
                                                   float& weightMax) const {
    if (layerPass >= 0)
        return LayerRendererDirectionalBlur::UpdateBlurAndWeights(kind, layer, r, layerPass, lastMax, blurR, blurMin,
                                                                  blurMax, weightMin, weightMax);
    const LayerDef& cur = m_LayerDefs[static_cast<std::size_t>(layer)];
    // The next row exists because a combine happens only after a coarser layer was rendered.
    const LayerDef& next = m_LayerDefs[static_cast<std::size_t>(layer + 1)];
    const float reach = cur.GetMax(kind);
    weightMin = lastMax;
    weightMax = std::min(reach, std::max(r, lastMax * 1.1f + 0.5f));
    blurMin = reach;
    blurMax = std::max(next.min, (cur.blendMax + next.min) * 0.5f);
    blurR = 1;
    return true;
}

int LayerRendererRadialBlur::GetBlurMtrPass(int kind, int layer, bool needNextLayer, int layerPass) const {
    const int pass = LayerRendererDirectionalBlur::GetBlurMtrPass(kind, layer, needNextLayer, layerPass);
    return m_isCircle ? pass + BlurCirclePassOffset : pass;
}

bool LayerRendererRadialBlur::Render(PostProcessComponentBase::RenderParams& params, RenderingData&,
                                     const Blurs& setting) {
    const QuarvPostProcessDataLibrary* lib = QuarvLibraryOf(params);
    if (!lib || !lib->radialBlur)
        return false;
    // Must be set before the pyramid starts, since it moves the blur and combine passes to their
    // circular versions.
    m_isCircle = true;
    CommandBuffer& cmd = *params.cmd;
    const float radius =
        CalculateMaxRadius(setting.strength.Value(), setting.maxRadius.Value(), params.descriptor.height);
    cmd.BeginSample("Radial Blur");
    const Vector2 center = setting.radialBlurCenterPos.Value();
    const float transition = std::max(0.1f, setting.radialBlurTransitionRadius.Value());
    // The centre is in units of 1/128 of the screen. For a distance `d` in those units, `d` * z +
    // w is (`d` / 128 - clear radius) / transition: with 0.15 and 1 it is 0 at 0.15 and 1 at 1.15.
    cmd.SetGlobalVector(CENTER_INFO, {center.x * 128, center.y * 128, (1 / transition) * (1.0f / 128),
                                      -setting.radialBlurClearRadius.Value() / transition});
    cmd.SetViewProjectionMatrices(Matrix4(), Matrix4());
    float blendMax = 0;
    const PropertyId pyramid =
        RenderBlurLayer(cmd, RenderTargetId(params.src), params.descriptor.format, lib->radialBlur, 1,
                        params.descriptor.width / 2, params.descriptor.height / 2, radius, blendMax);
    cmd.SetRenderTarget(params.dst, LoadAction::DontCare, StoreAction::Store);
    cmd.SetGlobalTarget(m_blurTexShaderId, RenderTargetId(pyramid));
    cmd.SetGlobalVector(COC_PARAMS_UP, FinalUp(radius, blendMax));
    // Reuses the global that the layers set for their own blur, so it must follow the pyramid. The
    // defaults at full strength give 1 * 0.2 * 1 = 0.2.
    cmd.SetGlobalFloat(BLUR_R, setting.radialBlurTransitionRadius.Value() * setting.radialBlurOffsetPercent.Value() *
                                   setting.strength.Value());
    cmd.SetGlobalTarget(MAIN_TEX, RenderTargetId(params.src));
    cmd.DrawMesh(Mesh::Quad(), FULL_SCREEN, lib->radialBlur, 9 + BlurCirclePassOffset);
    cmd.ReleaseTemporaryTarget(pyramid);
    cmd.EndSample("Radial Blur");
    return true;
}

}  // namespace velk
