#include "runtime/ui/text/linked_text.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(TextSettings, "TextSettings").Base<Asset>().Field("defaultFont", &TextSettings::defaultFont);
VELK_REGISTER_TYPE(LinkedText, "LinkedText").Base<Text>().Field("spriteAsset", &LinkedText::spriteAsset);

std::vector<LinkedText::Link> LinkedText::Links() const {
    const StyledText styled = GetLayout().text;
    std::vector<Link> links;
    for (const std::string& id : styled.links)
        links.push_back({id});

    int index = 0;
    for (const StyledCharacter& one : styled.characters) {
        if (one.character == '\n')
            continue;
        if (one.link >= 0 && links[one.link].characterCount++ == 0)
            links[one.link].firstCharacter = index;
        ++index;
    }
    return links;
}

int LinkedText::LinkAt(Vector2 screenPoint, const Ref<Camera>& camera) const {
    const std::optional<Vector2> point = GetUiRect()->ScreenToLocalPoint(screenPoint, camera);
    const TextLayout layout = GetLayout();
    for (std::size_t i = 0; point && i < layout.places.size(); ++i)
        if (layout.places[i].cell.Contains(*point))
            return layout.text.characters[i].link;
    return -1;
}

// Counted from the end, because an outline puts its copies in front.
std::size_t LinkedText::FirstVertexOf(int character) {
    const auto count = std::ranges::count_if(GetLayout().text.characters,
                                             [](const StyledCharacter& one) { return one.character != '\n'; });
    if (character < 0 || character >= count)
        ThrowIndexOutOfRange(character, count);
    return GetMesh().vertices.size() - 4 * (count - character);
}

Color32 LinkedText::CharacterColor(int character) {
    return At(GetMesh().vertices, FirstVertexOf(character)).color;
}

void LinkedText::SetCharacterColor(int character, Color32 color) {
    const std::size_t first = FirstVertexOf(character);
    for (std::size_t corner = 0; corner < 4; ++corner)
        At(EditMesh().vertices, first + corner).color = color;
}

}  // namespace velk
