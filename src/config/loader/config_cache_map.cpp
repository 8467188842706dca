/*
 * Holds the fixed set of table names whose rows are cached by key. RowCache consults it for each
 * row it builds and when it drops short-lived lists, so membership decides whether two reads of
 * one key share an object.
 */
#include "config/loader/config_cache_map.h"

namespace velk::ZoEGame {

const OrderedSet<std::string>& ConfigCacheMap::Map() {
    // Built on the first call and never changed, so the returned reference stays good for later
    // callers. An entry takes effect only if it is spelled like the `confName` of its row class.
    static const OrderedSet<std::string> TABLES{"conf_CreatureSpawnMethod",
                                                "conf_Voice",
                                                "conf_DiyMakeUpDefine",
                                                "conf_DiyMakeUpPre",
                                                "conf_DiyPartPre",
                                                "conf_ModelPart",
                                                "conf_Magic",
                                                "conf_Param",
                                                "conf_EffectCommon",
                                                "conf_Faction",
                                                "conf_Model",
                                                "conf_Aura",
                                                "conf_Creature",
                                                "conf_Localize",
                                                "conf_FootStep",
                                                "conf_Character",
                                                "conf_EffectCommonKnock",
                                                "conf_CreatureAttr"};
    return TABLES;
}

}  // namespace velk::ZoEGame
