/*
 * Switches a graphic between its own material and one gray copy, which is cloned at the first
 * graying and reused afterwards. `SetGray` drops repeated requests, and `ReplaceImageGrayMaterial`
 * does the swap and remembers the original.
 */
#include "ui/controls/lazy_picture.h"

#include "app/support/safe_slots.h"
#include "ui/effects/ui_gray_controller.h"

namespace velk::ZoGUI {

void LazyPicture::EnableGrayKeyword(const Ref<Material>& mat, bool enable) {
    mat->SetKeyword("UI_GREY", enable);
}

void LazyPicture::SetGray(bool gray) {
    if (std::exchange(isGray, gray) != gray)
        ReplaceImageGrayMaterial(gray);
}

void LazyPicture::RaiseLoaded(std::string name) const {
    EventExtension::SafeInvoke(OnLoaded, name);
}

void LazyPicture::ReplaceImageGrayMaterial(bool gray) {
    const Ref<Material> inUse = m_graphic.GetMaterial();
    // False at the first graying, when `originalMat` is empty; true while the gray copy is in use,
    // so that turning gray off puts the original back.
    const bool replaced = originalMat && originalMat != inUse;
    if (!gray && replaced)
        m_graphic.SetMaterial(originalMat);
    if (!gray || replaced)
        return;

    originalMat = inUse;
    const Ref<Material> copy = GetGrayMaterial(*inUse);
    // A reused copy may hold old properties, so they are refreshed each time. The keyword follows,
    // so that copying can't undo it.
    copy->CopyPropertiesFrom(*inUse);
    EnableGrayKeyword(copy, true);
    grayController = m_graphic.GetSceneObject()->GetOrAddComponent<UIGrayController>();
    grayController->SetGray(copy);
    m_graphic.SetMaterial(copy);
}

Ref<Material> LazyPicture::GetGrayMaterial(const Material& source) {
    if (!grayMaterial) {
        grayMaterial = source.Clone();
        grayMaterial->SetName("GrayMaterial");
    }
    return grayMaterial;
}

}  // namespace velk::ZoGUI
