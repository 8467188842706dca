#pragma once

#include "runtime/graphics/pipeline/render_pipeline.h"

namespace velk {

class Material;

/// The low-health look: the camera's picture through one material that every instance shares.
class LowHp final : public ImageEffect {
public:
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

    /// Made from "ZoE/ImageEffect/LowHP" by the first to start.
    static inline Ref<Material> _lowHpMaterial;

private:
    void OnStart() override;
};

/// The spirit look, as `LowHp` with "ZoE/ImageEffect/Soul".
class Soul final : public ImageEffect {
public:
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

    static inline Ref<Material> _soulMaterial;

private:
    void OnStart() override;
};

}  // namespace velk
