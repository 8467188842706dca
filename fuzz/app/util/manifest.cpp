/*
 * Builds a manifest document from the input text and discards it.
 */
#include "app/util/manifest/asset_bundle_manifest_document.h"
#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    const AssetBundleManifestDocument document(AsText(input));
}

}  // namespace velk
