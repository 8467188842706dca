#include "runtime/ui/text/text_layout.h"

#include <hb.h>
#include <linebreak.h>

#include "runtime/ui/text/glyph_atlas.h"

namespace velk {
namespace {

/// A text given exactly its preferred width must not wrap because of rounding.
constexpr float WIDTH_TOLERANCE = 0.01f;

bool IsMark(char32_t character) {
    // No mark comes before the combining diacritics or among the ideographs.
    if (character < 0x300 || (character >= 0x3400 && character < 0xA000))
        return false;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
        default: return false;
    }
}

bool IsRegionalIndicator(char32_t character) {
    return character >= 0x1F1E6 && character <= 0x1F1FF;
}

/// Marks after each character whether a line may or must end there. The line breaker fails an assertion on a regional
/// indicator, half of a flag, and on U+FFFF, which it takes for the end of its text: so, for it, the first is an
/// ideograph and the second the replacement character, and the two halves of a flag are kept together.
void FindBreaks(const std::vector<StyledCharacter>& characters, std::vector<std::uint32_t>& codepoints,
                std::vector<char>& breaks) {
    bool flags = false;
    for (std::uint32_t& one : codepoints) {
        if (one == 0xFFFF) {
            one = 0xFFFD;
        } else if (IsRegionalIndicator(one)) {
            one = U'一';
            flags = true;
        }
    }
    breaks.resize(codepoints.size());
    set_linebreaks_utf32(codepoints.data(), codepoints.size(), nullptr, breaks.data());
    for (std::size_t i = 0; flags && i + 1 < characters.size(); ++i) {
        if (IsRegionalIndicator(characters[i].character) && IsRegionalIndicator(characters[i + 1].character)) {
            breaks[i] = breaks[i] == LINEBREAK_ALLOWBREAK ? LINEBREAK_NOBREAK : breaks[i];
            ++i;
        }
    }
}

}  // namespace

/// What shaping and breaking a text need for a while: kept, so that a text laid out again allocates less.
struct TextLayout::Scratch {
    Scratch() {
        static const bool initialised = (init_linebreak(), true);
        (void)initialised;
    }
    ~Scratch() { hb_buffer_destroy(buffer); }

    std::vector<Typeface*> faces;
    std::vector<std::uint32_t> codepoints;
    hb_buffer_t* buffer = hb_buffer_create();
};

TextLayout::TextLayout(StyledText styled, Typeface& typeface, float maxWidth, float lineSpacing, TextLayout* spent)
    : text(std::move(styled)), m_ascent(typeface.Ascent()), m_lineHeight(typeface.LineHeight()) {
    if (spent) {
        places = std::move(spent->places);
        glyphs = std::move(spent->glyphs);
        m_lines = std::move(spent->m_lines);
        m_breaks = std::move(spent->m_breaks);
        m_pens = std::move(spent->m_pens);
        places.clear();
        glyphs.clear();
    }
    places.resize(text.characters.size());
    static thread_local Scratch scratch;
    Shape(typeface, scratch);
    FindBreaks(text.characters, scratch.codepoints, m_breaks);
    m_pens.resize(glyphs.size());
    std::ranges::transform(glyphs, m_pens.begin(), &Glyph::origin);
    Reflow(maxWidth, lineSpacing);
}

void TextLayout::Reflow(float maxWidth, float lineSpacing) {
    const std::vector<StyledCharacter>& characters = text.characters;
    m_lines.clear();
    size = {};
    float top = 0;
    for (std::size_t start = 0; start < characters.size(); start = m_lines.back().end) {
        const std::size_t end = EndOfLine(start, maxWidth + WIDTH_TOLERANCE);
        const float fontSize =
            std::ranges::max(std::span(characters).subspan(start, end - start), {}, &StyledCharacter::size).size;
        const float height = m_lineHeight * fontSize;
        const bool wrapped = end < characters.size() && characters[end - 1].character != '\n';

        float x = 0, width = 0;
        for (std::size_t i = start; i < end; ++i) {
            places[i] = {{x, top - height, places[i].cell.width, height}, top - m_ascent * fontSize};
            x += places[i].cell.width;
            width = wrapped && characters[i].character == ' ' ? width : x;
        }
        m_lines.push_back({end, width});
        size = {std::max(size.x, width), height - top};
        top -= height * lineSpacing;
    }
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        const Place& place = places[glyphs[g].character];
        glyphs[g].origin = m_pens[g] + Vector2{place.cell.x, place.baseline};
    }
}

