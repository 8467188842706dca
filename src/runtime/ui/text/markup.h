#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/math/color.h"
#include "base/math/shapes.h"

namespace velk {

inline constexpr char32_t OBJECT_REPLACEMENT = 0xFFFC;

struct StyledCharacter {
    char32_t character;
    Color32 color;
    float size;
    bool bold = false;
    bool italic = false;
    /// An index into `StyledText::links`, or -1.
    int link = -1;
    /// An index into `StyledText::sprites`, or -1. Such a character is `OBJECT_REPLACEMENT`.
    int sprite = -1;
};

/// A picture that takes a place in the line, as `<sprite name=N>` or `<sprite index=N>` asks.
struct InlineSprite {
    std::string name;
    /// When it has no name.
    int index = -1;
    /// Drawn in its character's colour, unless the tag says tint=0 or names a colour of its own.
    bool tinted = true;
    std::optional<Color32> color;

    /// Filled in from the sprite asset by whoever draws it: where in the asset's texture, and width by height.
    Rect uv;
    float aspect = 1;

    /// As it is drawn in a character of that colour, whose alpha it keeps.
    Color32 ColorIn(Color32 character) const;
};

struct StyledText {
    std::vector<StyledCharacter> characters;
    /// The id of each link.
    std::vector<std::string> links;
    std::vector<InlineSprite> sprites;

    /// With `markup`, reads <b>, <i>, <size=N>, <color=#RRGGBB[AA]> or a colour's name, <link=ID> and <sprite name=N>
    /// or <sprite index=N> (with tint=0 or color=#RRGGBB[AA] after it). A tag that is not closed lasts to the end;
    /// anything that is no such tag is plain text. Tags keep the alpha of `color`. Fills `spent`, a text no longer
    /// wanted, so that its storage serves again.
    static StyledText Parse(std::string_view text, Color color, float size, bool markup, StyledText spent = {});
};

}  // namespace velk
