/*
 * Writes the bundle map as text: an item line for each bundle, then a single line with all the
 * records in Base64.
 */
#include "engine/core/bundle_map/zoe_bundle_map.h"

#include "base/crypto/base64.h"
#include "base/io/binary.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"

namespace velk::ZoEngine::Implement {
namespace {

// The count goes first, as the reader loops by it.
void WriteNames(BinaryWriter& block, const OrderedSet<std::string>& names) {
    block.Write(static_cast<std::int32_t>(names.size()));
    for (const std::string& name : names)
        block.WriteString(name);
}

}  // namespace

std::string ZoEBundleMapItem::ToString() const {
    // Argument 0 is the separator: name and final name "a", size 120 and two dependencies give
    // "a:a:120:2".
    return Format("{1}{0}{2}{0}{3}{0}{4}", splitchar, Name, FinalName, Size, DependOn.size());
}

void ZoEBundleMapItem::FromString(std::string_view text) {
    const std::vector<std::string> fields = Split(text, {&splitchar, 1});
    Name = At(fields, 0);
    FinalName = At(fields, 1);
    Size = Parse<int>(At(fields, 2));
    MD5 = At(fields, 3);
}

std::string ZoEBundleMap::ToString() const {
    std::string text;
    for (const auto& [name, item] : BundleMap)
        text += item.ToString() + '\n';
    return text;
}

std::string ZoEBundleMap::ToString(std::span<const ZoEBundleInfo> bundles) const {
    BinaryWriter block;
    block.Write(static_cast<std::int32_t>(bundles.size()));
    for (const ZoEBundleInfo& bundle : bundles) {
        block.WriteString(bundle.Name);
        // `ReadBundleRecord` skips this and the flag after it as five bytes, so their widths are
        // fixed.
        block.Write<std::int32_t>(bundle.Size);
        block.Write(bundle.CanForceRelease);
        WriteNames(block, bundle.Assets);
        WriteNames(block, bundle.Dependencies);
    }
    // Each item line ends in a newline, so the prefix starts a line of its own, by which the
    // reader knows it.
    return ToString().append(BUNDLE_INFO_PREFIX) + ':' + Base64::Encode(block.Written());
}

}  // namespace velk::ZoEngine::Implement
