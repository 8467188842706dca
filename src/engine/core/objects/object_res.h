#pragma once

#include "engine/core/objects/component_object.h"
#include "engine/core/resources/project_resource_interface.h"

namespace velk::ZoEngine {

enum class ResStatus { NONE, OK, ERROR, WAIT, DESTROYED };

namespace Implement {

/// A component holder with one resource, loaded by name. The old resource is kept until a new one has arrived. Once
/// it is destroyed, `SetName`, `Load` and `Reload` throw `InvalidOperationException`.
class ObjectRes : public ComponentObject {
public:
    ~ObjectRes() override;

    /// A new name starts no load.
    virtual void SetName(const std::string& name);
    virtual const std::string& Name() const { return mName; }
    /// Of the next load.
    virtual void SetPriority(LoadPriority priority) { mLoadPriority = priority; }
    virtual LoadPriority Priority() const { return mLoadPriority; }

    ResStatus GetResStatus() const { return mResStatus; }
    void SetResStatus(ResStatus status) { mResStatus = status; }
    const Ref<Object>& GetObject() const { return mObject; }

    virtual void Reload();
    /// Does nothing without a name, or unless the status is `NONE`.
    virtual void Load();
    /// The parts, and then the resource.
    virtual void Destroy();
    virtual void DestoryObject();
    /// Lets go of the previous resource.
    virtual void OnChangeRes();
    /// After each completed load, before `OnResLoaded`.
    virtual void OnLoadRes(const std::string& /*name*/) {}
    /// Cancels a load that is under way.
    virtual void OnLeaveScene();

    /// Replaces a load that is under way.
    void LoadRes(const std::string& name, LoadedCallback callback);

    /// After each completed load, a failed one too.
    Action<> OnResLoaded;

protected:
    std::string mName;
    ResStatus mResStatus = ResStatus::NONE;
    Ref<Object> mObject;
    LoadPriority mLoadPriority = LoadPriority::Default;

private:
    /// The load callback. An overload of `OnLoadRes` would be hidden by every override.
    void OnLoadResFinished(const std::string& name, const Ref<Object>& object);
    void RequireNotDestroyed() const;

    IResLoader* mResLoader = nullptr;
    IResLoader* mTempLoader = nullptr;
};

}  // namespace Implement
}  // namespace velk::ZoEngine
