/*
 * Carries out what clickable controls share: binding a badge through the RedPoint functions,
 * graying child images and texts, playing the click sound and hiding by bit flags. The badge calls
 * use the id and object as they stand at that moment, so each unbinding has to see the values that
 * were bound. An empty redPointId means that there is no badge to bind, unbind or reset.
 */
#include "ui/controls/lazy_clickable.h"

#include "app/events/ui.h"
#include "base/reflection/describe.h"
#include "ui/controls/lazy_load_image.h"
#include "ui/controls/lazy_load_text.h"
#include "ui/root/ui_sound.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(LazyClickable, "ZoGUI.LazyClickable")
    .Base<LazyControl>()
    .Field("redPointId", &LazyClickable::redPointId)
    .Field("redPointGO", &LazyClickable::redPointGO)
    .Field("VoiceSn", &LazyClickable::VoiceSn)
    .Field("SoundPath", &LazyClickable::SoundPath);

void LazyClickable::SetRedPointId(std::string id) {
    if (id == redPointId)
        return;
    // Unbinding reads redPointId, so it has to run before the new id replaces the old one.
    UnbindBadge();
    redPointId = std::move(id);
    BindBadge();
}

void LazyClickable::SetRedPointActive(bool value) {
    if (redPointGO)
        redPointGO->SetActive(value);
}

void LazyClickable::SetGray(bool gray) {
    if (!std::exchange(isInitUI, true)) {
        imageList = m_control.GetSceneObject()->GetComponentsInChildren<LazyLoadImage>();
        textList = m_control.GetSceneObject()->GetComponentsInChildren<LazyLoadText>();
    }
    for (const Ref<LazyLoadImage>& image : imageList)
        if (image)
            image->SetGray(gray);
    for (const Ref<LazyLoadText>& text : textList)
        if (text)
            text->SetGray(gray);
}

void LazyClickable::InitHideFlag() {
    // An object hidden at this point gets 1, the bit of EActive::Active, so showing it for that
    // reason clears the flag.
    if (m_hideFlag < 0)
        m_hideFlag = m_control.GetSceneObject()->ActiveSelf() ? 0 : 1;
}

void LazyClickable::SetActive(EActive active, bool value) {
    // Function is 1 in the enum, so its bit is 2: hiding for it takes the flag from 0 to 2, and
    // showing takes it back to 0.
    const int reason = 1 << (static_cast<int>(active) & 31);
    m_hideFlag = value ? m_hideFlag & ~reason : m_hideFlag | reason;
    // A flag of -1 has all bits set and stays negative when one of the enum's bits is cleared,
    // hence the test for zero or less.
    m_control.GetSceneObject()->SetActive(m_hideFlag <= 0);
}

void LazyClickable::ApplyDefaultVoice() {
    if (VoiceSn <= 0)
        VoiceSn = ZoGUITools::DefaultAudioSn();
}

void LazyClickable::PlayVoice() const {
    if (VoiceSn > 0)
        PlayClickSound(VoiceSn);
}

void LazyClickable::BindBadge() {
    if (redPointId.empty())
        SetRedPointActive(false);
    else
        Functions::RedPoint::BindRedPointGO.SafeInvoke(redPointId, redPointGO);
}

void LazyClickable::UnbindBadge() const {
    if (!redPointId.empty())
        Functions::RedPoint::UnBindRedPointGO.SafeInvoke(redPointId, redPointGO);
}

void LazyClickable::ResetBadge() const {
    if (!redPointId.empty())
        Functions::RedPoint::ResetServerRedPoint.SafeInvoke(redPointId, false);
}

}  // namespace velk::ZoGUI
