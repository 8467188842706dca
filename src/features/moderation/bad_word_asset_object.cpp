/*
 * Registers the word list and its nested records with the reflection system, innermost first. Each
 * string is the name reflection knows the field by, so a field added to a record needs its own
 * line here.
 */
#include "features/moderation/bad_word_asset_object.h"

#include "base/reflection/describe.h"

namespace velk {

using Guide = BadWordAssetObject::guide;
using Table = BadWordAssetObject::Data;

VELK_REGISTER_TYPE(Guide, "BadWordAssetObject.guide").Field("guides", &Guide::guides);

VELK_REGISTER_TYPE(Table, "BadWordAssetObject.Data")
    .Field("Keywords", &Table::Keywords)
    .Field("Guides", &Table::Guides)
    .Field("Keys", &Table::Keys)
    .Field("Next", &Table::Next)
    .Field("Check", &Table::Check)
    .Field("Dict", &Table::Dict);

VELK_REGISTER_TYPE(BadWordAssetObject, "BadWordAssetObject")
    .Base<AssetObject>()
    .Field("Datas", &BadWordAssetObject::Datas);

}  // namespace velk
