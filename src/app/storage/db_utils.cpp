#include "app/storage/db_utils.h"

#include "app/modules/main_hero_mod.h"
#include "base/text/format.h"
#include "runtime/system/preferences.h"

namespace velk {
namespace {

std::string UserKey(std::string_view type) {
    return Format("{0}{1}", type, MainHeroMod::Inst().HumanID);
}

}  // namespace

void DBUtils::SetGlobalDataInt(std::string_view type, int value) {
    Preferences::Global().SetInt(type, value);
    Preferences::Global().Save();
}

int DBUtils::GetGlobalDataInt(std::string_view type, int def) {
    return Preferences::Global().GetInt(type, def);
}

void DBUtils::SetGlobalDataString(std::string_view type, std::string value) {
    Preferences::Global().SetString(type, std::move(value));
    Preferences::Global().Save();
}

std::string DBUtils::GetGlobalDataString(std::string_view type, std::string def) {
    return Preferences::Global().GetString(type, std::move(def));
}

void DBUtils::SetGlobalDataBool(std::string_view type, bool value) {
    SetGlobalDataInt(type, value ? 1 : 0);
}

bool DBUtils::GetGlobalDataBool(std::string_view type, bool def) {
    return GetGlobalDataInt(type, def ? 1 : 0) > 0;
}

void DBUtils::SetUserDataInt(std::string_view type, int value) {
    SetGlobalDataInt(UserKey(type), value);
}

int DBUtils::GetUserDataInt(std::string_view type, int def) {
    return GetGlobalDataInt(UserKey(type), def);
}

void DBUtils::SetUserDataString(std::string_view type, std::string value) {
    SetGlobalDataString(UserKey(type), std::move(value));
}

std::string DBUtils::GetUserDataString(std::string_view type, std::string def) {
    return GetGlobalDataString(UserKey(type), std::move(def));
}

void DBUtils::SetUserDataFloat(std::string_view type, float value) {
    Preferences::Global().SetFloat(UserKey(type), value);
    Preferences::Global().Save();
}

float DBUtils::GetUserDataFloat(std::string_view type, float def) {
    return Preferences::Global().GetFloat(UserKey(type), def);
}

void DBUtils::SetUserDataBool(std::string_view type, bool value) {
    SetGlobalDataBool(UserKey(type), value);
}

bool DBUtils::GetUserDataBool(std::string_view type, bool def) {
    return GetGlobalDataBool(UserKey(type), def);
}

}  // namespace velk
