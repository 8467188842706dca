/*
 * Builds the tree of a manifest from tokens that arrive one at a time. Each token enters at the
 * root and goes down the chain of open children towards the node that matches the current line's
 * indentation. That node gathers a key, a value, a map in braces or a list item, mostly by looking
 * back at the preceding token. At a line's end, a peek at the next line decides which nodes stay
 * open.
 */
#include "app/util/manifest/manifest_node.h"

#include <utility>

#include "base/errors.h"

namespace velk {
namespace {

using enum ManifestTokenTypes;

bool Is(const ManifestTokenPtr& token, ManifestTokenTypes kind) {
    return token && token->Type() == kind;
}

void Expect(bool condition, const ManifestToken& token) {
    if (!condition)
        throw NotSupportedException("Unexpected token:" + token.ToString());
}

const std::string& TextBefore(const ManifestParser& parser, const ManifestToken& token) {
    Expect(Is(parser.LastToken(), String), token);
    return parser.LastToken()->Text;
}

bool AtLineStart(const ManifestParser& parser) {
    return !parser.LastToken() || Is(parser.LastToken(), EOL);
}

int WidthOf(const ManifestToken& spaces) {
    return dynamic_cast<const ManifestTabStop&>(spaces).Count();
}

}  // namespace

const ManifestNode* ManifestNode::operator[](std::string_view name) const {
    for (const auto& child : Children)
        if (child->Name == name)
            return child.get();
    return nullptr;
}

void ManifestNode::Parse(ManifestParser& parser, const ManifestToken& cur) {
    if (tabCount < parser.parseTabCount) {
        PassDown(parser, cur);
    } else if (tabCount > parser.parseTabCount || (curChild && curChild->tabCount != tabCount)) {
        // After a key indented by 2, a blank line puts the indentation back to 0; its token then
        // only closes that child.
        curChild = nullptr;
    } else if (!curChild) {
        Take(parser, cur);
    } else if (cur.Type() == ValueBegin) {
        // Here the open child is an item of this node's list, and a new hyphen ends it.
        curChild = nullptr;
        valueBegin = true;
    } else {
        curChild->Parse(parser, cur);
    }
}

ManifestNode& ManifestNode::Open(List& list, int indentation, const ManifestToken& cur) {
    // `Parse` calls itself once for each level, so this limit also bounds the stack.
    Expect(m_depth < MAX_DEPTH, cur);
    // The list holds pointers, so `curChild` stays valid as the list grows.
    curChild = list.emplace_back(std::make_unique<ManifestNode>()).get();
    curChild->tabCount = indentation;
    curChild->m_depth = m_depth + 1;
    return *curChild;
}

void ManifestNode::PassDown(ManifestParser& parser, const ManifestToken& cur) {
    const bool isNewChild = !curChild;
    if (isNewChild)
        Open(Children, parser.parseTabCount, cur);
    curChild->Parse(parser, cur);
    if (cur.Type() == EOL)
        CloseChildBeforeNextLine(parser);
    // The token may have been the spaces that give the new line its indentation.
    if (isNewChild && curChild)
        curChild->tabCount = parser.parseTabCount;
}

void ManifestNode::CloseChildBeforeNextLine(ManifestParser& parser) {
    ManifestTokenPtr first = parser.PeekNextToken(1);
    int indentation = 0;
    if (Is(first, Tabstop)) {
        indentation = WidthOf(*first);
        first = parser.PeekNextToken(2);
    } else {
        // No run of spaces will come to set it, so an unindented line must reset it here.
        parser.parseTabCount = 0;
    }
    // A key at the same indentation is a sibling and closes the child, but a hyphen there still
    // belongs to the child: after "Assets:" at 0, "- Hero.prefab" at 0 keeps it open, as 0 < 0
    // fails.
    if ((Is(first, String) && indentation <= curChild->tabCount) ||
        (Is(first, ValueBegin) && indentation < curChild->tabCount))
        curChild = nullptr;
}

void ManifestNode::Take(ManifestParser& parser, const ManifestToken& cur) {
    switch (cur.Type()) {
        case String:
            // Only the next token tells what a text is.
            break;
        case Node: TakeKey(TextBefore(parser, cur), cur); break;
        case PropertyBegin: Expect(!std::exchange(propertyBegin, true), cur); break;
        case PropertyEnd:
            // An empty map has no waiting key, and neither does one that ends in a comma.
            if (std::exchange(propertyBegin, false) && pKey)
                TakePropertyValue(parser, cur);
            break;
        case Comma:
            Expect(propertyBegin && pKey, cur);
            TakePropertyValue(parser, cur);
            break;
        case Tabstop:
            // Spaces elsewhere, such as those after a colon, mean nothing.
            if (AtLineStart(parser))
                parser.parseTabCount = WidthOf(cur);
            break;
        case ValueBegin:
            Expect(AtLineStart(parser), cur);
            valueBegin = true;
            break;
        case EOL:
        case EOF_: EndLine(parser, cur); break;
    }
}

void ManifestNode::TakeKey(const std::string& key, const ManifestToken& cur) {
    if (valueBegin) {
        Open(Values, tabCount, cur).Name = key;
    } else if (propertyBegin) {
        Expect(!pKey, cur);
        pKey = key;
    } else {
        Name = key;
    }
}

void ManifestNode::TakePropertyValue(const ManifestParser& parser, const ManifestToken& cur) {
    // With {instanceID: 0}, the colon has put the key in `pKey`, and the closing brace finds "0"
    // just before it. A repeated key keeps its last value.
    Properties.insert_or_assign(*pKey, TextBefore(parser, cur));
    pKey.reset();
}

void ManifestNode::EndLine(ManifestParser& parser, const ManifestToken& cur) {
    Expect(!propertyBegin, cur);
    const ManifestTokenPtr last = parser.LastToken();
    if (!std::exchange(valueBegin, false)) {
        if (Is(last, String))
            InnerText = last->Text;
        return;
    }
    std::string item = Require(last, "The token before a line's end").Text;
    // An item may run on into an indented next line, whose first two tokens are used up here.
    const bool isWrapped =
        cur.Type() == EOL && Is(parser.PeekNextToken(1), Tabstop) && Is(parser.PeekNextToken(2), String);
    if (isWrapped) {
        parser.GetNextToken();
        item += parser.GetNextToken()->Text;
    }
    Open(Values, tabCount, cur).Name = std::move(item);
}

}  // namespace velk
