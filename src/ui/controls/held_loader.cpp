/*
 * Keeps one load handle at a time and passes it back to its loader with a delay.
 */
#include "ui/controls/held_loader.h"

#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {

void HeldLoader::Hold(ZoEngine::IResLoader* loader) {
    if (!m_loader)
        m_loader = loader;
    else if (loader)
        loader->Release(static_cast<float>(ZoGUITools::RELEASE_TIME));
}

bool HeldLoader::Release() {
    return Release(static_cast<float>(ZoGUITools::RELEASE_TIME));
}

bool HeldLoader::Release(float delay) {
    // Emptied before the release, so a second call finds nothing and returns false.
    ZoEngine::IResLoader* loader = Take();
    if (loader)
        loader->Release(delay);
    return loader;
}

}  // namespace velk::ZoGUI
