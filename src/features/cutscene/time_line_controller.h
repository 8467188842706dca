#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "base/containers/ordered_map.h"
#include "runtime/scene/component.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
class Director;
class Track;
class VirtualCamera;
}  // namespace velk

namespace velk::ZoEGame {

/// Sits on a cut-scene's director object. When the object is created it records, for each output of the sequence,
/// the scene object that the authored scene bound it to; `ResetBinds` puts those back after the game code has
/// rebound them. Main thread only.
class TimeLineController final : public Component {
public:
    /// The track and the object it was bound to.
    using StartBind = std::pair<std::shared_ptr<Track>, Ref<SceneObject>>;

    /// Activates each recorded object and binds its track to it again.
    void ResetBinds();
    /// The lens of the first virtual camera below the object; nothing without one.
    void SetFov(float fov);
    /// The object that the output of that name was first bound to; empty when unknown or gone.
    Ref<SceneObject> GetStartGameObject(std::string_view keyName) const;

    template <class T>
    Ref<T> GetStartComponentByName(std::string_view keyName) const {
        const Ref<SceneObject> start = GetStartGameObject(keyName);
        return start ? start->GetComponent<T>() : Ref<T>();
    }

    /// The component on the child at the path `objName` below the start object.
    template <class T>
    Ref<T> GetStartComponentByName(std::string_view keyName, std::string_view objName) const {
        const Ref<SceneObject> start = GetStartGameObject(keyName);
        const Ref<Transform> child = start ? start->GetTransform()->Find(objName) : Ref<Transform>();
        return child ? child->GetSceneObject()->GetComponent<T>() : Ref<T>();
    }

    const Ref<Director>& playableDirector() const { return m_director; }
    const OrderedMap<std::string, StartBind>& dictStartBinds() const { return m_startBinds; }

private:
    void OnCreate() override;
    void RecordStartBinds();

    Ref<Director> m_director;
    OrderedMap<std::string, StartBind> m_startBinds;
    Ref<VirtualCamera> m_virtualCamera;
};

}  // namespace velk::ZoEGame
