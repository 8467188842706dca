#pragma once

#include "base/reflection/type.h"
#include "runtime/scene/scene.h"

namespace velk {

/// Gives the component `T`, which derives from this, one shared instance. A lone `T` in the loaded scenes is
/// adopted; otherwise one is made on an object of its own that survives scene loads. Main thread only.
template <class T>
class Single : public Component {
public:
    static Ref<T> Instance() {
        if (!s_Instance)
            FindOrCreate();
        return s_Instance;
    }

    static Ref<T> GetInstance() { return Instance(); }

    /// Destroys the current instance's object at the end of the frame, and forgets it now.
    virtual void Destory() {
        if (const Ref<T> instance = std::exchange(s_Instance, {}))
            ::velk::Destroy(instance->GetSceneObject());
    }

private:
    static void FindOrCreate() {
        const std::string typeName = Type::NameOf(typeid(T));
        const std::string name = "Singleton_" + typeName.substr(typeName.rfind('.') + 1);

        const std::vector<Ref<T>> found = Scene::FindComponents<T>();
        if (found.size() == 1) {
            s_Instance = found.front();
            s_Instance->GetSceneObject()->SetName(name);
            return;
        }
        for (const Ref<T>& rival : found)
            ::velk::Destroy(rival->GetSceneObject());

        const Ref<SceneObject> object = SceneObject::Create(name);
        object->KeepAcrossScenes();
        // Published before it is attached: its OnCreate may ask for the instance.
        s_Instance = Component::CreateInstance<T>();
        object->Attach(s_Instance);
    }

    static inline Ref<T> s_Instance;
};

}  // namespace velk
