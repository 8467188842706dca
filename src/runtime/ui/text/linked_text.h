#pragma once

#include <set>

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

/// Draws the inline sprites of the `LinkedText` above it, from its sprite asset's texture. Internal to the UI
/// runtime: the text makes it when it first shows a sprite.
class TextSprites final : public Graphic {
public:
    Ref<Texture> MainTexture() const override;
    static void Describe(TypeBuilder<TextSprites>& type);

protected:
    void BuildMesh(MeshData& mesh) override;
};

/// Text whose links can be found under a pointer, and whose characters can be recoloured one by one, with pictures
/// from its sprite asset in its lines. Characters are counted without tags and line feeds; a sprite is one.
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

    /// What <sprite name=N> and <sprite index=N> draw from: N names a sprite, or counts them from 0.
    const Ref<SpriteAtlas>& GetSpriteAsset() const { return m_spriteAsset; }
    void SetSpriteAsset(Ref<SpriteAtlas> asset);

    static void Describe(TypeBuilder<LinkedText>& type);

protected:
    void BuildMesh(MeshData& mesh) override;
    /// A sprite that the asset lacks is logged once for each name or number.
    bool FindSprite(InlineSprite& sprite) const override;
    Object* SpriteSource() const override { return m_spriteAsset.Get(); }

private:
    /// The first of the character's quads, and how many it has.
    std::pair<std::size_t, std::size_t> VerticesOf(int character);

    Ref<SpriteAtlas> m_spriteAsset;
    Ref<TextSprites> m_sprites;
    mutable std::set<std::string, std::less<>> m_missingSprites;
};

}  // namespace velk
