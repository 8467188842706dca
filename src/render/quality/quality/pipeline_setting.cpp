/*
 * Gives the rest of the program one access point to the render pipeline asset's options, as plain
 * bools, ints and floats. Every getter and setter goes straight to `m_PipelineAsset` and keeps no
 * copy, so a change is visible to anyone reading that asset, and replacing the asset changes what
 * the getters report. With no asset set, getters return a fixed fallback and setters drop the
 * value. `EnableDepthInForwardCamera` is independent of this and acts on a single camera.
 */
#include "render/quality/quality/pipeline_setting.h"

#include <memory>

#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {

namespace {

// Holding the pointer in a function-local static means it is constructed on first call, whichever
// code asks first. `Instance` and `ResetInstance` share this one holder.
std::unique_ptr<PipelineSetting>& TheInstance() {
    static std::unique_ptr<PipelineSetting> instance;
    return instance;
}

}  // namespace

// Creates the object on first use and again after a reset. The test and the creation are not
// locked, so calls must stay on one thread.
PipelineSetting& PipelineSetting::Instance() {
    std::unique_ptr<PipelineSetting>& instance = TheInstance();
    if (!instance)
        instance = std::make_unique<PipelineSetting>();
    return *instance;
}

// Destroys the object, so a reference kept from `Instance` dangles afterwards; fetch it anew. The
// next `Instance` call starts with a new object, and calling this when none exists does nothing.
void PipelineSetting::ResetInstance() {
    TheInstance().reset();
}

bool PipelineSetting::GetRequireDepthTexture() const {
    return m_PipelineAsset ? m_PipelineAsset->m_RequireDepthTexture : false;
}

// Without an asset the value is not remembered: setting true and then reading gives false, and an
// asset assigned later does not receive it. The other setters behave the same way.
void PipelineSetting::SetRequireDepthTexture(bool value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_RequireDepthTexture = value;
}

bool PipelineSetting::GetRequireOpaqueTexture() const {
    return m_PipelineAsset ? m_PipelineAsset->m_RequireOpaqueTexture : false;
}

void PipelineSetting::SetRequireOpaqueTexture(bool value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_RequireOpaqueTexture = value;
}

// The fallback 0 looks the same as an asset whose enumerator is 0, so the result alone does not
// tell whether an asset is set. The other enum getters that fall back to 0 share this.
int PipelineSetting::GetOpaqueDownsampling() const {
    return m_PipelineAsset ? static_cast<int>(m_PipelineAsset->m_OpaqueDownsampling) : 0;
}

// The cast does no range check, so the caller must pass the number of an existing enumerator. This
// holds for each setter here that casts an int to an enum.
void PipelineSetting::SetOpaqueDownsampling(int value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_OpaqueDownsampling = static_cast<Downsampling>(value);
}

bool PipelineSetting::GetSupportsTerrainHoles() const {
    return m_PipelineAsset ? m_PipelineAsset->m_SupportsTerrainHoles : false;
}

void PipelineSetting::SetSupportsTerrainHoles(bool value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_SupportsTerrainHoles = value;
}

bool PipelineSetting::GetHDR() const {
    return m_PipelineAsset ? m_PipelineAsset->m_SupportsHDR : false;
}

void PipelineSetting::SetHDR(bool value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_SupportsHDR = value;
}

// Falls back to 1 rather than 0, unlike most int getters here.
int PipelineSetting::GetMSAA() const {
    return m_PipelineAsset ? static_cast<int>(m_PipelineAsset->m_MSAA) : 1;
}

void PipelineSetting::SetMSAA(int value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_MSAA = static_cast<MsaaQuality>(value);
}

// A result of 0 can mean that no asset is set, so check for it before dividing by the scale or
// sizing a target with it.
float PipelineSetting::GetRenderScale() const {
    return m_PipelineAsset ? m_PipelineAsset->m_RenderScale : 0;
}

// Stored exactly as given, with no clamping here.
void PipelineSetting::SetRenderScale(float value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_RenderScale = value;
}

