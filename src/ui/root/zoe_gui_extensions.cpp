#include "ui/root/zoe_gui_extensions.h"

#include "runtime/system/device.h"
#include "runtime/system/log.h"
#include "runtime/system/screen.h"

namespace velk::ZoEGame {

Ref<SceneObject> ZoEGuiExtensions::GetGameObject(const Ref<SceneObject>& go, std::string_view path) {
    const Ref<Transform> child = go && !path.empty() ? go->GetTransform()->Find(path) : nullptr;
    return child ? child->GetSceneObject() : nullptr;
}

Rect GameObjectHelper::GetRectInGuiSpace(const Ref<UiRect>& rectTransform, const Ref<Canvas>& canvas) {
    const std::array<Vector3, 4> corners = rectTransform->WorldCorners();
    const Vector2 topLeft = UiRect::WorldToScreenPoint(corners[1], canvas->EventCamera());
    const Vector2 bottomRight = UiRect::WorldToScreenPoint(corners[3], canvas->EventCamera());
    return {topLeft.x, static_cast<float>(Screen::Height) - topLeft.y, bottomRight.x - topLeft.x,
            topLeft.y - bottomRight.y};
}

Rect GameObjectHelper::GetRectInGuiSpace(const Ref<UiRect>& rectTransform) {
    return GetRectInGuiSpace(rectTransform, Canvas::Of(rectTransform->GetSceneObject()));
}

void GameObjectHelper::OpenUrl(const std::string& url) {
    if (url.empty())
        return;
    Log::Error("url = " + url);
    Device::Current().OpenAddress(url);
}

}  // namespace velk::ZoEGame
