/*
 * Lets the user pick a quality level for one item type and passes it to MirvQualityMgr. OnInit
 * reads the range once, and from it OnAdd chooses between a slider and buttons; both turn a
 * position into m_Min plus an offset. m_Current follows the choices made here, so a slider shown
 * again starts from the last one, while Record asks the manager.
 */
#include "tools/debug/ui_debug/quality_item_type_common.h"

#include "base/math/scalar.h"
#include "base/text/format.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/ui/controls/slider.h"
#include "runtime/ui/text/text.h"
#include "tools/debug/ui_debug/ui_debug.h"
#include "tools/debug/ui_debug/ui_debug_template.h"
#include "ui/controls/lazy_load_button.h"

namespace velk::UIDebug {
namespace {

using Quarv::Quality::MirvQualityMgr;

// Indexed by item type number, so the order must follow MirvQualityItemType. The same strings
// label the option rows and begin the record lines.
constexpr const char* TYPE_NAMES[] = {"FrameRate",    "Resolution",   "SceneDetail",    "ShadowQuality",
                                      "PostEffect",   "AntiAliasing", "Anisotropic",    "EffectSelf",
                                      "EffectOthers", "EffectLimit",  "CharacterLimit", "Character"};

}  // namespace

void QualityItemTypeCommon::OnInit() {
    const MirvQualityMgr& quality = MirvQualityMgr::Instance();
    const int type = static_cast<int>(m_ItemType);
    m_Min = quality.GetItemTypeQualityStart(type);
    m_Count = quality.GetItemTypeQualityCount(type);
    m_Current = quality.GetItemTypeQuality(type);
    m_IsSlider = m_Count > 5;
    m_Buttons.clear();
    m_Slider = {};
}

void QualityItemTypeCommon::OnAdd() {
    if (m_Count < 2)
        return;
    if (m_IsSlider)
        AddSlider();
    else
        AddButtons();
}

void QualityItemTypeCommon::AddSlider() {
    m_Slider = uiDebug->CreateUITemplate(uiDebug->sliderTemplate).As<SliderTemplate>();
    m_Slider->text->SetText(ToText(m_Current));
    // Maps the level to 0 to 1: with m_Min 1, seven levels and m_Current 4 this is (4 - 1) / 6 =
    // 0.5. A slider is used only above five levels, so the divisor is at least 5.
    m_Slider->slider->SetValue(static_cast<float>(m_Current - m_Min) / static_cast<float>(m_Count - 1));
    m_Slider->slider->onValueChanged += [panel = WeakOf(*this), control = m_Slider](float value) {
        if (const auto self = panel.lock())
            self->OnSliderChanged(*control, value);
    };
}

void QualityItemTypeCommon::OnSliderChanged(SliderTemplate& control, float value) {
    const int quality = m_Min + Math::ToInt(value * static_cast<float>(m_Count - 1));
    // The qualified name calls the base class's version, bypassing any override in MirvQualityMgr;
    // the buttons make a plain call on the manager instead.
    MirvQualityMgr::Instance().QualityMgr::SetItemTypeQuality(static_cast<int>(m_ItemType), quality, false);
    m_Current = quality;
    control.text->SetText(ToText(quality));
}

void QualityItemTypeCommon::AddButtons() {
    m_Buttons.clear();
    for (int index = 0; index < m_Count; ++index) {
        const Ref<ButtonTemplate> button = uiDebug->CreateUITemplate(uiDebug->btnTemplate).As<ButtonTemplate>();
        button->text->SetText(QualityName(index));
        // With m_Min 1 the first button, index 0, sets quality 1. The name above is looked up by
        // index, not by quality.
        const int quality = m_Min + index;
        button->btn->onClick += [panel = WeakOf(*this), quality] {
            if (const auto self = panel.lock())
                self->OnButtonClicked(quality);
        };
        m_Buttons.push_back(button);
    }
}

void QualityItemTypeCommon::OnButtonClicked(int quality) {
    MirvQualityMgr::Instance().SetItemTypeQuality(static_cast<int>(m_ItemType), quality);
    m_Current = quality;
}

const char* QualityItemTypeCommon::QualityName(int index) const {
    if (m_Count == 2)
        return At(s_QualityNames2, index);
    if (m_Count == 3)
        return At(s_QualityNames3, index);
    // Reached with four or five levels, since OnAdd builds buttons only for two to five; four
    // levels use the first four names.
    return At(s_QualityNames5, index);
}

std::string_view QualityItemTypeCommon::TypeName(int itemType) {
    return itemType >= 0 && itemType < static_cast<int>(std::size(TYPE_NAMES)) ? TYPE_NAMES[itemType] : "";
}

std::string QualityItemTypeCommon::Record() {
    const int type = static_cast<int>(m_ItemType);
    if (TypeName(type).empty())
        return {};
    return Format("{0}: {1}", TypeName(type), MirvQualityMgr::Instance().GetItemTypeQuality(type));
}

}  // namespace velk::UIDebug
