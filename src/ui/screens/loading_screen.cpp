#include "ui/screens/loading_screen.h"

#include "app/main/main.h"
#include "base/text/strings.h"
#include "net/patch/update/update_manager.h"
#include "runtime/assets/built_in.h"
#include "runtime/assets/text_asset.h"
#include "runtime/system/device.h"
#include "runtime/ui/controls/slider.h"
#include "runtime/ui/text/text.h"
#include "ui/root/zoe_gui_extensions.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoEGame {
namespace {

template <class T>
void Bind(Ref<T>& widget, const Ref<SceneObject>& root, std::string_view path) {
    widget = ZoEGuiExtensions::GetComponent<T>(root->GetTransform(), path);
}

std::vector<std::string> LoadLanguage() {
    Ref<TextAsset> file = BuiltIn::Load<TextAsset>("Language/" + Device::Current().Language());
    if (!file)
        file = BuiltIn::Load<TextAsset>("Language/English");
    if (!file)
        return {};
    std::vector<std::string> lines = Split(file->Text(), "\n");
    BuiltIn::Unload(file);
    return lines;
}

}  // namespace

void LoadingScreen::Init(const Ref<SceneObject>& go) {
    Inst = shared_from_this();
    gameObject = go;
    Bind(canvas, go, "");
    Bind(m_barProgress, go, "Root/Center/Loading/BottomPanel/ProgressBar");
    Bind(m_txtBarValue, go, "Root/Center/Loading/BottomPanel/ProgressBar/Num");
    Bind(m_btnRepair, go, "Root/Left/Repair");
    Bind(m_txtDesc, go, "Root/Center/Loading/BottomPanel/TxtStatic");
    Bind(m_txtVersion, go, "Root/Right/RightTop/Text");
    Bind(m_txtRemoteVersion, go, "Root/Right/RightTop/Text2");
    m_btnRepair->onClick += OnClickRepairBtn;

    comUpdateAlert = std::make_shared<UpdateAlert>();
    comUpdateAlert->Init(ZoEGuiExtensions::GetGameObject(go, "Root/Center/NewVersion"), comUpdateAlert);
    comUpdateAlert->SetVisible(false);
    canvas->worldCamera = ZoGUI::ZoGUITools::UICamera;
}

void LoadingScreen::OnShow(const Value& /*param*/) {
    if (!languageList)
        languageList = LoadLanguage();
    gameObject->SetActive(true);
    ShowRepairActive(false);
    SetProgress(0);
    m_txtVersion->SetText("");
    m_txtRemoteVersion->SetText("");
    ShowDesc(GetString(TextId::CheckVersion));
}

void LoadingScreen::RegisterEvent(const Ref<UpdateManager>& update) {
    if (!Inst || !update)
        return;
    update->updateCallBack += updateCallBack;
    update->errorCallBack += errorCallBack;
    update->descCallBack += descCallBack;
}

void LoadingScreen::OnHide() {
    if (const Ref<UpdateManager>& update = UpdateManager::instance) {
        update->updateCallBack -= updateCallBack;
        update->errorCallBack -= errorCallBack;
        update->descCallBack -= descCallBack;
    }
}

void LoadingScreen::updateCallBack(const std::string& updateSpeed, const std::string& downSpeed,
                                   const std::string& /*version*/, float perc) {
    ShowDesc(updateSpeed + " " + downSpeed);
    SetProgress(perc);
}

void LoadingScreen::Dispose() {
    const auto keepAlive = std::exchange(Inst, nullptr);
    DestroyNow(gameObject);
    if (comUpdateAlert)
        comUpdateAlert->Dispose();
    languageList.reset();
}

std::string LoadingScreen::FormatLine(TextId textId, std::span<const FormatArg> args) {
    const auto index = static_cast<std::size_t>(textId);
    if (!Inst || !Inst->languageList || index >= Inst->languageList->size())
        return "";
    std::string line = (*Inst->languageList)[index];
    if (!args.empty())
        Log::Guard([&] { line = FormatList(line, args); });
    return line;
}

void LoadingScreen::ShowWarn(const std::string& title, const std::string& content, const std::string& btnText,
                             Action<> callback) {
    if (Inst)
        Inst->comUpdateAlert->Show(title, content, btnText, std::move(callback), false);
}

void LoadingScreen::ShowWarn(const std::string& title, const std::string& content, const std::string& ok,
                             const std::string& cancel, Action<> okCallack, Action<> cancelCallback) {
    if (!Inst)
        return;
    Inst->comUpdateAlert->SetCancel(cancel, std::move(cancelCallback));
    Inst->comUpdateAlert->Show(title, content, ok, std::move(okCallack), true);
}

void LoadingScreen::HideWarn() {
    if (Inst)
        Inst->comUpdateAlert->SetVisible(false);
}

void LoadingScreen::ShowDesc(const std::string& desc) {
    if (Inst)
        Inst->m_txtDesc->SetText(desc);
}

void LoadingScreen::SetProgress(float value) {
    if (!Inst)
        return;
    Inst->m_barProgress->SetValue(value);
    Inst->m_txtBarValue->SetText(Format("{0}%", Math::ToInt(value * 100)));
}

void LoadingScreen::SetVersion(const std::string& version) {
    if (Inst)
        Inst->m_txtVersion->SetText(GetString(TextId::LocalVersionText, version));
}

void LoadingScreen::SetRemoteVersion(const std::string& version) {
    if (Inst)
        Inst->m_txtRemoteVersion->SetText(version.empty() ? "" : GetString(TextId::RemoteVersionText, version));
}

void LoadingScreen::ShowRepairActive(bool /*active*/) {
    if (Inst)
        Inst->m_btnRepair->GetSceneObject()->SetActive(false);
}

void LoadingScreen::OnClickRepairBtn() {
    ShowWarn(
        GetString(TextId::TIP), GetString(TextId::ReapirWarnText), GetString(TextId::Confirm),
        GetString(TextId::Cancel), [] { Main::Inst->RepairGame(); }, nullptr);
}

void LoadingScreen::UpdateAlert::Init(const Ref<SceneObject>& go, const std::shared_ptr<UpdateAlert>& self) {
    gameObject = go;
    Bind(btnConfirm, go, "Btn/BtnQueDing");
    Bind(btnCancel, go, "Btn/BtnQuXiao");
    Bind(titleText, go, "Title");
    Bind(lbText, go, "Content");
    Bind(okText, go, "Btn/BtnQueDing/Text");
    Bind(cancelText, go, "Btn/BtnQuXiao/Text");
    btnConfirm->onClick += {std::weak_ptr(self), &UpdateAlert::OnClickConfirm};
    btnCancel->onClick += {std::weak_ptr(self), &UpdateAlert::OnClickCancel};
}

void LoadingScreen::UpdateAlert::Show(const std::string& title, const std::string& content, const std::string& ok,
                                      Action<> onOk, bool withCancel) {
    titleText->SetText(title);
    lbText->SetText(ReplaceAll(content, "/n", "\n"));
    okText->SetText(ok);
    okCallback = std::move(onOk);
    btnConfirm->GetSceneObject()->SetActive(true);
    btnCancel->GetSceneObject()->SetActive(withCancel);
    SetVisible(true);
}

void LoadingScreen::UpdateAlert::SetCancel(const std::string& label, Action<> onCancel) {
    cancelText->SetText(label);
    cancelCallback = std::move(onCancel);
}

void LoadingScreen::UpdateAlert::Close(Action<> callback) {
    SetVisible(false);
    if (callback)
        callback();
}

}  // namespace velk::ZoEGame
