#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"

namespace velk {

/// An XML document, or one of its elements, comments or texts. It is plain data, so threads may read one together.
struct XmlNode {
    static constexpr int MAX_DEPTH = 256;

    /// Gives the document, which has no name and holds the root element. UTF-8, UTF-16, UTF-32 and Latin-1 are
    /// recognised, blank text is dropped, and no entity is ever fetched. Throws `FormatException`, also for nesting
    /// beyond `MAX_DEPTH`.
    static XmlNode Parse(ByteView bytes);

    bool IsElement() const { return !name.empty(); }
    std::optional<std::string> FindAttribute(std::string_view attribute) const;
    /// Throws `ArgumentException` when there is none.
    std::string Attribute(std::string_view attribute) const;
    /// The first child element of that name, or null.
    const XmlNode* FindChild(std::string_view element) const;

    /// Empty for anything but an element.
    std::string name;
    /// The content of a comment or a text.
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlNode> children;
};

}  // namespace velk
