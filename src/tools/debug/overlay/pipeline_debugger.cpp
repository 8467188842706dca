/*
 * Shows the render pipeline's current settings and writes changes back through the manager's
 * accessor. The menu row raises the details flag, and while it is up each pass reads the values
 * afresh and builds the rows from them. Switches and choices hand the new value to a setter
 * through two small adapters; sliders are compared with the value read and call the setter only on
 * a difference. The name tables serve the labels, the choice arrays what can be picked.
 */
#include "tools/debug/overlay/pipeline_debugger.h"

#include <cmath>
#include <span>

#include "base/math/scalar.h"
#include "base/text/format.h"
#include "render/quality/quality/pipeline_setting.h"
#include "tools/debug/overlay/debugger_manager.h"

namespace velk::Orsk::Debugger {
namespace {

using Setting = Quarv::PipelineSetting;

/// A value's name as the pipeline calls it; its number for one without a name.
struct Named {
    int value;
    std::string_view name;
};

// Takes the first entry with this value. With the MSAA table, 4 gives "_4x", while 3 has no entry
// and gives "3", so an unnamed value still shows up in the label.
std::string NameOf(int value, std::span<const Named> names) {
    for (const Named& named : names)
        if (named.value == value)
            return std::string(named.name);
    return ToText(value);
}

constexpr Named DOWNSAMPLING[] = {{0, "None"}, {1, "_2xBilinear"}, {2, "_4xBox"}, {3, "_4xBilinear"}};
constexpr Named MSAA[] = {{1, "Disabled"}, {2, "_2x"}, {4, "_4x"}, {8, "_8x"}};
constexpr Named SHADOW_RESOLUTION[] = {{256, "_256"}, {512, "_512"}, {1024, "_1024"}, {2048, "_2048"}, {4096, "_4096"}};
constexpr Named LIGHT_MODE[] = {{0, "Disabled"}, {1, "PerPixel"}, {2, "PerVertex"}};
constexpr Named CASCADES[] = {{0, "NoCascades"}, {1, "TwoCascades"}, {2, "FourCascades"}};
constexpr Named GRADING[] = {{0, "LowDynamicRange"}, {1, "HighDynamicRange"}};

}  // namespace

void PipelineDebugger::InitDebuggerPerScene() {
    m_InDetailsFlag = false;
}

void PipelineDebugger::DoMenuGUI(Rect& r) {
    if (Row(r, "Pipeline管线调试"))
        m_InDetailsFlag = true;
}

void PipelineDebugger::DoDetailsGUI(Rect& r) {
    if (!m_InDetailsFlag)
        return;
    // The accessor must be set before the details view is drawn; the menu row works without it.
    Setting& s = *m_DebugManager.m_PipelineSetting;
    // Binds a setter, given as a member pointer, to the accessor, making the one-argument callable
    // that the rows take. `set` is captured by value because it is a parameter, gone once the
    // adapter returns.
    const auto on = [&](void (Setting::*set)(bool)) { return [&s, set](bool value) { (s.*set)(value); }; };
    const auto to = [&](void (Setting::*set)(int)) { return [&s, set](int value) { (s.*set)(value); }; };

    BackRow(r, "返回上一级");
    SwitchRow(r, "Depth Texture【", s.GetRequireDepthTexture(), on(&Setting::SetRequireDepthTexture));
    SwitchRow(r, "Opaque Texture【", s.GetRequireOpaqueTexture(), on(&Setting::SetRequireOpaqueTexture));
    // Not in numeric order: 3 stands before 2, so the value has to come from the entry and not
    // from its position.
    constexpr Choice DOWNSAMPLING_CHOICES[] = {{"|None", 0}, {"|_2xBill", 1}, {"|_4xBill", 3}, {"|_4xBox", 2}};
    ChoiceRows(r, "Opaque Downsamp ", NameOf(s.GetOpaqueDownsampling(), DOWNSAMPLING), DOWNSAMPLING_CHOICES,
               to(&Setting::SetOpaqueDownsampling));
    SwitchRow(r, "Terrain Holes【", s.GetSupportsTerrainHoles(), on(&Setting::SetSupportsTerrainHoles));
    SwitchRow(r, "HDR【", s.GetHDR(), on(&Setting::SetHDR));
    // 8 has a name in the table but no choice here: a pipeline already at 8 is labelled "_8x", and
    // these rows can only bring it to 1, 2 or 4.
    constexpr Choice MSAA_CHOICES[] = {{"|Disabled", 1}, {"|_2X", 2}, {"|_4X", 4}};
    ChoiceRows(r, "MSAA ", NameOf(s.GetMSAA(), MSAA), MSAA_CHOICES, to(&Setting::SetMSAA));

    const float scale = s.GetRenderScale();
    LabelRow(r, Format("RenderScale {0}", scale));
    if (const float chosen = SliderRow(r, scale, 0.1f, 2); chosen != scale)
        s.SetRenderScale(chosen);

    SwitchRow(r, "Main Cast Shadows【", s.GetMainLightShadowsSupported(), on(&Setting::SetMainLightShadowsSupported));
    constexpr Choice RESOLUTION_CHOICES[] = {{"|4096", 4096}, {"|2048", 2048}, {"|1024", 1024}, {"|512", 512}};
    ChoiceRows(r, "Main ShadowResolution ", NameOf(s.GetMainLightShadowmapResolution(), SHADOW_RESOLUTION),
               RESOLUTION_CHOICES, to(&Setting::SetMainLightShadowmapResolution));
    constexpr Choice LIGHT_CHOICES[] = {{"|Disabled", 0}, {"|PerPixel", 1}, {"|PerVertex", 2}};
    ChoiceRows(r, "Add L Mode ", NameOf(s.GetAdditionalLightsRenderingMode(), LIGHT_MODE), LIGHT_CHOICES,
               to(&Setting::SetAdditionalLightsRenderingMode));

    const int limit = s.GetAdditionalLightsPerObjectLimit();
    LabelRow(r, Format("Per Obj Limit {0}", limit));
    if (const int chosen = Math::ToInt(SliderRow(r, static_cast<float>(limit), 0, 8)); chosen != limit)
        s.SetAdditionalLightsPerObjectLimit(chosen);

    const float distance = s.GetShadowDistance();
    LabelRow(r, Format("ShadowDistance {0}", distance));
    // Cuts the slider to whole units before comparing: 57.8 stores 57, and a drag from there to
    // 57.3 calls no setter.
    if (const float chosen = std::trunc(SliderRow(r, distance, 0, 200)); chosen != distance)
        s.SetShadowDistance(chosen);

    constexpr Choice CASCADE_CHOICES[] = {{"|NoCascades", 0}, {"|TwoCascades", 1}, {"|FourCascades", 2}};
    ChoiceRows(r, "Cascades Mode ", NameOf(s.GetShadowCascades(), CASCADES), CASCADE_CHOICES,
               to(&Setting::SetShadowCascades));
    SwitchRow(r, "SoftShadows【", s.GetSoftShadowsSupported(), on(&Setting::SetSoftShadowsSupported));
    constexpr Choice GRADING_CHOICES[] = {{"|HighDynamicRange", 1}, {"|LowDynamicRange", 0}};
    ChoiceRows(r, "GradingMode ", NameOf(s.GetColorGradingMode(), GRADING), GRADING_CHOICES,
               to(&Setting::SetColorGradingMode));
    constexpr Choice LUT_CHOICES[] = {{"|32", 32}, {"|16", 16}};
    ChoiceRows(r, "Lut Size ", ToText(s.GetColorGradingLutSize()), LUT_CHOICES, to(&Setting::SetColorGradingLutSize));
    SwitchRow(r, "Pipeline Batcher【", s.GetUsePipelineBatcher(), on(&Setting::SetUsePipelineBatcher));
    SwitchRow(r, "Dynamic Batch【", s.GetSupportsDynamicBatching(), on(&Setting::SetSupportsDynamicBatching));
    SwitchRow(r, "Mixed Light【", s.GetMixedLightingSupported(), on(&Setting::SetMixedLightingSupported));
    // 37 rows, counting one for each choice: with a row height of 40 that makes 50 * 37 = 1850.
    // Adding or removing a row means changing this factor.
    m_DetailsGuiHeight = (r.height + 10) * 37;
}

}  // namespace velk::Orsk::Debugger
