#pragma once

#include <cstdint>
#include <string>

#include "app/modules/module.h"
#include "render/actor/effect_handle.h"

namespace velk {

/// Who the logged-in hero is. The hot-update code fills it in.
class MainHeroMod final : public ZoEModule {
public:
    static constexpr std::string_view levelEffectName = "Eff_Tongyong_Shengji.prefab";

    static MainHeroMod& Inst();

    bool IsVehiclePassenger() const;

    int Level = 0;
    std::string Name;
    /// The role's id, which per-user preferences and saves are kept under.
    std::int64_t HumanID = 0;
    int CharacterSn = 0;
    int ModelSn = 0;
    int ProfessionSn = 0;
    int ClassSn = 0;
    int WorldLevel = 0;
    std::int64_t CreateTime = 0;
    bool IsInitData = false;
    std::int64_t VehicleId = 0;
    int VehicleIndex = 0;
    bool IsRidePaassenger = false;
    Quarv::EffectHandle mLevelUpEffectHandle;
};

}  // namespace velk
