#include <limits>

#include "runtime/assets/import/importer.h"
#include "runtime/assets/text_asset.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/bank_file.h"
#include "runtime/audio/sound_data.h"

namespace velk {
namespace {

std::any DecodeClip(Bytes content) {
    return detail::DecodeSound(std::make_shared<const Bytes>(std::move(content)),
                               std::numeric_limits<float>::infinity());
}

void BuildClip(std::any& decoded, Import& import) {
    import.Make<AudioClip>(std::any_cast<std::shared_ptr<const detail::SoundData>>(decoded));
}

/// A bank stays as its bytes, for the audio system to load; it is checked on the way in.
std::any DecodeBank(Bytes content) {
    BankFile::Decode(content);
    return content;
}

void BuildBank(std::any& decoded, Import& import) {
    import.Make<TextAsset>(std::any_cast<Bytes>(std::move(decoded)));
}

}  // namespace

const Importer AUDIO_CLIP_IMPORTER{DecodeClip, BuildClip};
const Importer BANK_IMPORTER{DecodeBank, BuildBank};

}  // namespace velk
