/*
 * Checks that a text resized after layout matches one laid out at its final size. Both texts live
 * on one canvas and are reused by later inputs, so a run first sets both sizes and both strings
 * anew. The first layout is also checked on its own: links and glyphs must stay within the mesh
 * and the character list, and the preferred height must be finite.
 */
#include "fuzz/support/target.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/text/linked_text.h"

namespace velk {
namespace {

Ref<LinkedText> MadeText(const Ref<Transform>& canvas) {
    const Ref<UiRect> area = UiRect::Create("Text", canvas);
    const auto made = area->GetSceneObject()->AddComponent<LinkedText>();
    const auto asset = MakeRef<SpriteAtlas>();
    asset->texture = MakeRef<Texture2D>(16, 8);
    asset->sprites.Add("a", {{0, 0, 8, 8}});
    asset->sprites.Add("b", {{8, 0, 8, 8}});
    made->SetSpriteAsset(asset);
    return made;
}

/// Whether the two are laid out alike, glyph by glyph.
bool Alike(const TextLayout& one, const TextLayout& other) {
    const auto samePlace = [](const TextLayout::Place& a, const TextLayout::Place& b) {
        return a.cell == b.cell && a.baseline == b.baseline;
    };
    const auto sameGlyph = [](const TextLayout::Glyph& a, const TextLayout::Glyph& b) {
        return a.character == b.character && a.face == b.face && a.index == b.index && a.origin == b.origin;
    };
    return one.size == other.size && std::ranges::equal(one.places, other.places, samePlace) &&
           std::ranges::equal(one.glyphs, other.glyphs, sameGlyph);
}

}  // namespace

// The text is laid out at one width and then at another, which keeps its shaping; a text laid out at the second
// width from the start must come out the same.
VELK_FUZZ_TARGET(input) {
    static const Ref<Transform> canvas = SceneObject::Create()->AddComponent<Canvas>()->GetTransform();
    static const Ref<LinkedText> text = MadeText(canvas), fresh = MadeText(canvas);
    // Widths run from 20 to 419; an input of 450 bytes gives 20 + 50 = 70.
    const float width = 20 + static_cast<float>(input.size() % 400);
    text->GetUiRect()->SetSizeDelta({300, 100});
    fresh->GetUiRect()->SetSizeDelta({width, 100});
    text->SetText(std::string(AsText(input)));
    // Takes the string back from the first text, so both are given the same one even if SetText
    // changes it.
    fresh->SetText(text->GetText());
    Canvas::UpdateAll();
    const TextLayout& layout = text->GetLayout();
    // Four vertices a character: a link of 2 characters from character 3 needs at least 20.
    for (const LinkedText::Link& link : text->Links())
        fuzz::Expect((link.firstCharacter + link.characterCount) * 4u <= text->GetMesh().vertices.size());
    for (const TextLayout::Glyph& glyph : layout.glyphs)
        fuzz::Expect(glyph.character < layout.places.size() &&
                     (glyph.face || layout.text.characters[glyph.character].sprite >= 0));
    fuzz::Expect(text->GetMesh().vertices.size() >= layout.glyphs.size() * 4);
    fuzz::Expect(std::isfinite(text->PreferredHeight()));

    text->GetUiRect()->SetSizeDelta({width, 100});
    fuzz::Expect(Alike(text->GetLayout(), fresh->GetLayout()));
}

}  // namespace velk