bool PipelineSetting::GetMainLightShadowsSupported() const {
    return m_PipelineAsset ? m_PipelineAsset->m_MainLightShadowsSupported : false;
}

void PipelineSetting::SetMainLightShadowsSupported(bool value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_MainLightShadowsSupported = value;
}

// Falls back to 512, so callers get a usable size even without an asset.
int PipelineSetting::GetMainLightShadowmapResolution() const {
    return m_PipelineAsset ? static_cast<int>(m_PipelineAsset->m_MainLightShadowmapResolution) : 512;
}

void PipelineSetting::SetMainLightShadowmapResolution(int value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_MainLightShadowmapResolution = static_cast<ShadowResolutionSetting>(value);
}

int PipelineSetting::GetAdditionalLightsRenderingMode() const {
    return m_PipelineAsset ? static_cast<int>(m_PipelineAsset->m_AdditionalLightsRenderingMode) : 0;
}

void PipelineSetting::SetAdditionalLightsRenderingMode(int value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_AdditionalLightsRenderingMode = static_cast<LightRenderingMode>(value);
}

int PipelineSetting::GetAdditionalLightsPerObjectLimit() const {
    return m_PipelineAsset ? m_PipelineAsset->m_AdditionalLightsPerObjectLimit : 0;
}

void PipelineSetting::SetAdditionalLightsPerObjectLimit(int value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_AdditionalLightsPerObjectLimit = value;
}

float PipelineSetting::GetShadowDistance() const {
    return m_PipelineAsset ? m_PipelineAsset->m_ShadowDistance : 0;
}

void PipelineSetting::SetShadowDistance(float value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_ShadowDistance = value;
}

int PipelineSetting::GetShadowCascades() const {
    return m_PipelineAsset ? static_cast<int>(m_PipelineAsset->m_ShadowCascades) : 0;
}

void PipelineSetting::SetShadowCascades(int value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_ShadowCascades = static_cast<ShadowCascadesOption>(value);
}

bool PipelineSetting::GetSoftShadowsSupported() const {
    return m_PipelineAsset ? m_PipelineAsset->m_SoftShadowsSupported : false;
}

void PipelineSetting::SetSoftShadowsSupported(bool value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_SoftShadowsSupported = value;
}

int PipelineSetting::GetColorGradingMode() const {
    return m_PipelineAsset ? static_cast<int>(m_PipelineAsset->m_ColorGradingMode) : 0;
}

void PipelineSetting::SetColorGradingMode(int value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_ColorGradingMode = static_cast<ColorGradingMode>(value);
}

int PipelineSetting::GetColorGradingLutSize() const {
    return m_PipelineAsset ? m_PipelineAsset->m_ColorGradingLutSize : 0;
}

void PipelineSetting::SetColorGradingLutSize(int value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_ColorGradingLutSize = value;
}

bool PipelineSetting::GetUsePipelineBatcher() const {
    return m_PipelineAsset ? m_PipelineAsset->m_UsePipelineBatcher : false;
}

void PipelineSetting::SetUsePipelineBatcher(bool value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_UsePipelineBatcher = value;
}

bool PipelineSetting::GetSupportsDynamicBatching() const {
    return m_PipelineAsset ? m_PipelineAsset->m_SupportsDynamicBatching : false;
}

void PipelineSetting::SetSupportsDynamicBatching(bool value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_SupportsDynamicBatching = value;
}

bool PipelineSetting::GetMixedLightingSupported() const {
    return m_PipelineAsset ? m_PipelineAsset->m_MixedLightingSupported : false;
}

void PipelineSetting::SetMixedLightingSupported(bool value) {
    if (m_PipelineAsset)
        m_PipelineAsset->m_MixedLightingSupported = value;
}

// Looks for a camera on the same scene object and does nothing when there is none. It only ever
// switches the depth texture on: a camera that already has it is not written to, and nothing is
// recorded for restoring the earlier state.
void EnableDepthInForwardCamera::OnEnable() {
    if (const Ref<Camera> camera = GetSceneObject()->GetComponent<Camera>(); camera && !camera->depthTexture)
        camera->depthTexture = true;
}

}  // namespace velk::Quarv
