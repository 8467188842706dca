#pragma once

#include "engine/core/objects/object_res.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {

/// An `ObjectRes` whose resource is a pooled instance of a template, kept across scene loads.
class GameObjectRes : public ObjectRes {
public:
    void Destroy() override;
    void OnLoadRes(const std::string& name) override;

    virtual Ref<SceneObject> GameObject() const { return mGameObject; }
    const Ref<Transform>& GetTransform() const { return mTransform; }

    // These three give nothing unless the status is `OK` and the instance is alive.

    template <class T>
    Ref<T> EnsureEngineComponent() {
        if (!HasInstance())
            return {};
        mGameObject->KeepAcrossScenes();
        return mGameObject->GetOrAddComponent<T>();
    }

    template <class T>
    std::vector<Ref<T>> GetEngineComponentsInChildren(bool includeInactive) const {
        if (!HasInstance())
            return {};
        return mGameObject->GetComponentsInChildren<T>(includeInactive ? Include::Inactive : Include::ActiveOnly);
    }

    template <class T>
    Ref<T> TryGetEngineComponent() const {
        return HasInstance() ? mGameObject->GetComponent<T>() : nullptr;
    }

protected:
    Ref<SceneObject> mGameObject;
    Ref<Transform> mTransform;

private:
    bool HasInstance() const { return mResStatus == ResStatus::OK && mGameObject; }
};

}  // namespace velk::ZoEngine::Implement
