/*
 * Edits the engine's static quality settings directly; the page holds no values of its own. The
 * menu row raises the details flag, and the details view then draws a row for each option and
 * assigns the picked one. Enum settings are picked by number and cast, and three helpers turn the
 * current value back into text for the labels.
 */
#include "tools/debug/overlay/quality_debugger.h"

#include <cmath>

#include "base/math/scalar.h"
#include "base/text/format.h"
#include "runtime/graphics/quality_settings.h"

namespace velk::Orsk::Debugger {
namespace {

using Q = QualitySettings;

// A value outside the three cases gives an empty name, so its label shows just the choice.
std::string_view AnisotropicName(AnisotropicFiltering mode) {
    switch (mode) {
        case AnisotropicFiltering::Disable: return "Disable";
        case AnisotropicFiltering::Enable: return "Enable";
        case AnisotropicFiltering::ForceEnable: return "ForceEnable";
    }
    return "";
}

// Any value other than DistanceShadowmask reads as "Shadowmask".
std::string_view ShadowmaskName(ShadowmaskMode mode) {
    return mode == ShadowmaskMode::DistanceShadowmask ? "DistanceShadowmask" : "Shadowmask";
}

// A value with no case of its own shows as its number.
std::string SkinWeightsName(SkinWeights weights) {
    switch (weights) {
        case SkinWeights::OneBone: return "OneBone";
        case SkinWeights::TwoBones: return "TwoBones";
        case SkinWeights::FourBones: return "FourBones";
        case SkinWeights::Unlimited: return "Unlimited";
    }
    return ToText(static_cast<int>(weights));
}

}  // namespace

void QualityDebugger::InitDebuggerPerScene() {
    m_InDetailsFlag = false;
}

void QualityDebugger::DoMenuGUI(Rect& r) {
    if (Row(r, "Quality调试"))
        m_InDetailsFlag = true;
}

void QualityDebugger::DoDetailsGUI(Rect& r) {
    if (!m_InDetailsFlag)
        return;
    BackRow(r, "返回上一级");
    // These two groups read the current value afresh for each row.
    constexpr std::string_view LIMITS[] = {"|0[Full]", "|1[Half]", "|2[Quarter]", "|3[Eighth]"};
    // Because the label is built inside the loop, picking "|1[Half]" makes the rows for 2 and 3
    // show 1 in the same pass, while the rows already drawn still show the old value.
    for (int limit = 0; limit < 4; ++limit)
        if (Row(r, Format("T-Quality {0}{1}", Q::globalTextureMipmapLimit, LIMITS[limit])))
            Q::globalTextureMipmapLimit = limit;
    constexpr std::string_view FILTERS[] = {"|Disable", "|Enable", "|ForceEnable"};
    // The index is both the label's position and the enum value, so FILTERS has to keep the enum's
    // order.
    for (int mode = 0; mode < 3; ++mode)
        if (Row(r, Format("Aniso-T {0}{1}", AnisotropicName(Q::anisotropicFiltering), FILTERS[mode])))
            Q::anisotropicFiltering = static_cast<AnisotropicFiltering>(mode);

    SwitchRow(r, "R-R-Probes 【", Q::realtimeReflectionProbes, [](bool on) { Q::realtimeReflectionProbes = on; });
    SwitchRow(r, "T-Streaming 【", Q::streamingMipmapsActive, [](bool on) { Q::streamingMipmapsActive = on; });
    constexpr Choice MASKS[] = {{"|DistanceShadowmask", 1}, {"|Shadowmask", 0}};
    ChoiceRows(r, "ShadowMask ", ShadowmaskName(Q::shadowmaskMode), MASKS,
               [](int mode) { Q::shadowmaskMode = static_cast<ShadowmaskMode>(mode); });
    constexpr Choice WEIGHTS[] = {{"|OneBone", 1}, {"|TwoBones", 2}, {"|FourBones", 4}, {"|Unlimited", 255}};
    ChoiceRows(r, "Skin Weights ", SkinWeightsName(Q::skinWeights), WEIGHTS,
               [](int bones) { Q::skinWeights = static_cast<SkinWeights>(bones); });

    LabelRow(r, Format("LOD Bias {0}", Q::lodBias));
    if (const float bias = SliderRow(r, Q::lodBias, 0.01f, 5); bias != Q::lodBias)
        Q::lodBias = bias;
    LabelRow(r, Format("MaximumLODLevel {0}", Q::maximumLODLevel));
    if (const int level = Math::ToInt(SliderRow(r, static_cast<float>(Q::maximumLODLevel), 0, 3));
        level != Q::maximumLODLevel)
        Q::maximumLODLevel = level;
    // Twenty rows, with one for each choice and two for each slider and its label.
    m_DetailsGuiHeight = (r.height + 10) * 20;
}

}  // namespace velk::Orsk::Debugger
