/*
 * Ties the widgets of a notice to its handlers, and its lifetime to the buttons. Init has to run
 * before OnShow, which needs the object stored there, and a click on either button leads through
 * the callback to Dispose.
 */
#include "ui/screens/ui_limit_hint_tip.h"

#include "app/main/main.h"
#include "ui/root/ui_bridge.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoEGame {
namespace {

constexpr int SORTING_ORDER = 32710;

}  // namespace

void UI_LimitHintTip::Init(const Ref<SceneObject>& go) {
    Inst = shared_from_this();
    gameObject = go;
    canvas = go->GetComponent<Canvas>();
    const auto& widgets = go->GetComponent<ZoGUI::UIBridge>()->UIGOList;
    // The positions have to match the template's widget list: buttons at 0 and 1, the root at 2.
    m_btnBtn_QueDing = At(widgets, 0)->GetComponent<Button>();
    m_btnBtn_Close = At(widgets, 1)->GetComponent<Button>();
    m_goRoot = At(widgets, 2);

    // The buttons keep it alive: a second notice takes over `Inst`, and this one must still close.
    m_btnBtn_QueDing->onClick += {shared_from_this(), &UI_LimitHintTip::OnClickBtn_QueDingBtn};
    m_btnBtn_Close->onClick += {shared_from_this(), &UI_LimitHintTip::OnClickBtn_CloseBtn};
    m_goRoot->SetActive(true);
    canvas->worldCamera = ZoGUI::ZoGUITools::UICamera;
    canvas->sortingOrder = SORTING_ORDER;
}

void UI_LimitHintTip::OnShow(const Value& /*param*/) {
    gameObject->SetActive(true);
}

void UI_LimitHintTip::OnClickBtn_QueDingBtn() {
    Main::LimitHintTipCallBack.SafeInvoke();
    Dispose();
}

void UI_LimitHintTip::Dispose() {
    // Clearing Inst and destroying the buttons may drop the last references, while Game_callBack
    // is still to be cleared.
    const auto keepAlive = shared_from_this();
    Inst = nullptr;
    DestroyNow(gameObject);
    Game_callBack = nullptr;
}

}  // namespace velk::ZoEGame
