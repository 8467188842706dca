#include "fuzz/support/target.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/text/linked_text.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    static const Ref<LinkedText> text = [] {
        const auto made = SceneObject::Create()->AddComponent<Canvas>()->GetSceneObject()->AddComponent<LinkedText>();
        const auto asset = MakeRef<SpriteAtlas>();
        asset->texture = MakeRef<Texture2D>(16, 8);
        asset->sprites.Add("a", {{0, 0, 8, 8}});
        asset->sprites.Add("b", {{8, 0, 8, 8}});
        made->SetSpriteAsset(asset);
        return made;
    }();
    text->SetText(std::string(AsText(input)));
    Canvas::UpdateAll();
    const TextLayout& layout = text->GetLayout();
    for (const LinkedText::Link& link : text->Links())
        fuzz::Expect((link.firstCharacter + link.characterCount) * 4u <= text->GetMesh().vertices.size());
    for (const TextLayout::Glyph& glyph : layout.glyphs)
        fuzz::Expect(glyph.character < layout.places.size() &&
                     (glyph.face || layout.text.characters[glyph.character].sprite >= 0));
    fuzz::Expect(text->GetMesh().vertices.size() >= layout.glyphs.size() * 4);
    fuzz::Expect(std::isfinite(text->PreferredHeight()));
}

}  // namespace velk
