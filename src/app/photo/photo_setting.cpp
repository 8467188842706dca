/*
 * Ties each photo switch to a numeric key and a saved name through one table, which the defaults,
 * the setter, the comparison and the registration all walk.
 */
#include "app/photo/photo_setting.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "config/param_utils.h"

namespace velk {
namespace {

using Switch = bool PhotoSetting::*;

// The position gives the key: key 1 is the first row, key 10 the last. Moving a row changes which
// switch an entry of the parameter sets.
constexpr std::pair<const char*, Switch> KEYED_SWITCHES[] = {
    {"ShowTitle", &PhotoSetting::ShowTitle},
    {"ShowLogo", &PhotoSetting::ShowLogo},
    {"ShowGameInfo", &PhotoSetting::ShowGameInfo},
    {"ShowSelf", &PhotoSetting::ShowSelf},
    {"ShowPet", &PhotoSetting::ShowPet},
    {"ShowNpc", &PhotoSetting::ShowNpc},
    {"ShowTeamPlayer", &PhotoSetting::ShowTeamPlayer},
    {"ShowUnionPlayer", &PhotoSetting::ShowUnionPlayer},
    {"ShowOtherPlayer", &PhotoSetting::ShowOtherPlayer},
    {"EyeFollow", &PhotoSetting::EyeFollow},
};

// Registered so that `LocalSaveUtil` can save it.
[[maybe_unused]] const auto registration = [] {
    TypeBuilder<PhotoSetting> type("PhotoSetting");
    for (const auto& [name, member] : KEYED_SWITCHES)
        type.Field(name, member);
    return type.Field("ShowSelfPet", &PhotoSetting::ShowSelfPet).Field("ExtraData", &PhotoSetting::ExtraData);
}();

}  // namespace

std::shared_ptr<const std::vector<int>> PhotoSetting::PhotoSettingIsOn() {
    return ZoEGame::ParamUtils::IntArrayParse("CAMERA_DEPTH_PARAM_PHOTO_SET");
}

PhotoSetting::PhotoSetting() {
    // With defaults of 1, 0, 1 the title is on, the logo off and the game info on; switches
    // without an entry keep the `true` of their initialisers. Entries past the tenth are dropped
    // by `SetKeyIsOn`.
    if (const auto defaults = PhotoSettingIsOn())
        for (int key = 0; const int entry : *defaults)
            SetKeyIsOn(++key, entry == 1);
}

void PhotoSetting::SetKeyIsOn(int key, bool value) {
    if (key >= 1 && key <= std::ssize(KEYED_SWITCHES))
        this->*KEYED_SWITCHES[key - 1].second = value;
}

bool PhotoSetting::ValueEqual(const PhotoSetting* other) const {
    // This reads `other` without a check, which holds because the line below calls it only after
    // testing `other` for null.
    const auto isSame = [&](const auto& keyed) { return this->*keyed.second == other->*keyed.second; };
    return other && ExtraData == other->ExtraData && std::ranges::all_of(KEYED_SWITCHES, isSame);
}

}  // namespace velk
