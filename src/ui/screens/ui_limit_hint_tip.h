#pragma once

#include <memory>

#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/controls/selectable.h"

namespace velk::ZoEGame {

/// A notice before the game starts. Either button raises `Main::LimitHintTipCallBack` and destroys it.
class UI_LimitHintTip final : public std::enable_shared_from_this<UI_LimitHintTip> {
public:
    static inline std::shared_ptr<UI_LimitHintTip> Inst;

    /// Binds an instance of the template "LimitHint/UI-LimitHintTip" and becomes `Inst`.
    void Init(const Ref<SceneObject>& go);
    void OnShow(const Value& param = {});
    void OnClickBtn_QueDingBtn();
    void OnClickBtn_CloseBtn() { OnClickBtn_QueDingBtn(); }
    void Dispose();

    /// The owner's; it is only ever cleared here.
    Action<> Game_callBack;

private:
    Ref<Button> m_btnBtn_QueDing;
    Ref<Button> m_btnBtn_Close;
    Ref<SceneObject> m_goRoot;
    Ref<SceneObject> gameObject;
    Ref<Canvas> canvas;
};

}  // namespace velk::ZoEGame
