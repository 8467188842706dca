/*
 * Combines, interpolates and compares sky sets, and writes one set or a mix of two into the sky,
 * sun and hill materials and the volume's light shafts. The two-set ApplyParams decides for each
 * material: where the textures agree, it writes one texture with interpolated values; where they
 * differ, it writes both sets and a rate, and turns on the blend keyword so that the shader mixes
 * them. The light shaft strength has no texture and is interpolated on the CPU in both cases. The
 * keyword is material state that outlasts a call, so each path sets it explicitly, on or off.
 */
#include "render/environment/params/sky_box.h"

#include "base/math/scalar.h"
#include "render/environment/light_shafts/ovel_volumetric_lighting.h"
#include "render/environment/params/queue.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/texture.h"

namespace velk::ES {
namespace {

// Lets an overlay without a texture act as a filter on the base layer: a tint of 0.5 over a base
// tint of 0.8 gives 0.4. If the base has no texture either, the layer stays empty and the tints
// are still multiplied.
template <class T>
void CombineLayer(Ref<T>& texture, Color& tint, const Ref<T>& baseTexture, Color baseTint) {
    if (texture)
        return;
    texture = baseTexture;
    tint = tint * baseTint;
}

/// The nearer set keeps a layer whose textures differ; one whose textures agree takes interpolated tints.
template <class T>
bool LerpLayer(const Ref<T>& a, const Ref<T>& b, Color aTint, Color bTint, float t, Color& tint) {
    // Two null textures count as equal, so the tints of empty layers are interpolated too. On
    // false, `tint` is left untouched.
    if (a != b)
        return false;
    tint = Math::Lerp(aTint, bTint, t);
    return true;
}

}  // namespace

// With no textures, white tints, and size and strength 1, this set is neutral: combined onto a
// base, it yields the base's values.
SkyBox SkyBox::DefaultQueue(int queue) {
    SkyBox set;
    set.m_Queue = queue;
    return set;
}

void SkyBox::CombineWith(const SkyBox& base) {
    // Taking the lower queue marks the set as resolved, for example 3 onto 0 gives 0.
    // CheckAndCombineQueue then finds equal queues and does not multiply the tints a second time.
    m_Queue = std::min(m_Queue, base.m_Queue);
    CombineLayer(m_SkyTex, m_SkyColor, base.m_SkyTex, base.m_SkyColor);
    CombineLayer(m_CloudTex, m_CloudColor, base.m_CloudTex, base.m_CloudColor);
    // Has to run before the sun's CombineLayer, which fills `m_SunTex` and would make this test
    // fail. A size of 2 over a base of 1.5 gives 3; a set with its own sun texture keeps its size.
    if (!m_SunTex)
        m_SunSize *= base.m_SunSize;
    CombineLayer(m_SunTex, m_SunColor, base.m_SunTex, base.m_SunColor);
    CombineLayer(m_HillTex, m_HillColor, base.m_HillTex, base.m_HillColor);
    // Multiplied whether or not any layer has a texture, so an overlay of 0.5 always halves the
    // base strength.
    m_VolumeLightStrength *= base.m_VolumeLightStrength;
}

void SkyBox::CheckAndCombineQueue(SkyBox& a, SkyBox& b) {
    CombineByQueue(a, b);
}

SkyBox SkyBox::Lerp(SkyBox a, SkyBox b, float t) {
    // The parameters are copies, so combining leaves the caller's sets alone. It comes before the
    // end checks so that the ends are absolute as well.
    CheckAndCombineQueue(a, b);
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    // Supplies the textures, and the tints of layers whose textures differ. At exactly 0.5 the
    // first set wins.
    SkyBox set = t <= 0.5f ? a : b;
    LerpLayer(a.m_SkyTex, b.m_SkyTex, a.m_SkyColor, b.m_SkyColor, t, set.m_SkyColor);
    LerpLayer(a.m_CloudTex, b.m_CloudTex, a.m_CloudColor, b.m_CloudColor, t, set.m_CloudColor);
    // The size belongs to the sun texture, so it is interpolated only when both sets share that
    // texture; otherwise it stays with the nearer set.
    if (LerpLayer(a.m_SunTex, b.m_SunTex, a.m_SunColor, b.m_SunColor, t, set.m_SunColor))
        set.m_SunSize = Math::Lerp(a.m_SunSize, b.m_SunSize, t);
    LerpLayer(a.m_HillTex, b.m_HillTex, a.m_HillColor, b.m_HillColor, t, set.m_HillColor);
    set.m_VolumeLightStrength = Math::Lerp(a.m_VolumeLightStrength, b.m_VolumeLightStrength, t);
    return set;
}

bool SkyBox::NeedBlendSky(const SkyBox& a, const SkyBox& b) {
    // Sky and cloud share one material and so one keyword: a difference in either texture blends
    // both layers.
    return a.m_SkyTex != b.m_SkyTex || a.m_CloudTex != b.m_CloudTex;
}

bool SkyBox::NeedBlendSun(const SkyBox& a, const SkyBox& b) {
    return a.m_SunTex != b.m_SunTex;
}

bool SkyBox::NeedBlendHill(const SkyBox& a, const SkyBox& b) {
    return a.m_HillTex != b.m_HillTex;
}

bool SkyBox::NeedBlend(const SkyBox& a, const SkyBox& b) {
    return NeedBlendSky(a, b) || NeedBlendSun(a, b) || NeedBlendHill(a, b);
}

// Tints are compared with a tolerance, while textures are compared by identity and the two floats
// exactly.
bool SkyBox::IsSame(const SkyBox& other) const {
    return m_SkyTex == other.m_SkyTex && m_CloudTex == other.m_CloudTex && m_SunTex == other.m_SunTex &&
           m_HillTex == other.m_HillTex && m_SkyColor.NearlyEquals(other.m_SkyColor) &&
           m_CloudColor.NearlyEquals(other.m_CloudColor) && m_SunColor.NearlyEquals(other.m_SunColor) &&
           m_HillColor.NearlyEquals(other.m_HillColor) && m_SunSize == other.m_SunSize &&
           m_VolumeLightStrength == other.m_VolumeLightStrength;
}

void SkyBox::ApplyParams(const Ref<Material>& sky, const Ref<Material>& sun, const Ref<Material>& hill,
                         const Ref<Volume>& volume) const {
    if (sky) {
        // An earlier two-set call may have left the keyword on, which would keep the second set's
        // textures in the picture.
        sky->SetKeyword(BLEND_SKY_KEYWORD, false);
        sky->SetTexture(SKY_TEXTURE_PARAMS, m_SkyTex);
        sky->SetColor(SKY_COLOR_PARAMS, m_SkyColor);
        sky->SetTexture(CLOUD_TEXTURE_PARAMS, m_CloudTex);
        sky->SetColor(CLOUD_COLOR_PARAMS, m_CloudColor);
    }
    if (sun) {
        sun->SetKeyword(BLEND_SKY_KEYWORD, false);
        sun->SetTexture(SUN_TEXTURE_PARAMS, m_SunTex);
        sun->SetColor(SUN_COLOR_PARAMS, m_SunColor);
        sun->SetFloat(SUN_SIZE_PARAMS, m_SunSize);
    }
    if (hill) {
        hill->SetKeyword(BLEND_SKY_KEYWORD, false);
        hill->SetTexture(HILL_TEXTURE_PARAMS, m_HillTex);
        hill->SetColor(HILL_COLOR_PARAMS, m_HillColor);
    }
    ApplyVolumeLight(volume);
}

void SkyBox::ApplyParams(const Ref<Material>& sky, const Ref<Material>& sun, const Ref<Material>& hill,
                         const Ref<Volume>& volume, const SkyBox& first, const SkyBox& second, float percent) {
    // At the ends one set is enough, and the single-set overload also turns the blend keyword off.
    if (percent <= 0 || percent >= 1) {
        (percent <= 0.5f ? first : second).ApplyParams(sky, sun, hill, volume);
        return;
    }
    const SkyBox blend = Lerp(first, second, percent);
    if (sky) {
        const bool blends = NeedBlendSky(first, second);
        sky->SetKeyword(BLEND_SKY_KEYWORD, blends);
        // When the shader blends, the base slots must hold the unmixed first set, or the mix would
        // be applied twice. Otherwise they take the interpolated set: tints of 1 and 0.5 at
        // `percent` 0.25 give 0.875.
        const SkyBox& one = blends ? first : blend;
        sky->SetTexture(SKY_TEXTURE_PARAMS, one.m_SkyTex);
        sky->SetColor(SKY_COLOR_PARAMS, one.m_SkyColor);
        sky->SetTexture(CLOUD_TEXTURE_PARAMS, one.m_CloudTex);
        sky->SetColor(CLOUD_COLOR_PARAMS, one.m_CloudColor);
        // The second slots and the rate are written only while the keyword is on; otherwise they
        // keep their old values.
        if (blends) {
            sky->SetTexture(SKY_TEXTURE1_PARAMS, second.m_SkyTex);
            sky->SetColor(SKY_COLOR1_PARAMS, second.m_SkyColor);
            sky->SetTexture(CLOUD_TEXTURE1_PARAMS, second.m_CloudTex);
            sky->SetColor(CLOUD_COLOR1_PARAMS, second.m_CloudColor);
            sky->SetFloat(SKY_BLEND_RATE_PARAMS, percent);
        }
    }
    if (sun) {
        const bool blends = NeedBlendSun(first, second);
        sun->SetKeyword(BLEND_SKY_KEYWORD, blends);
        const SkyBox& one = blends ? first : blend;
        sun->SetTexture(SUN_TEXTURE_PARAMS, one.m_SunTex);
        sun->SetColor(SUN_COLOR_PARAMS, one.m_SunColor);
        sun->SetFloat(SUN_SIZE_PARAMS, one.m_SunSize);
        if (blends) {
            sun->SetTexture(SUN_TEXTURE1_PARAMS, second.m_SunTex);
            sun->SetColor(SUN_COLOR1_PARAMS, second.m_SunColor);
            // The rate is a property of each material, so sky, sun and hill each need their own
            // write.
            sun->SetFloat(SKY_BLEND_RATE_PARAMS, percent);
        }
    }
    if (hill) {
        const bool blends = NeedBlendHill(first, second);
        hill->SetKeyword(BLEND_SKY_KEYWORD, blends);
        const SkyBox& one = blends ? first : blend;
        hill->SetTexture(HILL_TEXTURE_PARAMS, one.m_HillTex);
        hill->SetColor(HILL_COLOR_PARAMS, one.m_HillColor);
        if (blends) {
            hill->SetTexture(HILL_TEXTURE1_PARAMS, second.m_HillTex);
            hill->SetColor(HILL_COLOR1_PARAMS, second.m_HillColor);
            hill->SetFloat(SKY_BLEND_RATE_PARAMS, percent);
        }
    }
    // Interpolated even when every texture differs: strengths 1 and 0 at `percent` 0.25 give 0.75.
    blend.ApplyVolumeLight(volume);
}

void SkyBox::ApplyVolumeLight(const Ref<Volume>& volume) const {
    if (!volume || !volume->profile)
        return;
    // A profile without the light shafts component is left as it is. The clamp is needed because
    // the strength is a product of sets and can pass 1, for example 1.5 is written as 1.
    if (auto* shafts = volume->profile->TryGet<Ovel::OvelVolumetricLighting>())
        shafts->strength.Override(Math::Clamp01(m_VolumeLightStrength));
}

}  // namespace velk::ES
