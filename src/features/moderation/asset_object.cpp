/*
 * Fetches a named asset once, at construction, and runs its `OnLoad` if the asset was found.
 */
#include "features/moderation/asset_object.h"

#include "base/reflection/describe.h"
#include "runtime/assets/built_in.h"

namespace velk {

VELK_REGISTER_TYPE(AssetObject, "AssetObject").Base<Asset>();

// The load reads the member `AssetName`, since the parameter has been moved from; this needs
// `AssetName` declared before `m_assetObject`.
AssetObjectLoader::AssetObjectLoader(std::string assetName)
    : AssetName(std::move(assetName)), m_assetObject(BuiltIn::Load<AssetObject>(AssetName)) {
    if (m_assetObject)
        m_assetObject->OnLoad();
}

}  // namespace velk
