/*
 * Takes one named resource through its load states. Load moves NONE to WAIT and puts the request's
 * loader in mTempLoader; OnLoadResFinished stores the result, lets go of the earlier loader and
 * moves the new one to mResLoader. DestoryObject releases both loaders and ends in DESTROYED.
 */
#include "engine/core/objects/object_res.h"

#include "base/reflection/type_of.h"
#include "engine/core/zoe_root.h"

namespace velk::ZoEngine::Implement {
namespace {

void ReleaseLoader(IResLoader*& field) {
    // The field is nulled before Release, so a call that comes back here meanwhile finds nothing
    // to release twice.
    if (IResLoader* loader = std::exchange(field, nullptr))
        loader->Release();
}

}  // namespace

ObjectRes::~ObjectRes() {
    ReleaseLoader(mResLoader);
    ReleaseLoader(mTempLoader);
}

void ObjectRes::SetName(const std::string& name) {
    RequireNotDestroyed();
    if (name == mName)
        return;
    mResStatus = ResStatus::NONE;
    mName = name;
}

void ObjectRes::Reload() {
    RequireNotDestroyed();
    mResStatus = ResStatus::NONE;
    Load();
}

void ObjectRes::Load() {
    RequireNotDestroyed();
    if (mName.empty() || mResStatus != ResStatus::NONE)
        return;
    mResStatus = ResStatus::WAIT;
    LoadRes(mName, {this, &ObjectRes::OnLoadResFinished});
}

void ObjectRes::LoadRes(const std::string& name, LoadedCallback callback) {
    ReleaseLoader(mTempLoader);
    mTempLoader = ZoERoot::ResMgr().LoadAssetAsync(name, TypeOf<Object>(), std::move(callback), mLoadPriority);
}

void ObjectRes::OnLoadResFinished(const std::string& name, const Ref<Object>& object) {
    const auto self = KeepAlive();
    mObject = object;
    mResStatus = object ? ResStatus::OK : ResStatus::ERROR;
    // Null on the first load, so OnChangeRes runs when there is an earlier loader to let go, and
    // before the next line overwrites the field.
    if (mResLoader)
        OnChangeRes();
    mResLoader = std::exchange(mTempLoader, nullptr);
    OnLoadRes(name);
    if (OnResLoaded)
        OnResLoaded();
}

void ObjectRes::OnChangeRes() {
    ReleaseLoader(mResLoader);
}

void ObjectRes::Destroy() {
    const auto self = KeepAlive();
    OnDestroy();
    DestoryObject();
}

void ObjectRes::DestoryObject() {
    const auto self = KeepAlive();
    ReleaseLoader(mResLoader);
    ReleaseLoader(mTempLoader);
    mObject = nullptr;
    mResStatus = ResStatus::DESTROYED;
}

void ObjectRes::OnLeaveScene() {
    if (mResStatus != ResStatus::WAIT)
        return;
    // Back to NONE, since Load does nothing in any other state and could not start this name
    // again.
    mResStatus = ResStatus::NONE;
    ReleaseLoader(mTempLoader);
}

void ObjectRes::RequireNotDestroyed() const {
    if (mResStatus == ResStatus::DESTROYED)
        throw InvalidOperationException("Entity already destroyed");
}

}  // namespace velk::ZoEngine::Implement
