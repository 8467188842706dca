#pragma once

#include <optional>
#include <vector>

#include "app/util/manifest/manifest_parser.h"
#include "base/containers/ordered_map.h"

namespace velk {

/// A key of a manifest, or an item of a list.
class ManifestNode {
public:
    using List = std::vector<std::unique_ptr<ManifestNode>>;

    static constexpr int MAX_DEPTH = 256;

    /// The first of `Children` with that name; null when there is none.
    const ManifestNode* operator[](std::string_view name) const;
    std::string ToString() const { return Name.value_or("(Node)"); }

    /// Takes the token that `parser` has just given, or passes it down to the node that it belongs to. Throws
    /// `NotSupportedException` for one that is out of place or deeper than `MAX_DEPTH`.
    void Parse(ManifestParser& parser, const ManifestToken& cur);

    std::optional<std::string> Name;
    /// The last word after the colon.
    std::optional<std::string> InnerText;
    /// The keys that are indented under this one.
    List Children;
    /// The items that follow it, each behind a hyphen.
    List Values;
    /// The map in braces after the colon.
    OrderedMap<std::string, std::string> Properties;

private:
    ManifestNode& Open(List& list, int indentation, const ManifestToken& cur);
    void PassDown(ManifestParser& parser, const ManifestToken& cur);
    void CloseChildBeforeNextLine(ManifestParser& parser);
    void Take(ManifestParser& parser, const ManifestToken& cur);
    void TakeKey(const std::string& key, const ManifestToken& cur);
    void TakePropertyValue(const ManifestParser& parser, const ManifestToken& cur);
    void EndLine(ManifestParser& parser, const ManifestToken& cur);

    /// The child or item that gets the coming tokens.
    ManifestNode* curChild = nullptr;
    /// The indentation; the root's is below that of every line.
    int tabCount = -1;
    int m_depth = 0;
    bool propertyBegin = false;
    bool valueBegin = false;
    /// A property's key that waits for its value.
    std::optional<std::string> pKey;
};

}  // namespace velk
