#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "tools/debug/ui_debug/debug_config.h"

namespace velk::Quarv::Quality {
enum class MirvQualityItemType;
}

namespace velk::UIDebug {

class ButtonTemplate;
class SliderTemplate;

/// Chooses the quality of one graphics-quality item type: a button for each quality, or a slider for more than
/// five. A type with fewer than two qualities gets no controls.
class QualityItemTypeCommon final : public DebugConfig {
public:
    using MirvQualityItemType = Quarv::Quality::MirvQualityItemType;

    static inline const std::array<const char*, 5> s_QualityNames5 = {"极致", "高清", "均衡", "流畅", "省电"};
    static inline const std::array<const char*, 3> s_QualityNames3 = {"高", "中", "低"};
    static inline const std::array<const char*, 2> s_QualityNames2 = {"高", "低"};

    explicit QualityItemTypeCommon(MirvQualityItemType itemType) : m_ItemType(itemType) {}

    /// "FrameRate" and the like: the type's name, which is also its option label; empty outside the table.
    static std::string_view TypeName(int itemType);

    /// Reads the type's range and current quality from the quality model.
    void OnInit() override;
    void OnAdd() override;
    /// "FrameRate: 2" and the like; empty for a type outside the table.
    std::string Record() override;

private:
    void AddSlider();
    void AddButtons();
    void OnSliderChanged(SliderTemplate& control, float value);
    void OnButtonClicked(int quality);
    const char* QualityName(int index) const;

    MirvQualityItemType m_ItemType;
    int m_Min = 0;
    int m_Count = 0;
    int m_Current = 0;
    std::vector<Ref<ButtonTemplate>> m_Buttons;
    Ref<SliderTemplate> m_Slider;
    bool m_IsSlider = false;
};

}  // namespace velk::UIDebug
