#pragma once

#include "app/support/safe_slots.h"
#include "runtime/ui/events/handlers.h"
#include "runtime/ui/text/linked_text.h"
#include "ui/controls/lazy_load_text.h"

namespace velk::ZoGUI {

/// A text with links, which darken while they are pressed. It uses the font of the active `TextSettings`.
class LazyLoadTextPro : public LinkedText,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
    /// These two do nothing while `ZoGUITools::LoadAssetAction` is empty.
    void CheckResource();
    void ReleaseSprite();
    /// Its outline is black while it is gray.
    void SetGray(bool gray);

    void OnStart() override { CheckResource(); }
    void OnDestroy() override { ReleaseSprite(); }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData&) override { SelectLink(NO_LINK); }
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData&) override { isHoveringObject = true; }
    void OnPointerExit(PointerEventData& data) override;

    /// Kept for its owner.
    std::string fontName;
    /// Of its sprite asset.
    std::string spriteName;
    /// With the link's id.
    SafeAction<const std::string&> OnClickLink;
    SafeAction<> OnClickNotLink;
    Color grayColor = DEFAULT_TEXT_GRAY;
    bool isHoveringObject = false;

private:
    static constexpr int NO_LINK = -1;

    int LinkUnder(const PointerEventData& data) const;
    void SelectLink(int link);
    void ShadeLink(int link, float factor);
    void loadSpriteCallback(const std::string& name, const Ref<Object>& asset);

    HeldLoader spriteResLoader;
    int m_selectedLink = NO_LINK;
    bool isGray = false;
    Color initColor;
    Color outlineColor;
    Ref<Outline> outline;
};

}  // namespace velk::ZoGUI
