#pragma once

#include "app/events/tables.h"

namespace velk::ZoGUI {
enum class LayerType;
enum class EHideLayer;
}  // namespace velk::ZoGUI

namespace velk::ZoEGame::Events {

struct UI {
    static inline SafeAction<const std::string&, bool> OnUIEffect;
    static inline SafeAction<const Ref<SceneObject>&> OnClick;
    static inline SafeAction<const Ref<SceneObject>&> OnLongPress;
    static inline Delegate<bool(int)> OnFunctionUnlock;
    static inline SafeAction<const std::string&, const std::shared_ptr<ZoGUI::IUIFindFace>&> OnShowUI;
    static inline SafeAction<const std::string&> OnHideUI;
    static inline SafeAction<const std::string&> OnDestroyUI;
    static inline SafeAction<const std::string&> OnHideUIAction;
    static inline SafeFunc<bool> OnRefreshHeadUIVisible;
    static inline SafeAction<> OnShowBG;
    static inline SafeAction<> OnHideBG;
    static inline SafeAction<> RefreshVehicleOprBtn;
    static inline SafeAction<> OnUIPopShow;
    static inline SafeAction<const std::string&> OnHideUI_;
    static inline SafeAction<const Ref<Canvas>&, bool> OnCanvasEnableChanged;
    static inline SafeAction<> OnSkillBtnsHide;
    static inline SafeAction<int> OnSkillBtnsHideIndex;
    static inline SafeFunc<bool> IsGuide;
    static inline SafeAction<> PlayingVideo;
    static inline SafeAction<ZoGUI::LayerType, ZoGUI::EHideLayer, bool> SetLayerActive;
    static inline SafeFunc<const std::vector<ZoGUI::LayerType>&, bool> IsOpenUI;
    static inline SafeFunc<const std::string&, bool> IsMainUI;
};

}  // namespace velk::ZoEGame::Events

namespace velk::ZoEGame::Functions {

struct Notify {
    static inline SafeAction<const std::string&> ShowMessage;
    static inline SafeAction<int> ShowLocalMessage;
    static inline SafeAction<int> ShowServerNotify;
    static inline SafeAction<const std::string&, const Action<>&, const std::string&> ShowAlert;
};

struct HelpTips {
    static inline SafeAction<int, int, const Ref<UiRect>&> OnHelpClick;
};

struct RedPoint {
    static inline SafeAction<const std::string&, const Ref<SceneObject>&> BindRedPointGO;
    static inline SafeAction<const std::string&, const Ref<SceneObject>&> UnBindRedPointGO;
    static inline SafeAction<const std::string&, bool> ResetServerRedPoint;
};

struct LoadingUI {
    static inline SafeAction<> CloseLoading;
    static inline SafeAction<> OpenMirrorEffect;
    static inline SafeAction<> LoadSceneStart;
    static inline SafeAction<float> LoadProgress;
    static inline SafeAction<> LoadSceneFinish;
    static inline Action<> LoadEngineScene;
    static inline SafeAction<> LoadSceneObject;
    static inline SafeAction<> RefreshSceneShow;
    static inline Action<bool> TryCloseLoading;
    static inline SafeAction<const std::string&> AddPreload;
    static inline SafeAction<const std::string&> OnPreloadLoaded;
    static inline SafeAction<float> OnSetLoadedTime;
    static inline SafeAction<> LoadingUIHide;
    static inline SafeAction<> HideUIByLoading;
    static inline SafeAction<> ClearUIList;
};

struct FunctionOpen {
    static inline SafeAction<int, const Ref<SceneObject>&> BindFunctionOpenButtonByGSC;
    static inline SafeAction<int, const Ref<SceneObject>&> UnBindFunctionOpenButtonByGSC;
};

}  // namespace velk::ZoEGame::Functions
