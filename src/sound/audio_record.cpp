/*
 * Notes event instances both by path, keeping the latest, and in order, keeping all, and lists the
 * paths of those playing.
 */
#include "sound/audio_record.h"

#include "runtime/audio/event_description.h"

namespace velk::Quillmoor::Audio {

void AudioRecord::RecordSound(const EventInstance& curEvent) {
    recordSound.insert_or_assign(curEvent.GetDescription().Path(), curEvent);
    eventList.push_back(curEvent);
}

std::vector<std::string>& AudioRecord::GetSoundList() {
    // The list is shared, so refilling it changes what earlier callers still hold by reference.
    soundList.clear();
    for (const EventInstance& instance : eventList)
        if (instance.GetPlaybackState() == PlaybackState::PLAYING)
            soundList.push_back(instance.GetDescription().Path());
    return soundList;
}

}  // namespace velk::Quillmoor::Audio
