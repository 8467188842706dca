#pragma once

#include "runtime/ui/text/text.h"
#include "ui/controls/held_loader.h"

namespace velk::ZoGUI {

inline constexpr Color DEFAULT_TEXT_GRAY{0.7803f, 0.7803f, 0.7803f, 1};

/// A text that takes its localised words and loads its font at its start, and keeps the font until it is destroyed.
class LazyLoadText : public Text {
public:
    /// Once this was called, `LocalizeSN` no longer applies.
    void SetText(std::string text) override;
    /// Its outlines are off while it is gray.
    void SetGray(bool gray);
    /// Such as "/Root/Panel/Label".
    std::string GetNodePath() const;

    /// Loads `fontName`, and uses the toolkit's default font meanwhile.
    void CheckResource();
    void ReleaseFont();

    void OnStart() override;
    void OnDestroy() override { ReleaseFont(); }

    std::string fontName;
    int LocalizeSN = 0;
    Color grayColor = DEFAULT_TEXT_GRAY;
    /// For authoring tools.
    std::string mPresetFontToolSettingID;

private:
    void ShowLocalText();
    void loadFontCallback(const std::string& name, const Ref<Object>& asset);

    bool setText = false;
    bool isGray = false;
    Color initColor;
    HeldLoader fontResLoader;
    std::optional<std::vector<Ref<Outline>>> outline;
};

}  // namespace velk::ZoGUI
