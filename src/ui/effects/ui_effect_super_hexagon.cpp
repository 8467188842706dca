/*
 * Creates a child image with a wipe material at the start and, while that image is enabled, moves
 * the wipe on and writes the settings to the material in each update. Most settings take a detour:
 * `ShareValues` copies them to the `Change...` variables once, and `TakeSharedValues` reads them
 * back in each running update, so a later write to the field alone is lost. The end of a wipe
 * switches the image off, which stops this work until disabling the component switches it on
 * again.
 */
#include "ui/effects/ui_effect_super_hexagon.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/scene/time.h"

namespace velk {
namespace {

// Per second. A radius going from -0.1 to 1 takes 1.1 / 4 = 0.275 seconds, and a progress going
// from 0 to -2 takes half a second.
constexpr float WIPE_SPEED = 4;
constexpr float TIME_WRAP = 100;
constexpr int TEXTURE_SIDE = 256;

}  // namespace

VELK_REGISTER_ENUM(UIEffectSuperHexagon::EffectType, "UIEffectSuperHexagon.EffectType",
                   {{"Progress", UIEffectSuperHexagon::EffectType::Progress},
                    {"Radius", UIEffectSuperHexagon::EffectType::Radius}});
VELK_REGISTER_TYPE(UIEffectSuperHexagon, "UIEffectSuperHexagon")
    .Base<UiComponent>()
    .Field("_AlphaHexa", &UIEffectSuperHexagon::_AlphaHexa)
    .Field("HexaSize", &UIEffectSuperHexagon::HexaSize)
    .Field("_BorderSize", &UIEffectSuperHexagon::_BorderSize)
    .Field("_BorderColor", &UIEffectSuperHexagon::_BorderColor)
    .Field("_HexaColor", &UIEffectSuperHexagon::_HexaColor)
    .Field("_SpotSize", &UIEffectSuperHexagon::_SpotSize)
    .Field("_Progress", &UIEffectSuperHexagon::_Progress)
    .Field("center", &UIEffectSuperHexagon::center)
    .Field("Radius", &UIEffectSuperHexagon::Radius)
    .Field("effectType", &UIEffectSuperHexagon::effectType);

void UIEffectSuperHexagon::OnStart() {
    // Must run before the first update, which would otherwise overwrite the fields with whatever
    // the variables hold.
    ShareValues();
    SCShader = Shader::Find("UI/Hexagon Wipe");
    if (SCShader && GraphicsDevice::Current().SupportsImageEffects())
        CreateImage();
    else
        SetEnabled(false);
}

void UIEffectSuperHexagon::CreateImage() {
    SCMaterial = MakeRef<Material>(SCShader);
    renderTexture = MakeRef<RenderTexture>(TEXTURE_SIDE, TEXTURE_SIDE);
    if (SCMaterial->HasProperty(Material::MainTextureId()))
        SCMaterial->SetTexture(Material::MainTextureId(), renderTexture);

    const Ref<UiRect> rect = UiRect::Create("EffectImage", GetTransform());
    // The size is copied once; a later change of this object's size delta is not passed on here.
    rect->SetSizeDelta(GetUiRect()->SizeDelta());
    image = rect->GetSceneObject()->AddComponent<Image>();
    image->SetMaterial(SCMaterial);
}

void UIEffectSuperHexagon::OnUpdate() {
    if (!image || !image->Enabled())
        return;
    // Comes before the shared values are taken: it moves `ChangeRadius`, which must reach `Radius`
    // in time for this frame's material.
    AdvanceWipe();
    TakeSharedValues();
    TimeX += Time::DeltaTime();
    if (TimeX > TIME_WRAP)
        TimeX = 0;
    // Without a texture the last resolution stays in use.
    if (const Ref<Texture> texture = image->MainTexture())
        ScreenResolution = Vector4(texture->Width(), texture->Height(), 0, 0);
    WriteTo(*image->GetMaterial());
}

void UIEffectSuperHexagon::OnDisable() {
    // There is no image when `OnStart` disabled the component for want of the shader or of image
    // effects.
    if (image)
        image->SetEnabled(true);
    _Progress = 0;
    Radius = -1;
}

void UIEffectSuperHexagon::AdvanceWipe() {
    const float step = WIPE_SPEED * Time::DeltaTime();
    if (effectType == EffectType::Radius) {
        // At 0.1 seconds a frame the step is 0.4, so 0.7 becomes 1.1. That is past 1: the radius
        // goes back to -0.1, ready for another run, and the image goes off.
        ChangeRadius += step;
        if (ChangeRadius > 1) {
            ChangeRadius = -0.1f;
            image->SetEnabled(false);
        }
    } else {
        _Progress -= step;
        if (_Progress < -2) {
            _Progress = 0;
            image->SetEnabled(false);
        }
    }
}

void UIEffectSuperHexagon::ShareValues() const {
    ChangeValue = HexaSize;
    Changecenter = center;
    ChangeRadius = Radius;
    ChangeBorderSize = _BorderSize;
    ChangeBorderColor = _BorderColor;
    ChangeHexaColor = _HexaColor;
    ChangeSpotSize = _SpotSize;
    ChangeAlphaHexa = _AlphaHexa;
}

// `_Progress` and `effectType` are not among the shared values, so they can be set on the
// component itself at any time.
void UIEffectSuperHexagon::TakeSharedValues() {
    HexaSize = ChangeValue;
    center = Changecenter;
    Radius = ChangeRadius;
    _BorderSize = ChangeBorderSize;
    _BorderColor = ChangeBorderColor;
    _HexaColor = ChangeHexaColor;
    _SpotSize = ChangeSpotSize;
    _AlphaHexa = ChangeAlphaHexa;
}

void UIEffectSuperHexagon::WriteTo(Material& material) const {
    material.SetFloat("_TimeX", TimeX);
    material.SetFloat("_Value", HexaSize);
    material.SetFloat("_PositionX", center.x);
    material.SetFloat("_PositionY", center.y);
    material.SetFloat("_Radius", Radius);
    material.SetFloat("_BorderSize", _BorderSize);
    material.SetColor("_BorderColor", _BorderColor);
    material.SetColor("_HexaColor", _HexaColor);
    material.SetFloat("_AlphaHexa", _AlphaHexa);
    material.SetFloat("_SpotSize", _SpotSize);
    material.SetFloat("_Progress", _Progress);
    material.SetVector("_ScreenResolution", ScreenResolution);
}

}  // namespace velk
