#include "ui/root/standalone_input_module_ex.h"

#include "base/call_if_set.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/system/device.h"
#include "runtime/system/screen.h"

namespace velk {
namespace {

constexpr int RULE_LENGTH = 39;

}  // namespace

VELK_REGISTER_TYPE(StandaloneInputModuleEx, "StandaloneInputModuleEx").Base<InputModule>();

void StandaloneInputModuleEx::SetLatestPressResult(RaycastResult result) {
    if (result.object == m_LatestPressResult.object && result.depth == m_LatestPressResult.depth)
        return;
    m_LatestPressResult = result;
    // A subscriber that throws must not cost the player the press.
    Log::Guard([&] { CallIfSet(OnLatestPressChange, result); });
}

bool StandaloneInputModuleEx::ShouldIgnoreEventsOnNoFocus() const {
    return Device::Current().Platform() != PlatformKind::Android;
}

void StandaloneInputModuleEx::Process() {
    if (Screen::HasFocus || !ShouldIgnoreEventsOnNoFocus())
        InputModule::Process();
}

std::string StandaloneInputModuleEx::ToString() const {
    const Ref<SceneObject>& pressed = m_LatestPressResult.object;
    return Format("<B>Last Press Object:</B> {0}\n{1}\n{2}", pressed ? pressed->Name() : "",
                  std::string(RULE_LENGTH, '-'), InputModule::ToString());
}

std::shared_ptr<PointerEventData> StandaloneInputModuleEx::CreatePointerData() {
    return std::make_shared<PointerEventDataEx>();
}

void StandaloneInputModuleEx::OnTouchUpdated(PointerEventData& data, int touchIndex, bool pressed) {
    auto& touch = static_cast<PointerEventDataEx&>(data);
    touch.touchCount = static_cast<int>(Input::Touches().size());
    touch.touchIndex = touchIndex;
    if (pressed)
        SetLatestPressResult(data.currentRaycast);
}

void StandaloneInputModuleEx::OnMouseUpdated(PointerEventData& leftButton, bool anyPressed) {
    m_CurFocusedGameObject = leftButton.currentRaycast.object;
    if (anyPressed)
        SetLatestPressResult(leftButton.currentRaycast);
}

}  // namespace velk
