#pragma once

#include <memory>

#include "base/text/format.h"
#include "base/value.h"
#include "runtime/scene/scene_object.h"
#include "ui/screens/text_id.h"

namespace velk {

class Button;
class Canvas;
class Slider;
class Text;
class UpdateManager;
enum class ErrorType;

namespace ZoEGame {

/// The screen from the first frame until the hot-update code takes over: a progress bar, a line of text, the
/// versions, a repair button and an alert. The static operations do nothing while there is none. Main thread only.
class LoadingScreen final : public std::enable_shared_from_this<LoadingScreen> {
public:
    static inline std::shared_ptr<LoadingScreen> Inst;

    /// Binds an instance of the template "Loading/UI-Loading" and becomes `Inst`.
    void Init(const Ref<SceneObject>& go);
    void OnShow(const Value& param = {});
    /// Shows the progress and the texts of `update`, if there is one.
    static void RegisterEvent(const Ref<UpdateManager>& update);
    /// Stops following the updater. The screen stays visible.
    void OnHide();
    void Dispose();

    /// The line in the device's language; empty when there is none. A line that its arguments don't fit is logged
    /// and given as it is.
    template <class... Args>
    static std::string GetString(TextId textId, const Args&... args) {
        return FormatLine(textId, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
    }
    static std::string FormatLine(TextId textId, std::span<const FormatArg> args);

    // In `content`, "/n" is a line break. A button hides the alert and then runs its action, if it has one.
    static void ShowWarn(const std::string& title, const std::string& content, const std::string& btnText,
                         Action<> callback);
    static void ShowWarn(const std::string& title, const std::string& content, const std::string& ok,
                         const std::string& cancel, Action<> okCallack, Action<> cancelCallback);
    static void HideWarn();

    static void ShowDesc(const std::string& desc);
    /// From 0 to 1.
    static void SetProgress(float value);
    static void SetVersion(const std::string& version);
    static void SetRemoteVersion(const std::string& version);
    /// Hides the repair button, whatever `active` says.
    static void ShowRepairActive(bool active);

private:
    class UpdateAlert {
    public:
        void Init(const Ref<SceneObject>& go, const std::shared_ptr<UpdateAlert>& self);
        void SetVisible(bool visible) { gameObject->SetActive(visible); }
        void Show(const std::string& title, const std::string& content, const std::string& ok, Action<> onOk,
                  bool withCancel);
        void SetCancel(const std::string& label, Action<> onCancel);
        void Dispose() { *this = {}; }

    private:
        void OnClickConfirm() { Close(okCallback); }
        void OnClickCancel() { Close(cancelCallback); }
        void Close(Action<> callback);

        Ref<Text> titleText, lbText, okText, cancelText;
        Ref<Button> btnConfirm, btnCancel;
        Action<> okCallback, cancelCallback;
        Ref<SceneObject> gameObject;
    };

    static void OnClickRepairBtn();
    static void updateCallBack(const std::string& updateSpeed, const std::string& downSpeed, const std::string& version,
                               float perc);
    static void errorCallBack(const std::string& desc, ErrorType /*errorType*/) { ShowDesc(desc); }
    static void descCallBack(const std::string& desc) { ShowDesc(desc); }

    Ref<Slider> m_barProgress;
    Ref<Text> m_txtDesc, m_txtVersion, m_txtRemoteVersion, m_txtBarValue;
    Ref<Button> m_btnRepair;
    std::shared_ptr<UpdateAlert> comUpdateAlert;
    std::optional<std::vector<std::string>> languageList;
    Ref<Canvas> canvas;
    Ref<SceneObject> gameObject;
};

}  // namespace ZoEGame
}  // namespace velk
