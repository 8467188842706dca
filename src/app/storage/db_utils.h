#pragma once

#include <string>
#include <string_view>

#include "app/storage/db_name.h"

namespace velk {

/// Typed values in the preference store: `Global` ones for the device, `User` ones for the current main hero.
/// Every setter saves at once and throws `IOException` when it can't. Main thread only.
struct DBUtils {
    static void SetGlobalDataInt(std::string_view type, int value);
    static int GetGlobalDataInt(std::string_view type, int def = 0);
    static void SetGlobalDataString(std::string_view type, std::string value);
    static std::string GetGlobalDataString(std::string_view type, std::string def = "");
    static void SetGlobalDataBool(std::string_view type, bool value);
    static bool GetGlobalDataBool(std::string_view type, bool def = false);

    static void SetUserDataInt(std::string_view type, int value);
    static int GetUserDataInt(std::string_view type, int def = 0);
    static void SetUserDataString(std::string_view type, std::string value);
    static std::string GetUserDataString(std::string_view type, std::string def = "");
    static void SetUserDataFloat(std::string_view type, float value);
    static float GetUserDataFloat(std::string_view type, float def = 0);
    static void SetUserDataBool(std::string_view type, bool value);
    static bool GetUserDataBool(std::string_view type, bool def = false);
};

}  // namespace velk
