#pragma once

#include "ui/controls/lazy_control.h"

namespace velk::ZoGUI {

class LazyLoadImage;
class LazyLoadText;

/// The independent reasons for which a button or toggle can be hidden.
enum class EActive { Active, Function, Guide, SceneConf, Conf };

/// What buttons and toggles share: a click sound, a badge, gray mode and reasons to hide.
class LazyClickable : public LazyControl {
public:
    /// Binds the badge at once, even while the control is disabled.
    void SetRedPointId(std::string id);
    void SetRedPointActive(bool value);
    void SetVoiceSn(int sn) { VoiceSn = sn; }

    /// Reaches the lazily loaded images and texts that were active at and below it on the first call.
    void SetGray(bool gray);

    /// Takes the object's present state as that of `EActive::Active`; only the first call counts.
    void InitHideFlag();
    /// The object is active while no reason hides it. Before `InitHideFlag` this always activates it.
    void SetActive(EActive active, bool value);

    /// Bound to `redPointGO` while the control is enabled.
    std::string redPointId;
    Ref<SceneObject> redPointGO;
    /// A row of the Voice table. When it is not positive at the start, the toolkit's default takes its place.
    int VoiceSn = -1;
    /// Kept for its owner.
    std::string SoundPath;

protected:
    using LazyControl::LazyControl;

    void ApplyDefaultVoice();
    void PlayVoice() const;
    void BindBadge();
    void UnbindBadge() const;
    /// The player has seen what the badge announced.
    void ResetBadge() const;

    /// One bit for each reason; negative before `InitHideFlag`.
    int m_hideFlag = -1;

private:
    bool isInitUI = false;
    std::vector<Ref<LazyLoadImage>> imageList;
    std::vector<Ref<LazyLoadText>> textList;
};

}  // namespace velk::ZoGUI
