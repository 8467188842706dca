#pragma once

#include "runtime/ui/layout/layout.h"
#include "runtime/ui/text/markup.h"

namespace velk {

class Typeface;

/// Where each character of a text goes.
struct TextLayout {
    struct Place {
        /// Its advance by the height of its line.
        Rect cell;
        float baseline;
    };

    /// Breaks lines at line feeds and, to stay within `maxWidth`, after blanks and between Chinese characters; a word
    /// longer than a line is cut. It starts at the origin and goes down.
    TextLayout(StyledText styled, Typeface& typeface, float maxWidth, float lineSpacing);

    void AlignIn(Rect rect, Alignment alignment);

    StyledText text;
    /// One for each character.
    std::vector<Place> places;
    Vector2 size;

private:
    struct Line {
        std::size_t end;
        /// Without the blanks at which it was broken.
        float width;
    };

    std::size_t EndOfLine(std::size_t start, float maxWidth) const;

    std::vector<Line> m_lines;
};

}  // namespace velk
