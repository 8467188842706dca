#pragma once

#include <vector>

#include "tools/debug/ui_debug/debug_config.h"

namespace velk {
class TerrainGrassRuntime;
}

namespace velk::UIDebug {

class InputFieldTemplate;
class SliderTemplate;

/// Edits the grass of the scene's grass runtime: a slider for each level-of-detail distance (0 to `maxRange`) and
/// fields for the density and the height. Without a runtime, or once it is gone, its controls change nothing.
class GrassSetLodDebugger final : public DebugConfig {
public:
    static constexpr float maxRange = 500;

    /// Takes the first grass runtime of the loaded scenes; it is not looked for again.
    void OnInit() override;
    void OnAdd() override;
    /// "Grass Setting: " and, with a runtime, its distances and its density and height.
    std::string Record() override;

    std::vector<Ref<SliderTemplate>> sliderList;
    Ref<InputFieldTemplate> grassDensity;
    Ref<InputFieldTemplate> grassHeight;
    Ref<TerrainGrassRuntime> grassRuntime;
    std::vector<float> lods;

private:
    void AddLodSlider(std::size_t index);
    /// `component` 0 is the density, 1 the height.
    Ref<InputFieldTemplate> AddSettingField(const char* desc, int component);
    void OnLodChanged(std::size_t index, SliderTemplate& control, float value);
    void OnSettingChanged(int component, const std::string& text);
};

}  // namespace velk::UIDebug
