/*
 * Registers the grid cell types and the piece types for reflection, pairing each enumerator with
 * its text name; an enumerator added to either enum needs its own entry here.
 */
#include "features/home/grid/home_enums.h"

#include "base/reflection/describe.h"

namespace velk::ZoEGame {

VELK_REGISTER_ENUM(EGridType, "ZoEGame.EGridType", {{"NONE", EGridType::NONE}, {"GROUND", EGridType::GROUND}});
VELK_REGISTER_ENUM(EBuildType, "ZoEGame.EBuildType",
                   {{"NONE", EBuildType::NONE},
                    {"TEXTURE", EBuildType::TEXTURE},
                    {"RUG", EBuildType::RUG},
                    {"FURNITURE", EBuildType::FURNITURE},
                    {"DECORATION", EBuildType::DECORATION},
                    {"SPECIAL", EBuildType::SPECIAL}});

}  // namespace velk::ZoEGame
