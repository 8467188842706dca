/*
 * Turns a string with tags into a list of styled characters, with the link ids and inline sprites
 * that they point to by index. Parse walks the text from the front and offers each possible tag to
 * Styles, first as a style or link, then as a sprite; what neither takes goes in as plain text,
 * one character at a time. What is open between tags lives in the stacks of Styles, whose tops
 * style the next character. ColorIn serves later, when the mesh is made.
 */
#include "runtime/ui/text/markup.h"

#include <charconv>
#include <optional>

#include "base/text/parse.h"
#include "base/text/strings.h"
#include "base/text/utf.h"

namespace velk {
namespace {

/// Also bounds the search for '>', which keeps a text full of '<' linear.
constexpr std::size_t MAX_TAG_LENGTH = 256;
// A size tag above this, or not above zero, stays in the text as typed. The size that Parse is
// given isn't checked.
constexpr float MAX_SIZE = 1000;

constexpr std::pair<std::string_view, std::string_view> COLOR_NAMES[] = {
    {"red", "#FF0000"},    {"green", "#008000"},  {"blue", "#0000FF"},   {"white", "#FFFFFF"}, {"black", "#000000"},
    {"yellow", "#FFFF00"}, {"orange", "#FFA500"}, {"purple", "#800080"}, {"cyan", "#00FFFF"},  {"grey", "#808080"}};

// A name is swapped for its digits, which are then read like typed ones. Names match in lower case
// only: Red gives none.
std::optional<Color32> ColorOf(std::string_view text) {
    for (const auto& [name, digits] : COLOR_NAMES)
        text = text == name ? digits : text;
    std::uint32_t bits = 0;
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9) ||
        std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr != text.end())
        return std::nullopt;
    // Six digits get a full alpha, so that both lengths unpack alike: #FFA500 becomes 0xFFA500FF,
    // and the shifts by 24, 16, 8 and 0 take FF, A5, 00 and FF.
    bits = text.size() == 7 ? bits << 8 | 0xFF : bits;
    const auto byte = [bits](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
    return Color32{byte(24), byte(16), byte(8), byte(0)};
}

/// Each kind of tag nests by itself, so tags may close in any order.
class Styles {
public:
    Styles(Color color, float size) : m_alpha(color.a), m_colors{Color32::From(color)}, m_sizes{size} {}

    StyledCharacter Style(char32_t character) const {
        return {character, m_colors.back(), m_sizes.back(), m_bolds.back(), m_italics.back(), m_links.back()};
    }

