/*
 * Keeps the text's sprite atlas loaded through `ZoGUITools::LoadAssetAction`, switches the text to
 * gray and back, and darkens a link while it is pressed. A press goes through `LinkUnder` to
 * `SelectLink`, which remembers the link in `m_selectedLink` and has `ShadeLink` recolour its
 * characters. Release and exit both select `NO_LINK`, so whichever comes second changes no colour.
 */
#include "ui/controls/lazy_load_text_pro.h"

#include "base/reflection/describe.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {
namespace {

// The two factors must stay reciprocal (0.8 * 1.25 = 1), since a release undoes a press by
// multiplying again: a channel of 200 becomes 160, then 200.
constexpr float DARKEN = 0.8f;
constexpr float RESTORE = 1.25f;

Color32 Shaded(Color32 color, float factor) {
    const auto scale = [factor](float channel) { return Math::ToInt<std::uint8_t>(channel * factor); };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

}  // namespace

VELK_REGISTER_TYPE(LazyLoadTextPro, "ZoGUI.LazyLoadTextPro")
    .Base<LinkedText>()
    .Field("fontName", &LazyLoadTextPro::fontName)
    .Field("spriteName", &LazyLoadTextPro::spriteName)
    .Field("grayColor", &LazyLoadTextPro::grayColor);

void LazyLoadTextPro::CheckResource() {
    if (!ZoGUITools::LoadAssetAction)
        return;
    // The old sprite is released before a new one is requested, so the method can be called again
    // after `spriteName` changes. An empty name requests nothing.
    ReleaseSprite();
    SetFont(TextSettings::DefaultFont());
    if (!spriteName.empty())
        spriteResLoader.Hold(ZoGUITools::LoadAssetAction(spriteName, TypeOf<SpriteAtlas>(),
                                                         {this, &LazyLoadTextPro::loadSpriteCallback},
                                                         ZoEngine::LoadPriority::Prior));
}

void LazyLoadTextPro::ReleaseSprite() {
    if (ZoGUITools::LoadAssetAction && spriteResLoader.Release())
        SetSpriteAsset({});
}

void LazyLoadTextPro::loadSpriteCallback(const std::string&, const Ref<Object>& asset) {
    if (const Ref<SpriteAtlas> atlas = asset.As<SpriteAtlas>())
        SetSpriteAsset(atlas);
}

void LazyLoadTextPro::SetGray(bool gray) {
    // A repeated call must stop here: a second `SetGray(true)` would save the gray as `initColor`
    // and lose the real colour.
    if (std::exchange(isGray, gray) == gray)
        return;
    if (gray) {
        initColor = GetColor();
        if (!outline)
            outline = GetSceneObject()->GetComponent<Outline>();
        if (outline)
            outlineColor = outline->GetColor();
    }
    SetColor(gray ? grayColor : initColor);
    if (outline)
        outline->SetColor(gray ? Color::Black() : outlineColor);
}

void LazyLoadTextPro::OnPointerDown(PointerEventData& data) {
    SelectLink(LinkUnder(data));
}

void LazyLoadTextPro::OnPointerExit(PointerEventData&) {
    isHoveringObject = false;
    SelectLink(NO_LINK);
}

void LazyLoadTextPro::OnPointerClick(PointerEventData& data) {
    if (const int link = LinkUnder(data); link == NO_LINK)
        OnClickNotLink.SafeInvoke();
    else
        OnClickLink.SafeInvoke(At(Links(), link).id);
}

int LazyLoadTextPro::LinkUnder(const PointerEventData& data) const {
    return LinkAt(data.position, ZoGUITools::UICamera);
}

void LazyLoadTextPro::SelectLink(int link) {
    if (link == m_selectedLink)
        return;
    // The old link is restored before the new one darkens. When link 2 is let go, this shades link
    // 2 by 1.25, and the next call returns at once because `NO_LINK` is negative.
    ShadeLink(std::exchange(m_selectedLink, link), RESTORE);
    ShadeLink(link, DARKEN);
}

void LazyLoadTextPro::ShadeLink(int link, float factor) {
    // The text may have changed, and lost the link, since the press.
    const std::vector<Link> links = Links();
    if (link < 0 || link >= std::ssize(links))
        return;
    const int first = links[link].firstCharacter;
    for (int character = first; character < first + links[link].characterCount; ++character)
        SetCharacterColor(character, Shaded(CharacterColor(character), factor));
}

}  // namespace velk::ZoGUI
