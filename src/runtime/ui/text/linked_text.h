#pragma once

#include "runtime/graphics/resources/sprite.h"
#include "runtime/ui/text/text.h"

namespace velk {

/// What all `LinkedText`s share.
class TextSettings final : public Asset {
public:
    static inline Ref<TextSettings> Active;

    /// That of the active settings; empty for the system's.
    static Ref<FontAsset> DefaultFont() { return Active ? Active->defaultFont : nullptr; }

    Ref<FontAsset> defaultFont;
};

/// Text whose links can be found under a pointer, and whose characters can be recoloured one by one.
/// Characters are counted as its quads are: without tags and line feeds.
class LinkedText : public Text {
public:
    struct Link {
        std::string id;
        int firstCharacter = 0;
        int characterCount = 0;
    };

    std::vector<Link> Links() const;
    /// An index into `Links`, or -1.
    int LinkAt(Vector2 screenPoint, const Ref<Camera>& camera) const;

    /// These two throw `IndexOutOfRangeException`. A colour lasts until the mesh is next built.
    Color32 CharacterColor(int character);
    void SetCharacterColor(int character, Color32 color);

    /// Kept for its owner; no tag draws from it.
    Ref<SpriteAtlas> spriteAsset;

private:
    std::size_t FirstVertexOf(int character);
};

}  // namespace velk
