#include "ui/root/ui_sound.h"

#include "runtime/audio/audio_system.h"
#include "sound/sound_mod.h"

namespace velk::ZoGUI {

void PlayClickSound(int voiceSn) {
    // Without sound there is no need to look in the database, which may not be open yet.
    if (voiceSn > 0 && AudioSystem::Instance().IsValid())
        ZoEGame::SoundMod::Inst().PlaySound(voiceSn, {}, 0, -1);
}

}  // namespace velk::ZoGUI