// Runs of one face and size are shaped together; a glyph's origin is kept from its character's pen place until the
// lines are known.
void TextLayout::Shape(Typeface& typeface, Scratch& scratch) {
    const std::vector<StyledCharacter>& characters = text.characters;
    const std::size_t count = characters.size();
    std::vector<Typeface*>& faces = scratch.faces;
    std::vector<std::uint32_t>& codepoints = scratch.codepoints;
    faces.assign(count, nullptr);
    codepoints.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t character = codepoints[i] = characters[i].character;
        if (character < ' ')
            continue;
        // A mark stays in the face of its letter, which knows where to put it; a sprite goes with what is before it,
        // so that it doesn't cut the run.
        const bool follows = i > 0 && faces[i - 1] && (characters[i].sprite >= 0 || IsMark(character));
        faces[i] = follows && (characters[i].sprite >= 0 || faces[i - 1]->Has(character)) ? faces[i - 1]
                   : characters[i].sprite >= 0                                            ? &typeface
                                                                                          : &typeface.Having(character);
    }

    hb_buffer_t* const buffer = scratch.buffer;
    const float spriteHeight = typeface.LineHeight();
    glyphs.reserve(count);
    for (std::size_t start = 0, end = 0; start < count; start = end) {
        const StyledCharacter& first = characters[start];
        Typeface* const face = faces[start];
        if (!face) {
            end = start + 1;
            if (first.character != '\n')
                glyphs.push_back({start, &typeface, BLANK, {}});
            continue;
        }
        for (end = start + 1; end < count && faces[end] == face && characters[end].size == first.size;)
            ++end;

        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, codepoints.data(), static_cast<int>(count), static_cast<unsigned>(start),
                            static_cast<int>(end - start));
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_buffer_guess_segment_properties(buffer);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_shape(face->Shaper(), buffer, nullptr, 0);

        unsigned length = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        const float unit = first.size / static_cast<float>(hb_face_get_upem(hb_font_get_face(face->Shaper())));
        std::size_t next = start;
        for (unsigned g = 0; g < length; ++g) {
            const std::size_t cluster = infos[g].cluster;
            // The characters that a ligature took in have no glyph of their own.
            for (; next < cluster; ++next)
                glyphs.push_back({next, face, BLANK, {}});
            next = cluster + 1;
            float& pen = places[cluster].cell.width;
            if (const int sprite = characters[cluster].sprite; sprite >= 0) {
                pen = text.sprites[sprite].aspect * spriteHeight * characters[cluster].size;
                glyphs.push_back({cluster, nullptr, 0, {}});
                continue;
            }
            glyphs.push_back({cluster,
                              face,
                              infos[g].codepoint,
                              {pen + positions[g].x_offset * unit, positions[g].y_offset * unit}});
            pen += positions[g].x_advance * unit;
        }
        for (; next < end; ++next)
            glyphs.push_back({next, face, BLANK, {}});
    }
}

std::size_t TextLayout::EndOfLine(std::size_t start, float maxWidth) const {
    const std::vector<StyledCharacter>& characters = text.characters;
    std::size_t lastBreak = start;
    float width = 0;
    for (std::size_t i = start; i < characters.size(); ++i) {
        if (characters[i].character == '\n')
            return i + 1;
        if (i > start && m_breaks[i - 1] == LINEBREAK_ALLOWBREAK)
            lastBreak = i;
        width += places[i].cell.width;
        if (width > maxWidth && i > start && characters[i].character != ' ')
            return lastBreak > start ? lastBreak : i;
    }
    return characters.size();
}

void TextLayout::AlignIn(Rect rect, Alignment alignment) {
    const float top = rect.Max().y - (rect.height - size.y) * AlignmentFraction(alignment, 1);
    std::size_t i = 0, g = 0;
    for (const Line& line : m_lines) {
        const Vector2 shift{rect.x + (rect.width - line.width) * AlignmentFraction(alignment, 0), top};
        for (; i < line.end; ++i) {
            places[i].cell.x += shift.x;
            places[i].cell.y += shift.y;
            places[i].baseline += shift.y;
        }
        for (; g < glyphs.size() && glyphs[g].character < line.end; ++g)
            glyphs[g].origin += shift;
    }
}

}  // namespace velk
