/*
 * Gives a text its words and its font. OnStart looks up the words by LocalizeSN unless SetText
 * came first, then loads the font, whose handle is held until it is released. SetGray works apart
 * from this and switches the colour and the outlines.
 */
#include "ui/controls/lazy_load_text.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "config/local_utils.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(LazyLoadText, "ZoGUI.LazyLoadText")
    .Base<Text>()
    .Field("fontName", &LazyLoadText::fontName)
    .Field("LocalizeSN", &LazyLoadText::LocalizeSN)
    .Field("grayColor", &LazyLoadText::grayColor)
    .Field("mPresetFontToolSettingID", &LazyLoadText::mPresetFontToolSettingID);

void LazyLoadText::SetText(std::string text) {
    setText = true;
    Text::SetText(std::move(text));
}

void LazyLoadText::SetGray(bool gray) {
    // A repeated call has to stop here, or initColor would take the gray colour and the former one
    // would be lost.
    if (std::exchange(isGray, gray) == gray)
        return;
    if (gray)
        initColor = GetColor();
    SetColor(gray ? grayColor : initColor);

    // Looked up at the first change and then kept, even if empty; outlines added later are not
    // reached.
    if (!outline)
        outline = GetSceneObject()->GetComponents<Outline>();
    for (const Ref<Outline>& effect : *outline)
        if (effect)
            effect->SetEnabled(!gray);
}

std::string LazyLoadText::GetNodePath() const {
    std::string path;
    // Climbs from the text to the root and puts each name in front, so "/Label" becomes
    // "/Panel/Label".
    for (Ref<Transform> node = GetTransform(); node; node = node->Parent())
        path.insert(0, "/" + node->Name());
    return path;
}

void LazyLoadText::CheckResource() {
    if (fontName.empty())
        return;
    ReleaseFont();
    // A font that did not come from a held load is still set here, and stays until the new one
    // arrives.
    if (!GetFont())
        SetFont(ZoGUITools::DefaultFont);
    fontResLoader.Hold(ZoGUITools::LoadAssetAction(
        fontName, TypeOf<FontAsset>(), {this, &LazyLoadText::loadFontCallback}, ZoEngine::LoadPriority::Prior));
}

void LazyLoadText::ReleaseFont() {
    // When one of the first two tests fails, the handle is kept, and the destructor of HeldLoader
    // releases it.
    if (ZoGUITools::LoadAssetAction && !fontName.empty() && fontResLoader.Release())
        SetFont({});
}

void LazyLoadText::OnStart() {
    if (LocalizeSN > 0 && !setText)
        ShowLocalText();
    CheckResource();
}

void LazyLoadText::ShowLocalText() {
    std::string text = ZoEGame::LocalUtils::GetString(LocalizeSN);
    if (text.empty())
        D::error("<LazyLoadText>.Start 配置信息为空 {0}  {1}", LocalizeSN, GetNodePath());
    else
        SetText(std::move(text));
}

void LazyLoadText::loadFontCallback(const std::string&, const Ref<Object>& asset) {
    // A load that brings no font leaves the present one in place.
    if (const Ref<FontAsset> font = asset.As<FontAsset>(); font && !IsDead())
        SetFont(font);
}

}  // namespace velk::ZoGUI
