#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"
#include "render/lighting/blurs/blurs.h"
#include "runtime/scene/ref.h"

namespace velk {
class Texture;
}

namespace velk::ZoEGame {

/// The settings that one clip of a volume track gives its screen effect. Each clip's playable holds its own copy.

struct BlurBehaviour {
    Blurs::BlurType BlurType = Blurs::BlurType::Blur;
    float Strength = 0;
    float MaxRadius = 0;
    float BlurDirectionAngle = 0;
    Vector2 RadialBlurCenterPos{0.5f, 0.5f};
    float RadialBlurClearRadius = 0.15f;
    float RadialBlurTransitionRadius = 1;
    float RadialBlurOffsetPercent = 0.2f;
};

struct WaterWaveBehaviour {
    Vector2 CenterPos{0.5f, 0.5f};
    float DistanceFactor = 25;
    float TimeFactor = -25;
    float TotalFactor = 1.2f;
    float WaveWidth = 0.5f;
    float WaveSpeed = 0.3f;
    float Progress = 0;
};

/// Also what a vignette clip carries: it drives the open eye.
struct OpenEyeBehaviour {
    float Strength = 0;
    Color BorderColor{0, 0, 0, 1};
    float FadeDistance = 0.5f;
    float Percent = 1;
};

/// The pipeline's vignette; no clip of the track carries it, but the mixer drives it when one does.
struct VignetteBehaviour {
    Color color{0, 0, 0, 1};
    Vector2 center{0.5f, 0.5f};
    float intensity = 0;
    float smoothness = 0.2f;
};

struct ColorAdjustmentsBehaviour {
    float postExposure = 0;
    Color colorFilter = Color::White();
    float saturation = 0;
};

struct DOFBehaviour {
    float strength = 0;
    float start = 10;
    float end = 50;
    float maxRadius = 0.5f;
};

struct ExposureBehaviour {
    bool open = false;
};

/// A template picture and three layers, each a colour or a texture (a capture of the main camera when it has none).
struct ScreenTransitionBehaviour {
    float Strength = 1;
    Ref<Texture> Template;
    Vector4 TemplateScaleOffset{1, 1, 0, 0};
    bool TemplateKeepAspect = false;
    bool HasTexture1 = false;
    bool HasColor1 = false;
    Color Color1 = Color::White();
    Ref<Texture> Texture1;
    Vector4 Texture1ScaleOffset{1, 1, 0, 0};
    bool Texture1KeepAspect = false;
    bool HasTexture2 = false;
    bool HasColor2 = false;
    Color Color2 = Color::White();
    Ref<Texture> Texture2;
    Vector4 Texture2ScaleOffset{1, 1, 0, 0};
    bool Texture2KeepAspect = false;
    bool HasTexture3 = false;
    bool HasColor3 = false;
    Color Color3 = Color::White();
    Ref<Texture> Texture3;
    Vector4 Texture3ScaleOffset{1, 1, 0, 0};
    bool Texture3KeepAspect = false;

    /// One layer's fields, 0 to 2.
    struct Layer {
        bool& hasTexture;
        bool& hasColor;
        Color& color;
        Ref<Texture>& texture;
        Vector4& scaleOffset;
        bool& keepAspect;
    };
    Layer LayerAt(int index) {
        switch (index) {
            case 0: return {HasTexture1, HasColor1, Color1, Texture1, Texture1ScaleOffset, Texture1KeepAspect};
            case 1: return {HasTexture2, HasColor2, Color2, Texture2, Texture2ScaleOffset, Texture2KeepAspect};
            default: return {HasTexture3, HasColor3, Color3, Texture3, Texture3ScaleOffset, Texture3KeepAspect};
        }
    }
};

}  // namespace velk::ZoEGame
