#include "runtime/ui/text/text_layout.h"

#include "runtime/ui/text/glyph_atlas.h"

namespace velk {
namespace {

constexpr char32_t FIRST_IDEOGRAPHIC = 0x2E80;
constexpr std::u32string_view NEVER_FIRST = U" ，。、！？；：）》」』”’…,.!?;:)";

/// A text given exactly its preferred width must not wrap because of rounding.
constexpr float WIDTH_TOLERANCE = 0.01f;

bool MayBreakBetween(char32_t before, char32_t after) {
    return (before == ' ' || before >= FIRST_IDEOGRAPHIC || after >= FIRST_IDEOGRAPHIC) &&
           NEVER_FIRST.find(after) == NEVER_FIRST.npos;
}

}  // namespace

TextLayout::TextLayout(StyledText styled, Typeface& typeface, float maxWidth, float lineSpacing)
    : text(std::move(styled)) {
    const std::vector<StyledCharacter>& characters = text.characters;
    places.reserve(characters.size());
    for (const StyledCharacter& one : characters)
        places.push_back({{.width = one.character < ' ' ? 0 : typeface.Advance(one.character) * one.size}});

    float top = 0;
    for (std::size_t start = 0; start < characters.size(); start = m_lines.back().end) {
        const std::size_t end = EndOfLine(start, maxWidth + WIDTH_TOLERANCE);
        const float fontSize =
            std::ranges::max(std::span(characters).subspan(start, end - start), {}, &StyledCharacter::size).size;
        const float height = typeface.LineHeight() * fontSize;
        const bool wrapped = end < characters.size() && characters[end - 1].character != '\n';

        float x = 0, width = 0;
        for (std::size_t i = start; i < end; ++i) {
            places[i] = {{x, top - height, places[i].cell.width, height}, top - typeface.Ascent() * fontSize};
            x += places[i].cell.width;
            width = wrapped && characters[i].character == ' ' ? width : x;
        }
        m_lines.push_back({end, width});
        size = {std::max(size.x, width), height - top};
        top -= height * lineSpacing;
    }
}

std::size_t TextLayout::EndOfLine(std::size_t start, float maxWidth) const {
    const std::vector<StyledCharacter>& characters = text.characters;
    std::size_t lastBreak = start;
    float width = 0;
    for (std::size_t i = start; i < characters.size(); ++i) {
        if (characters[i].character == '\n')
            return i + 1;
        if (i > start && MayBreakBetween(characters[i - 1].character, characters[i].character))
            lastBreak = i;
        width += places[i].cell.width;
        if (width > maxWidth && i > start && characters[i].character != ' ')
            return lastBreak > start ? lastBreak : i;
    }
    return characters.size();
}

void TextLayout::AlignIn(Rect rect, Alignment alignment) {
    const float top = rect.Max().y - (rect.height - size.y) * AlignmentFraction(alignment, 1);
    std::size_t i = 0;
    for (const Line& line : m_lines) {
        for (const float left = rect.x + (rect.width - line.width) * AlignmentFraction(alignment, 0); i < line.end;
             ++i) {
            places[i].cell.x += left;
            places[i].cell.y += top;
            places[i].baseline += top;
        }
    }
}

}  // namespace velk
