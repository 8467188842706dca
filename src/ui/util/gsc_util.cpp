/*
 * Hands the object and SpecialGscValue to a bind callback on start and to the matching unbind
 * callback on destruction; a value of 0 or less skips both.
 */
#include "ui/util/gsc_util.h"

#include "app/events/ui.h"
#include "base/reflection/describe.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(GSCUtil, "ZoGUI.GSCUtil").Base<Component>().Field("SpecialGscValue", &GSCUtil::SpecialGscValue);

void GSCUtil::OnStart() {
    if (SpecialGscValue > 0)
        Functions::FunctionOpen::BindFunctionOpenButtonByGSC.SafeInvoke(SpecialGscValue, GetSceneObject());
}

void GSCUtil::OnDestroy() {
    if (SpecialGscValue > 0)
        Functions::FunctionOpen::UnBindFunctionOpenButtonByGSC.SafeInvoke(SpecialGscValue, GetSceneObject());
}

}  // namespace velk::ZoGUI
