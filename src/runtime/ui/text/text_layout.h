#pragma once

#include "runtime/ui/layout/layout.h"
#include "runtime/ui/text/markup.h"

namespace velk {

class Typeface;

/// Where each character of a text goes, and the glyphs that draw it, as the fonts shape them: with their kerning,
/// ligatures and marks.
struct TextLayout {
    struct Place {
        /// Its advance by the height of its line.
        Rect cell;
        float baseline;
    };

    /// The number of a glyph that draws nothing: a control character's, or a character that a ligature took in.
    static constexpr std::uint32_t BLANK = ~0u;

    struct Glyph {
        /// An index into `places`.
        std::size_t character;
        /// Null for a sprite's, which fills its character's cell.
        Typeface* face;
        /// In `face`, or `BLANK`.
        std::uint32_t index;
        /// The pen's place on the baseline.
        Vector2 origin;
    };

    /// Breaks lines at line feeds and where the rules of Unicode allow, to stay within `maxWidth`; a word longer than
    /// a line is cut. Characters that `typeface` lacks come from the system's font or the fallback. A sprite's
    /// character is as tall as a line of its size and as wide as its `aspect` makes it. It starts at the origin and
    /// goes down. The storage of `spent`, a layout no longer wanted, serves again.
    TextLayout(StyledText styled, Typeface& typeface, float maxWidth, float lineSpacing, TextLayout* spent = nullptr);

    /// Lays the lines out again for another width or line spacing, from the origin down as at first: the glyphs and
    /// their advances stay as they were shaped.
    void Reflow(float maxWidth, float lineSpacing);

    void AlignIn(Rect rect, Alignment alignment);

    StyledText text;
    /// One for each character.
    std::vector<Place> places;
    /// In the order of their characters: at least one for each but a line feed.
    std::vector<Glyph> glyphs;
    Vector2 size;

private:
    struct Line {
        std::size_t end;
        /// Without the blanks at which it was broken.
        float width;
    };

    struct Scratch;

    void Shape(Typeface& typeface, Scratch& scratch);
    std::size_t EndOfLine(std::size_t start, float maxWidth) const;

    std::vector<Line> m_lines;
    /// After each character: whether a line may or must end there.
    std::vector<char> m_breaks;
    /// Each glyph's origin from its character's pen place, as it was shaped.
    std::vector<Vector2> m_pens;
    /// Of the text's typeface, in ems.
    float m_ascent = 0, m_lineHeight = 0;
};

}  // namespace velk
