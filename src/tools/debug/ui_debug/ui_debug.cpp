/*
 * Hosts the debug panels: the constructor makes them, OnStart gives each its host and builds the
 * option rows, and ShowDebug swaps their controls in the detail zone. The panels outlast their
 * controls, so one that is not shown keeps its state and still adds its line to a record. OnUpdate
 * refreshes the frame rate and runs recordCount down to the moment WriteRecord is due.
 */
#include "tools/debug/ui_debug/ui_debug.h"

#include "app/support/d.h"
#include "base/errors.h"
#include "base/io/file.h"
#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/system/application.h"
#include "runtime/system/clock.h"
#include "runtime/ui/controls/selectable.h"
#include "runtime/ui/controls/toggle.h"
#include "runtime/ui/text/text.h"
#include "tools/debug/ui_debug/camera_far_distance_debugger.h"
#include "tools/debug/ui_debug/dynamic_cloud_debugger.h"
#include "tools/debug/ui_debug/grass_set_lod_debugger.h"
#include "tools/debug/ui_debug/quality_item_type_common.h"
#include "tools/debug/ui_debug/show_hidebugger.h"
#include "tools/debug/ui_debug/ui_debug_template.h"

namespace velk::UIDebug {
namespace {

using Quarv::Quality::MirvQualityItemType;

/// The frames between two updates of the frame-rate text.
constexpr int FPS_TEXT_PERIOD = 15;

}  // namespace

VELK_REGISTER_TYPE(UIDebug, "UIDebug.UIDebug");

void UIDebug::Describe(TypeBuilder<UIDebug>& type) {
    type.Base<Component>()
        .Field("btnTemplate", &UIDebug::btnTemplate)
        .Field("sliderTemplate", &UIDebug::sliderTemplate)
        .Field("inputFieldTemplate", &UIDebug::inputFieldTemplate)
        .Field("detailZone", &UIDebug::detailZone)
        .Field("optionTemplate", &UIDebug::optionTemplate)
        .Field("recordBtn", &UIDebug::recordBtn)
        .Field("frameRate_txt", &UIDebug::frameRate_txt);
}

// Between them the two loops must fill every key from 0 to 16, the quality types 0 to 11 and the
// rest 12 to 16: AddOption looks up a label for each, and at() throws on a gap.
UIDebug::UIDebug() {
    for (int type = 0; type < static_cast<int>(MirvQualityItemType::Count); ++type) {
        DebugConfigs[DebugType(type)] = std::make_shared<QualityItemTypeCommon>(MirvQualityItemType(type));
        DebugStrs[DebugType(type)] = std::string(QualityItemTypeCommon::TypeName(type));
    }
    const struct {
        DebugType type;
        std::shared_ptr<DebugConfig> panel;
        const char* label;
    } others[] = {
        {DebugType::CameraRange, std::make_shared<CameraFarDistanceDebugger>(), "相机远截面"},
        {DebugType::GrassLod, std::make_shared<GrassSetLodDebugger>(), "草LOD"},
        {DebugType::AlphaTestShowHide, std::make_shared<AlphaTestShowHideDebugger>(), "AlphaTest显隐"},
        {DebugType::SkinnedMeshShowHide, std::make_shared<SkinnedMeshShowHideDebugger>(), "SkinnedMesh显隐"},
        {DebugType::DynamicCloud, std::make_shared<DynamicCloudDebugger>(), "动态云显隐"},
    };
    for (const auto& [type, panel, label] : others) {
        DebugConfigs[type] = panel;
        DebugStrs[type] = label;
    }
}

Ref<UIDebugTemplate> UIDebug::CreateUITemplate(const Ref<UIDebugTemplate>& t) {
    // The copy goes under detailZone because ShowDebug clears a panel by destroying that object's
    // children; a control placed elsewhere would stay on after its panel. The templates themselves
    // must therefore live outside it.
    const Ref<SceneObject> copy = Instantiate(t->GetSceneObject(), detailZone->GetTransform());
    const Ref<UIDebugTemplate> control = copy->GetComponent<UIDebugTemplate>();
    copy->SetActive(true);
    if (control->desc)
        control->desc->SetText("");
    return control;
}

void UIDebug::ShowDebug(DebugType dt) {
    // Looked up before anything is torn down, so an unknown key throws with the current panel
    // intact.
    const auto found = DebugConfigs.find(dt);
    if (found == DebugConfigs.end())
        throw KeyNotFoundException(Format("There is no debug panel {0}", static_cast<int>(dt)));
    if (curConfig) {
        // OnRemove runs while the controls still exist. On the first call curConfig is null and
        // nothing is cleared.
        curConfig->Remove();
        for (const Ref<Transform>& child : detailZone->GetTransform()->Children())
            Destroy(child->GetSceneObject());
    }
    curConfig = found->second;
    curConfig->Add();
}

int UIDebug::CalculateFPS() {
    // A smoothed frame time of 0.0167 s gives 59.88, reported as 60.
    return Math::RoundToInt(1.0f / Time::SmoothDeltaTime());
}

void UIDebug::OnStart() {
    const Ref<UIDebug> self = Ref<UIDebug>(this);
    // Every panel needs its host and its OnInit state before ShowDebug calls Add, which creates
    // controls through uiDebug.
    for (const auto& [type, panel] : DebugConfigs)
        panel->Init(self);
    for (int index = 0; index < static_cast<int>(DebugType::Count); ++index)
        AddOption(index);
    ShowDebug(DebugType(0));
    recordBtn->onClick += [self] { self->OnRecordBtnClick(); };
}

void UIDebug::AddOption(int index) {
    const Ref<SceneObject> option = Instantiate(optionTemplate, optionTemplate->GetTransform()->Parent());
    option->SetActive(true);
    for (const Ref<Text>& text : option->GetComponentsInChildren<Text>(Include::Inactive))
        text->SetText(DebugStrs.at(DebugType(index)));
    optionGos.push_back(option);
    const Ref<Toggle> toggle = option->GetComponentInChildren<Toggle>(Include::Inactive);
    // Set before the listener is attached, so starting with row 0 on does not call ShowDebug;
    // OnStart does that itself once the rows exist.
    toggle->SetIsOn(index == 0);
    const Ref<UIDebug> self(this);
    toggle->onValueChanged += [self, index](bool on) {
        if (on)
            self->ShowDebug(DebugType(index));
    };
}

void UIDebug::OnUpdate() {
    if (Time::FrameCount() % FPS_TEXT_PERIOD == 0 && frameRate_txt)
        frameRate_txt->SetText("FPS: " + ToText(CalculateFPS()));
    // -1 means idle. A click sets 60; sixty updates bring it to 0, and the next one writes and
    // steps down to -1. WriteRecord catches Exception, so a failed write ends at -1 too.
    if (recordCount == 0)
        WriteRecord();
    if (recordCount >= 0)
        --recordCount;
}

std::string UIDebug::RecordText() {
    std::string text;
    text.reserve(1024);
    // Panels come in key order, shown or not. One with nothing to say still adds an empty line.
    for (const auto& [type, panel] : DebugConfigs)
        text += panel->Record() + "\n";
    text += "FPS: " + ToText(CalculateFPS()) + "\n";
    return text;
}

void UIDebug::WriteRecord() {
    try {
        // Built before the file is touched, so a panel that throws leaves no partial file.
        const std::string text = RecordText();
        const DateTime now = Clock::Current().LocalNow();
        // The name goes down to the minute, so two records within the same minute share one path.
        const std::string path = Format("{0}/RecordData_{1}_{2}_{3}_{4}_{5}.txt", Application::DataFolder, now.Year(),
                                        now.Month(), now.Day(), now.Hour(), now.Minute());
        File::Replace(path, AsBytes(text));
    } catch (const Exception& error) {
        D::error("The debug record could not be written: {0}", error.Message());
    }
}

}  // namespace velk::UIDebug