    /// False for what is no tag here.
    bool Apply(std::string_view tag, std::vector<std::string>& links) {
        if (tag.starts_with('/'))
            return Close(tag.substr(1));
        const std::string_view name = tag.substr(0, tag.find('='));
        const std::string_view value = Trim(tag.substr(name.size()), "=\"");

        if (tag == "b" || tag == "i") {
            (tag == "b" ? m_bolds : m_italics).push_back(true);
        } else if (const auto color = name == "color" ? ColorOf(value) : std::nullopt) {
            // The tag's alpha is multiplied by the text's, so a fade reaches coloured words too:
            // an alpha of 80 in the tag on a text at 0.5 gives about a quarter.
            m_colors.push_back(Color32::From(color->ToColor() * Color{1, 1, 1, m_alpha}));
        } else if (const auto size = name == "size" ? TryParse<float>(value) : std::nullopt;
                   size > 0 && size <= MAX_SIZE) {
            m_sizes.push_back(*size);
        } else if (name == "link") {
            // Taken before the id is added, so it is the index that the id is about to get.
            m_links.push_back(static_cast<int>(links.size()));
            links.emplace_back(value);
        } else {
            return false;
        }
        return true;
    }

private:
    // Takes the top off the stack of that kind but leaves the entry it began with, so that Style
    // has something to read. A closing tag with nothing open is refused and shows as text.
    bool Close(std::string_view name) {
        const auto pop = [name](std::string_view kind, auto& stack) {
            return name == kind && stack.size() > 1 && (stack.pop_back(), true);
        };
        return pop("b", m_bolds) || pop("i", m_italics) || pop("color", m_colors) || pop("size", m_sizes) ||
               pop("link", m_links);
    }

public:
    /// What stands in the line for a sprite; none for a tag that names no sprite.
    std::optional<StyledCharacter> Sprite(std::string_view tag, std::vector<InlineSprite>& sprites) const {
        if (!tag.starts_with("sprite "))
            return std::nullopt;
        InlineSprite sprite;
        bool named = false;
        // Attributes are cut at spaces, quoted or not, so a sprite's name can't hold one.
        for (std::string_view rest = tag.substr(7); !rest.empty();) {
            const std::size_t space = rest.find(' ');
            const std::string_view attribute = rest.substr(0, space);
            rest.remove_prefix(space == rest.npos ? rest.size() : space + 1);
            const std::string_view key = attribute.substr(0, attribute.find('='));
            const std::string_view value = Trim(attribute.substr(key.size()), "=\"");
            if (key == "name") {
                sprite.name = value;
                named = !value.empty();
            } else if (const auto index = key == "index" ? TryParse<int>(value) : std::nullopt; index >= 0) {
                sprite.index = *index;
                named = true;
            } else if (key == "tint") {
                sprite.tinted = value != "0";
            } else if (key == "color") {
                // A colour that can't be read leaves a tinted sprite in its character's; the tag
                // still counts.
                sprite.color = ColorOf(value);
            }
        }
        if (!named)
            return std::nullopt;
        // Takes the style in force here, so a sprite grows with a size tag and belongs to the link
        // around it.
        StyledCharacter stand = Style(OBJECT_REPLACEMENT);
        stand.sprite = static_cast<int>(sprites.size());
        sprites.push_back(std::move(sprite));
        return stand;
    }

private:
    float m_alpha;
    std::vector<Color32> m_colors;
    std::vector<float> m_sizes;
    std::vector<bool> m_bolds{false};
    std::vector<bool> m_italics{false};
    std::vector<int> m_links{-1};
};

}  // namespace

Color32 InlineSprite::ColorIn(Color32 character) const {
    if (tinted && !color)
        return character;
    const Color32 own = tinted ? *color : Color32{255, 255, 255, 255};
    // Adding 127 rounds to the nearest: alphas of 200 and 200 give 40127 / 255, so 157 where plain
    // division gives 156.
    return {own.r, own.g, own.b, static_cast<std::uint8_t>((own.a * character.a + 127) / 255)};
}

StyledText StyledText::Parse(std::string_view text, Color color, float size, bool markup, StyledText spent) {
    StyledText styled = std::move(spent);
    styled.characters.clear();
    styled.links.clear();
    styled.sprites.clear();
    styled.characters.reserve(text.size());
    Styles styles(color, size);
    while (!text.empty()) {
        const std::size_t end = markup && text.front() == '<' ? text.substr(0, MAX_TAG_LENGTH).find('>') : text.npos;
        const std::string_view tag = end == text.npos ? std::string_view() : text.substr(1, end - 1);
        if (end != text.npos && styles.Apply(tag, styled.links)) {
            text.remove_prefix(end + 1);
        } else if (const auto sprite = end == text.npos ? std::nullopt : styles.Sprite(tag, styled.sprites)) {
            styled.characters.push_back(*sprite);
            text.remove_prefix(end + 1);
        } else if (const auto byte = static_cast<unsigned char>(text.front()); byte < 0x80) {
            // Most characters of most texts are ASCII, which needs no decoding.
            styled.characters.push_back(styles.Style(byte));
            // After a refused tag only its '<' is taken and the rest is read again, so a good tag
            // that starts inside a bad one still counts.
            text.remove_prefix(1);
        } else {
            styled.characters.push_back(styles.Style(TakeCharacter(text)));
        }
    }
    return styled;
}

}  // namespace velk
