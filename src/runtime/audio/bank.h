#pragma once

#include <string>
#include <vector>

#include "runtime/audio/audio_types.h"

namespace velk {

class EventDescription;

/// A loaded bank of events and their sounds, as a copyable handle. It turns invalid once the bank is unloaded, and
/// calls on an invalid one do nothing. Main thread only.
class Bank {
public:
    Bank() = default;

    bool IsValid() const;
    /// The name that its file gives it, such as "UI".
    std::string Name() const;
    /// "bank:/" and its name.
    std::string Path() const;

    /// `LOADING` until a later update reads it, then `LOADED` or, for a damaged bank, `ERROR`. `UNLOADED` once gone.
    LoadingState GetLoadingState() const;

    /// Decodes its sounds in the background, except those streamed as they play.
    AudioResult LoadSampleData();
    /// Its playing instances stop at once.
    AudioResult UnloadSampleData();
    LoadingState GetSampleLoadingState() const;

    /// Its instances stop at once and their handles, its descriptions and this handle turn invalid.
    AudioResult Unload();

    /// Empty until it is `LOADED`.
    std::vector<EventDescription> GetEventList() const;

    bool operator==(const Bank&) const = default;

private:
    friend class AudioSystem;
    friend struct AudioSystemAccess;
    explicit Bank(detail::AudioId id) : m_id(id) {}

    detail::AudioId m_id;
};

}  // namespace velk
