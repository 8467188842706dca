#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velk {

/// What the photo mode shows. The game logic gives the switches their meaning.
struct PhotoSetting {
    /// The parameter that holds the defaults: 1 for on, by key. Null when it is missing.
    static std::shared_ptr<const std::vector<int>> PhotoSettingIsOn();

    /// Takes the defaults.
    PhotoSetting();

    /// The keys are 1 to 10, in the order of the fields below. Any other does nothing.
    void SetKeyIsOn(int key, bool value);
    std::shared_ptr<PhotoSetting> Clone() const { return std::make_shared<PhotoSetting>(*this); }

    /// `ShowSelfPet` is not compared.
    bool ValueEqual(const PhotoSetting* other) const;
    /// Two nulls are equal.
    static bool ValueEqual(const PhotoSetting* a, const PhotoSetting* b) { return a ? a->ValueEqual(b) : !b; }

    bool ShowTitle = true;
    bool ShowLogo = true;
    bool ShowGameInfo = true;
    bool ShowSelf = true;
    bool ShowPet = true;
    bool ShowNpc = true;
    bool ShowTeamPlayer = true;
    bool ShowUnionPlayer = true;
    bool ShowOtherPlayer = true;
    bool EyeFollow = true;

    bool ShowSelfPet = true;
    std::string ExtraData;
};

}  // namespace velk
