/*
 * Checks and requests single Android permissions, picked by an index into the header's table, and
 * asks the system whether one needs explaining first. A request gives no result, so its outcome
 * shows only in a later check. The one instance keeps no record of grants; each check asks Android
 * again.
 */
#include "platform/device/permission_mgr.h"

#include "app/support/d.h"
#include "runtime/android/java_bridge.h"
#include "runtime/android/permissions.h"

namespace velk::ZoEGame {
namespace {

constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
constexpr const char* EXPLAINED_PERMISSIONS[] = {READ_PHONE_STATE, "android.permission.READ_EXTERNAL_STORAGE",
                                                 "android.permission.WRITE_EXTERNAL_STORAGE"};

}  // namespace

PermissionMgr& PermissionMgr::Instance() {
    static PermissionMgr instance;
    return instance;
}

bool PermissionMgr::CheckPermissions(int index) const {
    // Valid indexes are 0 to 3: 1 gives the camera, while 4 throws here, before anything is logged
    // or asked.
    const char* permission = At(Array_permission, index);
    const bool granted = Permissions::Current().IsGranted(permission);
    Log::Info(Format("SDK -> Android CheckPermissions: {0} -> {1} : {2}", index, permission, granted));
    return granted;
}

void PermissionMgr::RequestPermissions(int index) const {
    const char* permission = At(Array_permission, index);
    Log::Info(Format("SDK -> RequestPermissions: {0} -> {1}", index, permission));
    Permissions::Current().Request({permission});
}

bool PermissionMgr::IsShowPermissionPopWin() const {
    try {
        JavaBridge& java = JavaBridge::Current();
        const JavaRef activity = java.CurrentActivity();
        const JavaRef compat = java.FindClass("androidx.core.app.ActivityCompat");
        // One permission that needs explaining is enough for true. `|=` does not short-circuit, so
        // the later ones are still asked after a hit.
        bool explain = false;
        for (const char* permission : EXPLAINED_PERMISSIONS)
            explain |= java.Call<bool>(compat, "shouldShowRequestPermissionRationale", {activity, permission});
        return explain;
    } catch (...) {
        // A failed Java call ends the loop and counts as nothing to explain, even if an earlier
        // permission had already answered true.
        D::error("NoPermissionPopWin error " + CurrentException()->ToString());
        return false;
    }
}

void PermissionMgr::ReqRedAndWritePermisson() const {
    if (!Permissions::Current().IsGranted(READ_PHONE_STATE))
        Permissions::Current().Request({READ_PHONE_STATE});
}

}  // namespace velk::ZoEGame
