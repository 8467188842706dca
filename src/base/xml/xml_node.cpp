/*
 * Parses XML bytes with pugixml and copies the tree into XmlNode values, so nothing refers to the
 * pugixml document once Parse returns. Lookups then scan those copies in document order.
 */
#include "base/xml/xml_node.h"

#include <algorithm>
#include <pugixml.hpp>

#include "base/errors.h"
#include "base/text/format.h"

namespace velk {
namespace {

XmlNode Convert(pugi::xml_node source, int depth) {
    // The document is depth 0 and its root element depth 1, so a node at depth 256 still passes
    // and one at 257 throws. This also bounds the recursion.
    if (depth > XmlNode::MAX_DEPTH)
        throw FormatException("The XML is nested too deeply");
    XmlNode node{.name = source.name(), .text = source.value()};
    for (const pugi::xml_attribute attribute : source.attributes())
        node.attributes.emplace_back(attribute.name(), attribute.value());
    for (const pugi::xml_node child : source.children())
        node.children.push_back(Convert(child, depth + 1));
    return node;
}

}  // namespace

XmlNode XmlNode::Parse(ByteView bytes) {
    pugi::xml_document source;
    // The default flags leave comments out, so they are asked for explicitly.
    const auto result = source.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_comments);
    if (!result)
        throw FormatException(Format("Bad XML at byte {0}: {1}", result.offset, result.description()));
    XmlNode document = Convert(source, 0);
    // Only elements count, so comments beside the root are allowed.
    if (std::ranges::count_if(document.children, &XmlNode::IsElement) != 1)
        throw FormatException("An XML document must have one root element");
    return document;
}

std::optional<std::string> XmlNode::FindAttribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes)
        if (key == attribute)
            return value;
    return std::nullopt;
}

std::string XmlNode::Attribute(std::string_view attribute) const {
    if (auto value = FindAttribute(attribute))
        return std::move(*value);
    throw ArgumentException(Format("<{0}> lacks the attribute \"{1}\"", name, attribute));
}

const XmlNode* XmlNode::FindChild(std::string_view element) const {
    const auto found = std::ranges::find(children, element, &XmlNode::name);
    // The pointer leads into children and dangles once that vector is changed or destroyed.
    return found == children.end() ? nullptr : &*found;
}

}  // namespace velk
