#include "ui/root/ui_sound.h"

#include "input_camera_audio/audio/sound_mod.h"

namespace velk::ZoGUI {

void PlayClickSound(int voiceSn) {
    if (voiceSn > 0)
        ZoEGame::SoundMod::Inst().PlaySound(voiceSn, {}, 0, -1);
}

}  // namespace velk::ZoGUI
