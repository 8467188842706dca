/*
 * Turns slider and field input into changes of the grass runtime found in OnInit. OnAdd copies the
 * runtime's distances into lods and builds a slider for each; a moved slider changes its entry in
 * that copy and sends the whole list back. Density and height have no such copy: their fields
 * write straight into the runtime's setting object, then call SetGlobalParam.
 */
#include "tools/debug/ui_debug/grass_set_lod_debugger.h"

#include "app/support/d.h"
#include "base/errors.h"
#include "base/math/scalar.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "render/environment/grass/grass_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "runtime/scene/scene.h"
#include "runtime/ui/controls/input_field.h"
#include "runtime/ui/controls/slider.h"
#include "runtime/ui/text/text.h"
#include "tools/debug/ui_debug/ui_debug.h"
#include "tools/debug/ui_debug/ui_debug_template.h"

namespace velk::UIDebug {

void GrassSetLodDebugger::OnInit() {
    const std::vector<Ref<TerrainGrassRuntime>> found = Scene::FindComponents<TerrainGrassRuntime>();
    grassRuntime = found.empty() ? Ref<TerrainGrassRuntime>() : found.front();
}

void GrassSetLodDebugger::OnAdd() {
    // Drops the references to the sliders of an earlier showing, which the host has destroyed. The
    // loop below then refills the list so that it matches lods index for index.
    sliderList.clear();
    if (!grassRuntime)
        return;
    lods = grassRuntime->GetGrassLOD();
    for (std::size_t index = 0; index < lods.size(); ++index)
        AddLodSlider(index);
    // Fields only for a runtime that has settings to edit.
    if (!grassRuntime->globalGrassSetting)
        return;
    grassDensity = AddSettingField("密度", 0);
    grassHeight = AddSettingField("高度", 1);
}

void GrassSetLodDebugger::AddLodSlider(std::size_t index) {
    const Ref<SliderTemplate> control = uiDebug->CreateUITemplate(uiDebug->sliderTemplate).As<SliderTemplate>();
    control->desc->SetText("LOD_" + ToText(index));
    sliderList.push_back(control);
    // The slider works in 0 to 1, so a distance of 150 becomes 150 / 500 = 0.3. The listener is
    // attached afterwards, so setting this first value does not come back through OnLodChanged.
    control->slider->SetValue(lods[index] / maxRange);
    control->text->SetText(ToText(Math::ToInt(lods[index])));
    control->slider->onValueChanged += [panel = WeakOf(*this), index, control](float value) {
        if (const auto self = panel.lock())
            self->OnLodChanged(index, *control, value);
    };
}

Ref<InputFieldTemplate> GrassSetLodDebugger::AddSettingField(const char* desc, int component) {
    const Ref<InputFieldTemplate> field =
        uiDebug->CreateUITemplate(uiDebug->inputFieldTemplate).As<InputFieldTemplate>();
    field->desc->SetText(desc);
    // A copy, for the initial text only; edits go through OnSettingChanged, which takes a
    // reference to the same pair.
    const Vector2 pair = grassRuntime->globalGrassSetting->grassDensityStrengthAndHeight;
    field->input->SetText(ToText(component == 0 ? pair.x : pair.y));
    field->input->onValueChanged += [panel = WeakOf(*this), component](const std::string& text) {
        if (const auto self = panel.lock())
            self->OnSettingChanged(component, text);
    };
    return field;
}

void GrassSetLodDebugger::OnLodChanged(std::size_t index, SliderTemplate& control, float value) {
    // The runtime goes with its scene, and the distances may have been read again since the slider was made.
    if (!grassRuntime || index >= lods.size())
        return;
    // The inverse of the scaling in AddLodSlider: 0.3 gives 150. The label shows a whole number,
    // while lods keeps the fraction.
    lods[index] = value * maxRange;
    control.text->SetText(ToText(Math::ToInt(lods[index])));
    try {
        grassRuntime->SetGrassLOD(lods);
    } catch (const ArgumentException& error) {
        // The grass has gained levels since the panel was shown: it keeps its distances.
        D::error("The grass LOD distances were not changed: {0}", error.Message());
    }
}

void GrassSetLodDebugger::OnSettingChanged(int component, const std::string& text) {
    if (!grassRuntime || !grassRuntime->globalGrassSetting)
        return;
    // Runs on changes of the text, so half-typed input such as a lone minus sign is expected; it
    // does not parse, and the last good value stays.
    const std::optional<float> value = TryParse<float>(text);
    if (!value)
        return;
    Vector2& pair = grassRuntime->globalGrassSetting->grassDensityStrengthAndHeight;
    (component == 0 ? pair.x : pair.y) = *value;
    grassRuntime->SetGlobalParam();
}

// Reads the distances from the runtime and not from lods, so the line holds even if the panel was
// never shown or SetGrassLOD refused a change.
std::string GrassSetLodDebugger::Record() {
    std::string text = "Grass Setting: ";
    if (!grassRuntime)
        return text;
    text += "    Lods: ";
    for (const float distance : grassRuntime->GetGrassLOD())
        text += ToText(distance) + ",";
    text += "    密度 高度:";
    if (const Ref<GlobalGrassSettingScriptable>& setting = grassRuntime->globalGrassSetting)
        text +=
            Format("({0}, {1})", setting->grassDensityStrengthAndHeight.x, setting->grassDensityStrengthAndHeight.y);
    return text;
}

}  // namespace velk::UIDebug
