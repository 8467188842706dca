#pragma once

#include "base/math/color.h"
#include "runtime/scene/ref.h"

namespace velk {
class Material;
class Texture;
class Texture2D;
class Volume;
}  // namespace velk

namespace velk::ES {

/// The environment's sky: sky, cloud, sun and hill layers, each a texture and a tint, and the light shafts' strength.
/// A value; textures compare by identity. Queues as for `EnvColor`.
struct SkyBox {
    static constexpr const char* SKY_TEXTURE_PARAMS = "_Tex";
    static constexpr const char* SKY_COLOR_PARAMS = "_Tint";
    static constexpr const char* SKY_TEXTURE1_PARAMS = "_Tex1";
    static constexpr const char* SKY_COLOR1_PARAMS = "_Tint1";
    static constexpr const char* CLOUD_TEXTURE_PARAMS = "_TexCloud";
    static constexpr const char* CLOUD_COLOR_PARAMS = "_TintCloud";
    static constexpr const char* CLOUD_TEXTURE1_PARAMS = "_TexCloud1";
    static constexpr const char* CLOUD_COLOR1_PARAMS = "_TintCloud1";
    static constexpr const char* SKY_BLEND_RATE_PARAMS = "_SkyBlendRate";
    static constexpr const char* SUN_TEXTURE_PARAMS = "_Tex";
    static constexpr const char* SUN_COLOR_PARAMS = "_Tint";
    static constexpr const char* SUN_SIZE_PARAMS = "_Size";
    static constexpr const char* SUN_TEXTURE1_PARAMS = "_Tex1";
    static constexpr const char* SUN_COLOR1_PARAMS = "_Tint1";
    static constexpr const char* HILL_TEXTURE_PARAMS = "_Tex";
    static constexpr const char* HILL_COLOR_PARAMS = "_Tint";
    static constexpr const char* HILL_TEXTURE1_PARAMS = "_Tex1";
    static constexpr const char* HILL_COLOR1_PARAMS = "_Tint1";
    /// A material keyword: blend the first and second sets in the shader.
    static constexpr const char* BLEND_SKY_KEYWORD = "_BLEND_2_SKY";

    int m_Queue = 0;
    Ref<Texture> m_SkyTex;
    Color m_SkyColor = Color::White();
    Ref<Texture> m_CloudTex;
    Color m_CloudColor = Color::White();
    Ref<Texture2D> m_SunTex;
    /// May exceed 1.
    Color m_SunColor = Color::White();
    float m_SunSize = 1;
    Ref<Texture2D> m_HillTex;
    Color m_HillColor = Color::White();
    /// Limited to 0..1 when applied.
    float m_VolumeLightStrength = 1;

    static SkyBox DefaultBase() { return {}; }
    static SkyBox Default() { return {}; }
    static SkyBox DefaultQueue(int queue);
    void ResetToDefaultBase() { *this = DefaultBase(); }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }

    /// A layer without a texture takes the base's, with the tints multiplied; a layer with one keeps it.
    void CombineWith(const SkyBox& base);
    static void CheckAndCombineQueue(SkyBox& a, SkyBox& b);
    /// The nearer set, with the tints of the layers whose textures agree interpolated.
    static SkyBox Lerp(SkyBox a, SkyBox b, float t);

    /// The sky or cloud textures differ.
    static bool NeedBlendSky(const SkyBox& a, const SkyBox& b);
    static bool NeedBlendSun(const SkyBox& a, const SkyBox& b);
    static bool NeedBlendHill(const SkyBox& a, const SkyBox& b);
    static bool NeedBlend(const SkyBox& a, const SkyBox& b);
    /// Same textures, equal tints, and exactly the same sun size and strength; the queue is not compared.
    bool IsSame(const SkyBox& other) const;

    /// This set alone into whichever of the materials are there, and its strength into the volume's light shafts.
    void ApplyParams(const Ref<Material>& sky, const Ref<Material>& sun, const Ref<Material>& hill,
                     const Ref<Volume>& volume) const;
    /// Two sets at weight `percent` of the second: a layer whose textures differ is blended by the shader.
    static void ApplyParams(const Ref<Material>& sky, const Ref<Material>& sun, const Ref<Material>& hill,
                            const Ref<Volume>& volume, const SkyBox& first, const SkyBox& second, float percent);

private:
    void ApplyVolumeLight(const Ref<Volume>& volume) const;
};

}  // namespace velk::ES
