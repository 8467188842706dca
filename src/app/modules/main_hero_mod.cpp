/*
 * Builds the hero's single module on first use, and asks the game logic about passengers only when
 * `VehicleId` is above 0.
 */
#include "app/modules/main_hero_mod.h"

#include "app/events/hero.h"
#include "base/immortal.h"

namespace velk {

MainHeroMod& MainHeroMod::Inst() {
    static Immortal<MainHeroMod> module;
    return *module;
}

bool MainHeroMod::IsVehiclePassenger() const {
    return VehicleId > 0 && Functions::Hero::CheckVehiclePassenger.SafeInvoke();
}

}  // namespace velk
