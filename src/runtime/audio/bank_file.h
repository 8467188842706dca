#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace velk {

/// A point of a parameter's curve: at parameter value `x` the factor is `y`; between points it is linear, and beyond
/// the ends it holds.
struct BankCurvePoint {
    float x = 0;
    float y = 1;
};

struct BankParameter {
    std::string name;
    float minimum = 0;
    float maximum = 1;
    float defaultValue = 0;
    /// Empty means no effect.
    std::vector<BankCurvePoint> volumeCurve;
    std::vector<BankCurvePoint> pitchCurve;
};

/// One of an event's sounds, chosen at random by weight when an instance starts.
struct BankSoundChoice {
    /// Index into the bank's sounds.
    std::uint32_t sound = 0;
    float weight = 1;
};

struct BankEvent {
    /// "event:/" and a path, such as "event:/UI/Click".
    std::string path;
    std::string bus = "bus:/";
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool is3D = false;
    float minDistance = 1;
    float maxDistance = 20;
    /// Seconds.
    float fadeOut = 0;
    std::vector<BankSoundChoice> sounds;
    std::vector<BankParameter> parameters;
};

/// An encoded sound file, kept as it was given: WAV, FLAC or Ogg Vorbis.
struct BankSound {
    std::string name;
    Bytes file;
};

struct BankContents {
    std::string name;
    std::vector<BankEvent> events;
    std::vector<BankSound> sounds;
};

/// The bank file: a little-endian header, the events, a table of the sounds' places and then their bytes.
struct BankFile {
    static constexpr std::string_view MAGIC = "VELKBANK";
    static constexpr std::uint32_t VERSION = 1;

    static Bytes Encode(const BankContents& contents);
    /// Throws `FormatException` naming what is damaged: header, counts, offsets outside the file, values out of range
    /// or sounds that no event may use. The sounds' bytes are not decoded here.
    static BankContents Decode(ByteView file);
};

}  // namespace velk
