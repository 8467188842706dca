#pragma once

#include <cstdint>
#include <string>

#include "base/math/color.h"
#include "runtime/sequencer/clip_asset.h"
#include "runtime/sequencer/track.h"

namespace velk::ZoGUI {
class LazyLoadText;
}

namespace velk::ZoEGame {

/// A subtitle: a localised text by number, its colour and its font size.
struct TextPlayableBehaviour {
    Color color = Color::White();
    int fontSize = 14;
    /// A row of the localised texts.
    int LocalizeSN = 0;
};

class TextPlayableAsset final : public ClipAssetOf<TextPlayableBehaviour, ClipCaps::Blending> {};

/// Shows the strongest subtitle's text on the bound text and starts its voice once when the text changes; colour and
/// size blend from the text's own by the clips' weights. The text's own values come back when another text is bound
/// or the sequence ends.
class TextTrackMixerBehaviour {
public:
    void ProcessFrame(Playable& playable, const FrameInfo& info, const Ref<Object>& bound);
    void OnPlayableDestroy(Playable& playable);

    Ref<ZoGUI::LazyLoadText> m_TrackBinding;
    Color m_DefaultColor;
    float m_DefaultFontSize = 0;
    std::string m_DefaultText;
    /// The text number last shown, -1 for none.
    int lastSn = -1;
    std::string lastText;
    /// The voice playing, from `Functions::Common::PlaySoundTrack`.
    std::int64_t soundId = 0;

private:
    void RestoreDefaults();
};

/// Bound to a `LazyLoadText`.
class TextTrack final : public Track {
public:
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>& owner, int inputCount) override;
    void GatherProperties(const Ref<Object>& bound, PreviewProperties& properties) const override;
};

}  // namespace velk::ZoEGame
