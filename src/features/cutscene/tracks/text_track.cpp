/*
 * Mixes subtitle clips into one bound text, frame by frame. `ProcessFrame` first follows the
 * binding and records the text's own colour, size and string, then sums the clips' colours and
 * sizes by weight and picks the heaviest clip for the string and the voice. `lastSn` carries the
 * shown number from frame to frame, so the look-up and the voice start happen only at a change.
 * `RestoreDefaults` writes the recorded values back.
 */
#include "features/cutscene/tracks/text_track.h"

#include "app/events/common.h"
#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "config/local_utils.h"
#include "runtime/sequencer/playable.h"
#include "ui/controls/lazy_load_text.h"

namespace velk::ZoEGame {

void TextTrackMixerBehaviour::ProcessFrame(Playable& playable, const FrameInfo&, const Ref<Object>& bound) {
    const Ref<ZoGUI::LazyLoadText> text = bound.As<ZoGUI::LazyLoadText>();
    if (text != m_TrackBinding) {
        // Must come before the assignment below, because it writes through `m_TrackBinding`, which
        // still holds the old text here.
        RestoreDefaults();
        m_TrackBinding = text;
        if (text) {
            m_DefaultColor = text->GetColor();
            m_DefaultFontSize = text->FontSize();
            m_DefaultText = text->GetText();
        }
    }
    if (!m_TrackBinding)
        return;

    Color blended{0, 0, 0, 0};
    float fontSizeSum = 0, weightSum = 0, chosenWeight = 0;
    const TextPlayableBehaviour* chosen = nullptr;
    for (int port = 0; port < playable.InputCount(); ++port) {
        const auto* clip = playable.GetInput(port).GetBehaviour<TextPlayableBehaviour>();
        if (!clip)
            continue;
        const float w = playable.GetInputWeight(port);
        blended = {blended.r + clip->color.r * w, blended.g + clip->color.g * w, blended.b + clip->color.b * w,
                   blended.a + clip->color.a * w};
        // At full weight the sum is the size shown: sizes 20 and 40 at weights 0.25 and 0.75 give
        // 5 + 30 = 35.
        fontSizeSum += w * static_cast<float>(clip->fontSize);
        weightSum += w;
        // Strictly greater, from 0 upwards: on equal weights the lowest port keeps the lead, and a
        // weightless clip is not chosen.
        if (w > chosenWeight) {
            chosenWeight = w;
            chosen = clip;
        }
    }

    std::string shown;
    if (!chosen) {
        shown = m_DefaultText;
        lastText.clear();
        // Forgotten too, so that a later clip of the same number shows its text and starts its voice again.
        lastSn = -1;
    } else if (chosen->LocalizeSN == lastSn) {
        shown = lastText;
    } else {
        lastSn = chosen->LocalizeSN;
        lastText = LocalUtils::GetString(lastSn);
        // The old voice is stopped first, since the next line overwrites the id it is stopped by.
        Functions::Common::StopSoundTrack.SafeInvoke(soundId);
        soundId = Functions::Common::PlaySoundTrack.SafeInvoke(lastSn);
        shown = lastText;
    }
    const float t = Math::Clamp01(weightSum);
    m_TrackBinding->SetText(std::move(shown));
    m_TrackBinding->SetColor({Math::Lerp(m_DefaultColor.r, blended.r, t), Math::Lerp(m_DefaultColor.g, blended.g, t),
                              Math::Lerp(m_DefaultColor.b, blended.b, t), Math::Lerp(m_DefaultColor.a, blended.a, t)});
    m_TrackBinding->SetFontSize(static_cast<float>(Math::RoundToInt(Math::Lerp(m_DefaultFontSize, fontSizeSum, t))));
}

void TextTrackMixerBehaviour::OnPlayableDestroy(Playable&) {
    RestoreDefaults();
}

void TextTrackMixerBehaviour::RestoreDefaults() {
    if (!m_TrackBinding)
        return;
    m_TrackBinding->SetColor(m_DefaultColor);
    m_TrackBinding->SetFontSize(m_DefaultFontSize);
    m_TrackBinding->SetText(m_DefaultText);
    // With the number forgotten, a clip that still leads when another text is bound looks its
    // string up again and starts its voice anew.
    lastSn = -1;
    Functions::Common::StopSoundTrack.SafeInvoke(soundId);
}

Playable& TextTrack::CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) {
    return graph.CreatePlayable<TextTrackMixerBehaviour>(inputCount);
}

void TextTrack::GatherProperties(const Ref<Object>& bound, PreviewProperties& properties) const {
    if (!bound.As<ZoGUI::LazyLoadText>())
        return;
    for (const char* property : {"m_Text", "m_FontData", "m_Color", "LocalizeSN"})
        properties.Add(bound, property);
}

VELK_REGISTER_TYPE(TextPlayableBehaviour, "TextPlayableBehaviour")
    .Field("color", &TextPlayableBehaviour::color)
    .Field("fontSize", &TextPlayableBehaviour::fontSize)
    .Field("LocalizeSN", &TextPlayableBehaviour::LocalizeSN);
VELK_REGISTER_TYPE(TextPlayableAsset, "TextPlayableAsset")
    .Base<ClipAsset>()
    .Field("template", &TextPlayableAsset::clipTemplate);
VELK_REGISTER_TYPE(TextTrack, "TextTrack").Base<Track>();

}  // namespace velk::ZoEGame
