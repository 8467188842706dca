#include "ui/root/ui_sound.h"

#include "config/tables/actors/conf_voice.h"
#include "runtime/audio/audio_system.h"

namespace velk::ZoGUI {

void PlayClickSound(int voiceSn) {
    // Without sound there is no need to look in the database, which may not be open yet.
    if (voiceSn <= 0 || !AudioSystem::Instance().IsValid())
        return;
    const ZoEGame::ConfVoice::Ptr row = ZoEGame::ConfVoice::Get(voiceSn);
    if (!row)
        return;
    EventInstance click = AudioSystem::Instance().CreateInstance(row->eventName.value_or(""));
    click.Start();
    click.Release();
}

}  // namespace velk::ZoGUI
