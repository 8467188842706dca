#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "render/lighting/blurs/blurs.h"

namespace velk {

class Material;

/// Renders one kind of blur as a pyramid of half-size layers: each layer blurs only as far as its band of radii
/// needs and hands larger radii on to the next; on the way back each is combined with the coarser result, and a
/// final pass composites into the destination. Every target is a temporary got and released within `Render`.
class LayerRenderer {
public:
    /// The deepest pyramid any table allows, row 0 included.
    static constexpr int MAX_LAYERS = 8;

    virtual ~LayerRenderer() = default;

    virtual int GetLayerPassCount(int kind, int /*layer*/) const { return kind <= 0 ? 1 : 2; }
    /// Changes the blur and weight ranges of one pass (`layerPass` -1: the combine); false when it changed nothing.
    virtual bool UpdateBlurAndWeights(int kind, int layer, float r, int layerPass, float lastMax, float& blurR,
                                      float& blurMin, float& blurMax, float& weightMin, float& weightMax) const;
    virtual int GetBlurMtrPass(int kind, int layer, bool needNextLayer, int layerPass) const;
    virtual void GetNextLayerSize(int layer, int w, int h, int& w2, int& h2) const;
    virtual bool CheckNeedCombine(int layer) const;
    virtual bool CanCombineReuseRT(int layer) const;
    virtual int GetCombineMtrPass(int kind, int layer) const;
    virtual bool Render(PostProcessComponentBase::RenderParams& params, RenderingData& renderingData,
                        const Blurs& setting);

    /// In destination pixels: a 1080-pixel-high picture reaches the table's last `max2` at full strength and size.
    float CalculateMaxRadius(float strength, float maxRadius, int h) const;
    void CalculateRenderLayerInfo(int layer, bool& needNextLayer, int& kind, float& lastMax, float& min, float& max,
                                  float& blurR, float r, float& blendMin, float& lastBlendMax) const;
    /// The weight of a pixel within the layer's band (x, y) and its blur within the layer's range (z, w).
    static Vector4 CalculateCocParam(float r, float blurMin, float blurMax, float weightMin, float weightMax);
    static void SetCocAndBlurParam(CommandBuffer& cmd, Vector4 v, float blurR);
    /// Renders `layer` and, when its radius needs them, the coarser layers; gives the id of the layer's result,
    /// which the caller releases.
    PropertyId RenderBlurLayer(CommandBuffer& cmd, const RenderTargetId& source, RenderTextureFormat colorFormat,
                               const Ref<Material>& material, int layer, int w, int h, float r, float& blendMax);

    const std::span<const LayerDef>& LayerDefs() const { return m_LayerDefs; }

protected:
    LayerRenderer(std::string_view nameBase, int minGauss1Layer, int minGauss2Layer, std::span<const LayerDef> defs);

    /// Draws a full-screen quad into `target`, which it binds first.
    static void DrawInto(CommandBuffer& cmd, PropertyId target, const Ref<Material>& material, int pass);

    std::string m_blurTexNameBase;
    PropertyId m_blurTexShaderId;
    RenderTextureFormat m_cocFormat = RenderTextureFormat::R8;
    int m_minGauss1Layer;
    int m_minGauss2Layer;
    std::span<const LayerDef> m_LayerDefs;

private:
    /// The names of each layer's targets ("{base}{n}", "{base}A{n}", "{base}B{n}"), made once.
    std::vector<PropertyId> m_layerIds;
    std::vector<PropertyId> m_passIds;
    std::vector<PropertyId> m_combineIds;
};

/// The plain blur, whose strength one or two maps may shape over the screen.
class LayerRendererBlur final : public LayerRenderer {
public:
    /// Added to a pass while a strength map is in use.
    static constexpr int BlurTPassOffset = 9;

    LayerRendererBlur();

    int GetBlurMtrPass(int kind, int layer, bool needNextLayer, int layerPass) const override;
    bool CheckNeedCombine(int layer) const override { return m_hasCocTex || layer % 2 == 0; }
    bool CanCombineReuseRT(int) const override { return !m_hasCocTex; }
    int GetCombineMtrPass(int, int) const override { return m_hasCocTex ? 15 : 6; }
    bool Render(PostProcessComponentBase::RenderParams& params, RenderingData& renderingData,
                const Blurs& setting) override;

    bool HasCocTex() const { return m_hasCocTex; }

private:
    bool m_hasCocTex = false;
};

/// What the passes of the streak blurs' layers are.
class LayerRendererDirBlurCommon : public LayerRenderer {
public:
    /// One layer of one kind: whether its first pass runs across the direction, and its shader passes.
    struct LPI {
        bool hasOthoPass = false;
        int count = 0;
        std::array<int, 4> pass{};
    };
    /// One layer: its `LPI` by kind.
    struct DLI {
        std::array<LPI, 3> pass{};
    };

    int GetLayerPassCount(int kind, int layer) const override;
    int GetBlurMtrPass(int kind, int layer, bool needNextLayer, int layerPass) const override;

protected:
    LayerRendererDirBlurCommon(std::string_view nameBase, std::span<const LayerDef> defs,
                               std::span<const LayerDef> defsA, std::span<const DLI> infos);

    std::span<const LayerDef> m_LayerDefsA;
    std::span<const DLI> m_DirLayerInfos;
};

/// A streak along `blurDirectionAngle`.
class LayerRendererDirectionalBlur : public LayerRendererDirBlurCommon {
public:
    static const std::array<LayerDef, 4> s_DirLayerDefs;
    /// The band of the pass across the direction.
    static const std::array<LayerDef, 4> s_DirLayerDefsA;
    static const std::array<DLI, 4> s_DirLayerInfos;

    LayerRendererDirectionalBlur() : LayerRendererDirectionalBlur("_DirBlurTex") {}

    bool UpdateBlurAndWeights(int kind, int layer, float r, int layerPass, float lastMax, float& blurR, float& blurMin,
                              float& blurMax, float& weightMin, float& weightMax) const override;
    bool CheckNeedCombine(int layer) const override { return layer % 2 == 0; }
    bool CanCombineReuseRT(int) const override { return true; }
    int GetCombineMtrPass(int, int) const override { return 8; }
    bool Render(PostProcessComponentBase::RenderParams& params, RenderingData& renderingData,
                const Blurs& setting) override;

protected:
    explicit LayerRendererDirectionalBlur(std::string_view nameBase);
};

/// Streaks away from `radialBlurCenterPos`, clear within `radialBlurClearRadius`.
class LayerRendererRadialBlur final : public LayerRendererDirectionalBlur {
public:
    /// Added to every pass of the directional blur's table.
    static constexpr int BlurCirclePassOffset = 10;

    LayerRendererRadialBlur() : LayerRendererDirectionalBlur("_RadialBlurTex") {}

    bool UpdateBlurAndWeights(int kind, int layer, float r, int layerPass, float lastMax, float& blurR, float& blurMin,
                              float& blurMax, float& weightMin, float& weightMax) const override;
    int GetBlurMtrPass(int kind, int layer, bool needNextLayer, int layerPass) const override;
    bool CheckNeedCombine(int layer) const override { return LayerRenderer::CheckNeedCombine(layer); }
    bool CanCombineReuseRT(int) const override { return false; }
    int GetCombineMtrPass(int, int) const override { return m_isCircle ? 18 : 8; }
    bool Render(PostProcessComponentBase::RenderParams& params, RenderingData& renderingData,
                const Blurs& setting) override;

private:
    bool m_isCircle = false;
};

}  // namespace velk
