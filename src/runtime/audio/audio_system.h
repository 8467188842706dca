#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "runtime/audio/audio_types.h"
#include "runtime/audio/bank.h"
#include "runtime/audio/bus.h"
#include "runtime/audio/event_description.h"
#include "runtime/audio/event_instance.h"
#include "runtime/scene/ref.h"

namespace velk {

class AudioClip;
class Transform;
template <class T>
class Immortal;

/// The run's sound: banks of events, their instances, buses, the listener and the output, on OpenAL Soft.
///
/// Made on first use and invalid until `Initialize`. Once initialised it updates itself in every frame, after the
/// late updates: finished loads are registered, instances follow their transforms, the loudest take the voices and
/// the rest turn virtual. Without a sound device it goes on in silence after one warning. Main thread only; loads
/// and decoding run on workers.
class AudioSystem {
public:
    /// The number of voices that `AudioSettings::voices` can't go below.
    static constexpr int MIN_VOICES = 64;

    static AudioSystem& Instance();

    /// Opens the output. Again after `Release`, or with other settings, starts afresh.
    AudioResult Initialize(const AudioSettings& settings = {});
    /// Initialised and not released.
    bool IsValid() const;
    /// Unloads everything, invalidates every handle and closes the output.
    void Release();
    const AudioSettings& Settings() const;
    /// A device is open and mixing.
    bool HasOutput() const;

    /// Runs in every frame by itself; call it where there is no frame.
    void Update();

    /// A bank from a file written by `velk-pack bank`. With `NONBLOCKING` it answers `OK` at once and the bank is
    /// `LOADING`; a bank of the same name that is loaded already answers `ALREADY_LOADED` and is handed back.
    AudioResult LoadBankFile(const std::string& path, LoadBankFlags flags, Bank* bank);
    AudioResult LoadBankMemory(Bytes bytes, LoadBankFlags flags, Bank* bank);
    /// By name ("UI") or path ("bank:/UI"); `ERR_EVENT_NOT_FOUND` when none is loaded.
    AudioResult GetBank(std::string_view nameOrPath, Bank* bank) const;
    std::vector<Bank> GetBankList() const;
    AudioResult UnloadAll();
    /// Waits for every load of banks and sample data to end, and registers them.
    AudioResult FlushLoads();

    /// The event of a loaded bank at `path`; invalid when there is none.
    EventDescription GetEvent(std::string_view path) const;
    /// An instance of the event at `path`; invalid when there is none.
    EventInstance CreateInstance(std::string_view path) const;
    /// The bus at `path`, made when an event names it or on this call; "bus:/" is the master.
    Bus GetBus(std::string_view path);

    /// The volume of the master bus.
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    /// Where the listener is, when no `SoundListener` and no main camera gives it.
    void SetListenerAttributes(const Attributes3D& attributes);
    Attributes3D ListenerAttributes() const;

    /// Of a `Loopback` output: mixes the next `interleaved.size() / 2` stereo frames of 32-bit float samples. Fills
    /// silence for any other output.
    void Render(std::span<float> interleaved);
    int SampleRate() const;

    /// Instances that are heard now, and all that are live.
    int RealVoiceCount() const;
    int LiveInstanceCount() const;

private:
    friend struct AudioSystemAccess;
    friend class AudioSource;
    friend class SoundListener;
    template <class T>
    friend class Immortal;

    struct Impl;

    AudioSystem();
    ~AudioSystem();

    std::unique_ptr<Impl> m_impl;
};

}  // namespace velk
