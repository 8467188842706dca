#pragma once

#include <array>

namespace velk::ZoEGame {

/// The Android permissions that the game's features need. Main thread only.
class PermissionMgr {
public:
    static constexpr std::array<const char*, 4> Array_permission{
        "android.permission.RECORD_AUDIO", "android.permission.CAMERA", "android.permission.READ_EXTERNAL_STORAGE",
        "android.permission.WRITE_EXTERNAL_STORAGE"};

    static PermissionMgr& Instance();

    /// These two take an index into `Array_permission`, and throw `IndexOutOfRangeException` for a bad one.
    bool CheckPermissions(int index) const;
    /// No answer comes back: check again later.
    void RequestPermissions(int index) const;

    /// Whether Android advises explaining the phone-state or a storage permission before asking for it again.
    bool IsShowPermissionPopWin() const;
    /// Despite its name, asks only for the phone state.
    void ReqRedAndWritePermisson() const;

    bool IsIOS() const { return isIOS; }
    void SetIsIOS(bool /*ignored*/) {}

private:
    static constexpr bool isIOS = false;
};

}  // namespace velk::ZoEGame
