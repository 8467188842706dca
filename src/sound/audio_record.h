#pragma once

#include <string>
#include <vector>

#include "base/containers/ordered_map.h"
#include "runtime/audio/event_instance.h"

namespace velk::Quillmoor::Audio {

/// Event instances that the game chose to note, to list which events are heard at a moment. It plays nothing; a
/// noted instance may have ended or been released since. Main thread only.
struct AudioRecord {
    /// Notes the instance, under its event's path too.
    static void RecordSound(const EventInstance& curEvent);
    /// Every instance noted since the last `Clear`, in order.
    static std::vector<EventInstance>& GetRecordSound() { return eventList; }
    /// The paths of those noted instances that play now, in the list itself, which each call refills.
    static std::vector<std::string>& GetSoundList();
    /// Empties the list; the instance of each path stays.
    static void Clear() { eventList.clear(); }

    /// The last instance noted for each event path.
    static inline OrderedMap<std::string, EventInstance> recordSound;
    static inline std::vector<EventInstance> eventList;
    static inline std::vector<std::string> soundList;
};

}  // namespace velk::Quillmoor::Audio
