#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/scene/component.h"
#include "tools/debug/ui_debug/debug_config.h"

namespace velk {
class Button;
class Text;
}  // namespace velk

namespace velk::UIDebug {

class ButtonTemplate;
class InputFieldTemplate;
class SliderTemplate;
class UIDebugTemplate;

/// The UI debug panel: a column of option rows that shows one debug panel at a time in a detail zone, a frame-rate
/// text, and a record button that writes every panel's settings to a file 60 frames after the last click.
///
/// Its controls and templates come with its UI object; nothing in the client creates it. Main thread only.
class UIDebug final : public Component {
public:
    /// 0 to 11 are the quality item types of the same numbers.
    enum class DebugType {
        CameraRange = 12,
        GrassLod = 13,
        AlphaTestShowHide = 14,
        SkinnedMeshShowHide = 15,
        DynamicCloud = 16,
        Count = 17,
    };

    /// Frames from a click of the record button to the record.
    static constexpr int RECORD_DELAY = 60;

    /// Makes every panel once.
    UIDebug();

    /// A shown copy of `t` in the detail zone, with an empty description: the template kind that `t` is.
    Ref<UIDebugTemplate> CreateUITemplate(const Ref<UIDebugTemplate>& t);
    /// Removes the shown panel's controls and builds those of `dt`.
    void ShowDebug(DebugType dt);
    /// The record is written 60 frames later; a click while one is pending starts the count again.
    void OnRecordBtnClick() { recordCount = RECORD_DELAY; }
    /// 1 / the smoothed frame time, rounded; the largest int before there is a frame time.
    static int CalculateFPS();

    static void Describe(TypeBuilder<UIDebug>& type);

    /// By key, in the order of the option rows.
    std::map<DebugType, std::shared_ptr<DebugConfig>> DebugConfigs;
    std::map<DebugType, std::string> DebugStrs;
    std::vector<Ref<SceneObject>> optionGos;
    Ref<ButtonTemplate> btnTemplate;
    Ref<SliderTemplate> sliderTemplate;
    Ref<InputFieldTemplate> inputFieldTemplate;
    Ref<SceneObject> detailZone;
    /// A text and a toggle; the option rows are copies of it under its parent.
    Ref<SceneObject> optionTemplate;
    Ref<Button> recordBtn;
    Ref<Text> frameRate_txt;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void AddOption(int index);
    /// Writes the record file. A panel or a file that fails is logged, and the record is given up until the next
    /// click, so that a bad folder costs one error and not one each frame.
    void WriteRecord();
    std::string RecordText();

    std::shared_ptr<DebugConfig> curConfig;
    int recordCount = -1;
};

}  // namespace velk::UIDebug
