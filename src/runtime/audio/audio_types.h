#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/math/vector.h"

namespace velk {

/// What a call of the audio system answers. Calls on invalid handles answer `ERR_INVALID_HANDLE` and do nothing.
enum class AudioResult {
    OK,
    /// The bank was loaded already; the loaded one is handed back.
    ALREADY_LOADED,
    ERR_FILE_NOT_FOUND,
    /// A damaged bank, or a sound that can't be decoded.
    ERR_FORMAT,
    ERR_INVALID_HANDLE,
    ERR_NOT_INITIALIZED,
    ERR_EVENT_NOT_FOUND,
    ERR_PARAMETER_NOT_FOUND,
};

/// A readable text for a result, for messages.
std::string_view AudioResultText(AudioResult result);

/// Of a bank, or of its sample data.
enum class LoadingState { UNLOADING = 0, UNLOADED = 1, LOADING = 2, LOADED = 3, ERROR = 4 };

/// Of an instance. One that was never started reads `STOPPED`; one just started never does.
enum class PlaybackState { PLAYING, STARTING, STOPPING, STOPPED };

enum class StopMode {
    /// Fades out over the event's fade-out time; `IMMEDIATE` when it has none.
    ALLOWFADEOUT,
    IMMEDIATE,
};

enum class LoadBankFlags {
    /// Read, checked and registered inside the call.
    NORMAL,
    /// The call returns at once with the bank `LOADING`; a later update makes it `LOADED` or `ERROR`.
    NONBLOCKING,
};

/// Where the mixed sound goes.
enum class AudioOutput {
    /// The system's default device; without one the run goes on in silence after one warning.
    Speakers,
    /// Rendered to memory on request by `AudioSystem::Render`, for tests and for machines without sound.
    Loopback,
    /// Nothing is heard; everything else works.
    None,
};

/// Where the banks of the start-up set come from.
enum class BankImportType { StreamingAssets = 0, AssetBundle = 1 };

/// Which banks the start-up set loads.
enum class BankLoadType { All = 0, Specified = 1, None = 2 };

/// How the run's audio system is set up. The bank lists and types are read by whoever loads the start-up set.
struct AudioSettings {
    AudioOutput output = AudioOutput::Speakers;
    int sampleRate = 48000;
    /// Instances beyond this many are virtual: silent, but keeping time, until they are among the loudest again.
    int voices = 64;
    /// Sounds longer than this many seconds are decoded while they play instead of when their bank's samples load.
    float streamSeconds = 8;
    std::vector<std::string> masterBanks;
    std::vector<std::string> banks;
    /// Banks loaded by the start-up set also load their sample data.
    bool autoLoadSampleData = true;
    BankImportType importType = BankImportType::StreamingAssets;
    BankLoadType loadType = BankLoadType::All;
};

/// Where a sound is, in world space: left-handed, x right, y up, z forward.
struct Attributes3D {
    Vector3 position;
    Vector3 velocity;
    Vector3 forward = Vector3::Forward();
    Vector3 up = Vector3::Up();
};

/// An event parameter's name and value, set on an instance before it starts.
struct EventParameter {
    std::string name;
    float value = 0;
};

namespace detail {

/// The place of an object in the audio system's tables. It names nothing once the object has gone.
struct AudioId {
    std::uint32_t index = 0;
    /// 0 is never used, so a default id is invalid.
    std::uint32_t generation = 0;

    bool operator==(const AudioId&) const = default;
};

}  // namespace detail
}  // namespace velk
