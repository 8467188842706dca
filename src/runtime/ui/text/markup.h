#pragma once

#include <string>
#include <vector>

#include "base/math/color.h"

namespace velk {

struct StyledCharacter {
    char32_t character;
    Color32 color;
    float size;
    bool bold = false;
    bool italic = false;
    /// An index into `StyledText::links`, or -1.
    int link = -1;
};

struct StyledText {
    std::vector<StyledCharacter> characters;
    /// The id of each link.
    std::vector<std::string> links;

    /// With `markup`, reads <b>, <i>, <size=N>, <color=#RRGGBB[AA]> or a colour's name, and <link=ID>. A tag that is
    /// not closed lasts to the end; anything that is no such tag is plain text. Tags keep the alpha of `color`.
    static StyledText Parse(std::string_view text, Color color, float size, bool markup);
};

}  // namespace velk
