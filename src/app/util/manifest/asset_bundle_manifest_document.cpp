/*
 * Feeds every token to the root, the end token included, since that one closes a last line without
 * a line break.
 */
#include "app/util/manifest/asset_bundle_manifest_document.h"

namespace velk {

AssetBundleManifestDocument::AssetBundleManifestDocument(std::string_view content) {
    ManifestParser parser(content);
    ManifestTokenPtr token;
    do {
        token = parser.GetNextToken();
        Root.Parse(parser, *token);
    } while (token->Type() != ManifestTokenTypes::EOF_);
}

}  // namespace velk
