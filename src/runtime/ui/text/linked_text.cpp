/*
 * Extends Text with links, sprites set among the characters, and colours for single characters.
 * The sprites come from a texture of their own, so a child object, TextSprites, draws them,
 * reading the layout and the finished mesh of the LinkedText above it. The text's mesh must
 * therefore be built first, and whatever changes it marks the child dirty. Both rely on the
 * glyphs' quads being the last in the mesh, four vertices to each glyph of the layout.
 */
#include "runtime/ui/text/linked_text.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/system/log.h"

namespace velk {

VELK_REGISTER_TYPE(TextSettings, "TextSettings").Base<Asset>().Field("defaultFont", &TextSettings::defaultFont);
VELK_REGISTER_TYPE(LinkedText, "LinkedText");
VELK_REGISTER_TYPE(TextSprites, "TextSprites");

void LinkedText::Describe(TypeBuilder<LinkedText>& type) {
    type.Base<Text>().Field("spriteAsset", &LinkedText::m_spriteAsset);
}

void TextSprites::Describe(TypeBuilder<TextSprites>& type) {
    type.Base<Graphic>();
}

Ref<Texture> TextSprites::MainTexture() const {
    const Ref<LinkedText> text =
        GetTransform()->Parent() ? GetTransform()->Parent()->GetSceneObject()->GetComponent<LinkedText>() : nullptr;
    return text && text->GetSpriteAsset() ? text->GetSpriteAsset()->texture : Graphic::MainTexture();
}

void TextSprites::BuildMesh(MeshData& mesh) {
    const Ref<Transform> parent = GetTransform()->Parent();
    const Ref<LinkedText> text = parent ? parent->GetSceneObject()->GetComponent<LinkedText>() : nullptr;
    if (!text || !text->IsActiveAndEnabled())
        return;
    // Of the child's own colour just the alpha counts; the tint comes from the text's quads.
    const Color alpha{1, 1, 1, GetColor().a};
    const TextLayout& layout = text->GetLayout();
    // Each sprite in the colour of its character's quad in the text, which a recoloured character changes.
    const std::vector<Vertex>& quads = text->GetMesh().vertices;
    // A mesh with too few vertices doesn't match the layout, and the subtraction below would wrap
    // round.
    if (quads.size() < 4 * layout.glyphs.size())
        return;
    // With 3 glyphs and 24 vertices, the first 12 are copies: the glyphs begin at 12, and glyph 2
    // at 12 + 8 = 20.
    const std::size_t first = quads.size() - 4 * layout.glyphs.size();
    for (std::size_t g = 0; g < layout.glyphs.size(); ++g) {
        const TextLayout::Glyph& glyph = layout.glyphs[g];
        if (glyph.face)
            continue;
        const InlineSprite& sprite = layout.text.sprites[layout.text.characters[glyph.character].sprite];
        const Color32 color = Color32::From(quads[first + 4 * g].color.ToColor() * alpha);
        const Rect cell = layout.places[glyph.character].cell;
        // Cells are in the text's space and the mesh is in the child's, so corners go through
        // world space. Two corners are enough as long as the child is not turned against its
        // parent.
        const auto here = [&](Vector2 corner) {
            const Vector3 point =
                GetTransform()->InverseTransformPoint(parent->TransformPoint({corner.x, corner.y, 0}));
            return Vector2{point.x, point.y};
        };
        const Vector2 low = here(cell.Min()), high = here(cell.Max());
        mesh.AddRect({low.x, low.y, high.x - low.x, high.y - low.y}, color, sprite.uv);
    }
}

void LinkedText::SetSpriteAsset(Ref<SpriteAtlas> asset) {
    if (asset == m_spriteAsset)
        return;
    m_spriteAsset = std::move(asset);
    // A name missing from the old asset may be reported again for the new one. The layout is
    // redone as well, because another sprite can have another aspect.
    m_missingSprites.clear();
    SetVerticesDirty();
    SetLayoutDirty();
}

// A negative index means a lookup by name; otherwise the index counts entries in the order the
// collection is iterated. On failure the sprite is left untouched, and each missing name is logged
// once per asset.
bool LinkedText::FindSprite(InlineSprite& sprite) const {
    const auto* entry = !m_spriteAsset     ? nullptr
                        : sprite.index < 0 ? m_spriteAsset->sprites.TryGet(sprite.name)
                        : sprite.index < std::ssize(m_spriteAsset->sprites)
                            ? &std::next(m_spriteAsset->sprites.begin(), sprite.index)->second
                            : nullptr;
    if (!entry || !m_spriteAsset->texture) {
        const std::string name = sprite.index < 0 ? sprite.name : Format("#{0}", sprite.index);
        if (m_missingSprites.insert(name).second)
            Log::Warning(Format("The text '{0}' shows no sprite '{1}': its sprite asset has none.",
                                GetSceneObject()->Name(), name));
        return false;
    }
    const Vector2 texture{static_cast<float>(m_spriteAsset->texture->Width()),
                          static_cast<float>(m_spriteAsset->texture->Height())};
    // Half a texel in from each edge, so that filtering never takes in the sprite beside it.
    const Rect inner{entry->rect.x + 0.5f, entry->rect.y + 0.5f, std::max(entry->rect.width - 1, 0.0f),
                     std::max(entry->rect.height - 1, 0.0f)};
    sprite.uv = {inner.x / texture.x, inner.y / texture.y, inner.width / texture.x, inner.height / texture.y};
    sprite.aspect = entry->rect.height > 0 ? entry->rect.width / entry->rect.height : 1;
    return true;
}

void LinkedText::BuildMesh(MeshData& mesh) {
    Text::BuildMesh(mesh);
    const bool hasSprites =
        std::ranges::any_of(GetLayout().glyphs, [](const TextLayout::Glyph& glyph) { return !glyph.face; });
    // The child is made when the first sprite appears and kept from then on. It is marked dirty
    // even if no sprite is left, so that the old ones vanish.
    if (hasSprites && !m_sprites) {
        const Ref<UiRect> area = UiRect::Create("Sprites", GetTransform());
        area->SetAnchors({0, 0}, {1, 1});
        area->SetOffsets({}, {});
        m_sprites = area->GetSceneObject()->AddComponent<TextSprites>();
        m_sprites->raycastTarget = false;
    }
    if (m_sprites)
        m_sprites->SetVerticesDirty();
}

std::vector<LinkedText::Link> LinkedText::Links() const {
    const StyledText& styled = GetLayout().text;
    std::vector<Link> links;
    for (const std::string& id : styled.links)
        links.push_back({id});

    int index = 0;
    for (const StyledCharacter& one : styled.characters) {
        if (one.character == '\n')
            continue;
        // Line breaks take no number. For "a", a break and a linked "bc", the link starts at 1 and
        // has 2 characters; a link without characters keeps a count of 0.
        if (one.link >= 0 && links[one.link].characterCount++ == 0)
            links[one.link].firstCharacter = index;
        ++index;
    }
    return links;
}

int LinkedText::LinkAt(Vector2 screenPoint, const Ref<Camera>& camera) const {
    const std::optional<Vector2> point = GetUiRect()->ScreenToLocalPoint(screenPoint, camera);
    const TextLayout& layout = GetLayout();
    // A point that cannot be converted ends the loop at once and gives -1, as does one outside
    // every cell.
    for (std::size_t i = 0; point && i < layout.places.size(); ++i)
        if (layout.places[i].cell.Contains(*point))
            return layout.text.characters[i].link;
    return -1;
}

// Counted from the end, because an outline puts its copies in front.
std::pair<std::size_t, std::size_t> LinkedText::VerticesOf(int character) {
    const TextLayout& layout = GetLayout();
    std::size_t first = 0, count = 0;
    int seen = -1;
    for (std::size_t g = 0; g < layout.glyphs.size(); ++g) {
        // Neighbouring glyphs of one character count as one. For glyphs of characters 0, 0 and 2,
        // number 1 is the third glyph; in a mesh of 12 vertices it starts at 12 - 4 * (3 - 2) = 8.
        if (g == 0 || layout.glyphs[g].character != layout.glyphs[g - 1].character)
            ++seen;
        if (seen == character)
            count += count == 0 ? (first = g, 1) : 1;
    }
    // Checked after the walk, since the number of characters is known only then.
    if (character < 0 || character > seen)
        ThrowIndexOutOfRange(character, seen + 1);
    return {GetMesh().vertices.size() - 4 * (layout.glyphs.size() - first), 4 * count};
}

Color32 LinkedText::CharacterColor(int character) {
    return At(GetMesh().vertices, VerticesOf(character).first).color;
}

// Writes to the mesh alone and leaves the outline's copies as they are. Sprites take their colour
// from these quads, so they have to be drawn anew.
void LinkedText::SetCharacterColor(int character, Color32 color) {
    const auto [first, count] = VerticesOf(character);
    for (std::size_t corner = 0; corner < count; ++corner)
        At(EditMesh().vertices, first + corner).color = color;
    if (m_sprites)
        m_sprites->SetVerticesDirty();
}

}  // namespace velk
