#pragma once

#include "runtime/ui/canvas/canvas.h"

namespace velk::ZoEGame {

/// Look-ups by a path of child names. Whatever is missing gives an empty result.
struct ZoEGuiExtensions {
    /// An empty path means `t` itself.
    template <class T>
    static Ref<T> GetComponent(const Ref<Transform>& t, std::string_view path) {
        const Ref<Transform> node = t && !path.empty() ? t->Find(path) : t;
        return node ? node->GetSceneObject()->template GetComponent<T>() : nullptr;
    }

    static Ref<SceneObject> GetGameObject(const Ref<SceneObject>& go, std::string_view path);
};

struct GameObjectHelper {
    template <class T>
    static Ref<T> AddOrGetComponent(const Ref<SceneObject>& gameObject) {
        return gameObject->template GetOrAddComponent<T>();
    }

    /// In screen pixels from the top left.
    static Rect GetRectInGuiSpace(const Ref<UiRect>& rectTransform, const Ref<Canvas>& canvas);
    static Rect GetRectInGuiSpace(const Ref<UiRect>& rectTransform);

    static void OpenUrl(const std::string& url);
};

}  // namespace velk::ZoEGame
