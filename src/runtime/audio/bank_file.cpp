/*
 * Turns bank contents into one block of bytes and back. The layout is the magic, version and name,
 * then the events, then a table of sounds with offsets and sizes, and last the sound files end to
 * end. `Reader` takes the fields in the order in which `Encode` and its helpers write them;
 * nothing in the file marks them, so both sides must change together, along with the minimum
 * sizes. The contents are checked as a whole after reading, and any damage ends in a
 * `FormatException`.
 */
#include "runtime/audio/bank_file.h"

#include <cmath>
#include <set>

#include "base/errors.h"
#include "base/io/binary.h"
#include "base/text/format.h"

namespace velk {
namespace {

// Bits of one byte: an event that loops and is 3D stores 3.
enum EventFlags : std::uint8_t { LOOP = 1, IS_3D = 2 };

/// The smallest that an item of each kind takes in the file, to check counts against the bytes left.
constexpr std::size_t MIN_EVENT_SIZE = 2 + 4 + 4 + 1 + 4 + 4 + 4 + 4 + 4;
// A sound index and a weight, 4 bytes each.
constexpr std::size_t MIN_CHOICE_SIZE = 8;
// At least one byte for the name, three floats, and the counts of two curves that may be empty: 21
// bytes.
constexpr std::size_t MIN_PARAMETER_SIZE = 1 + 12 + 8;
constexpr std::size_t POINT_SIZE = 8;
// At least one byte for the name, then an offset and a size of 8 bytes each.
constexpr std::size_t MIN_SOUND_SIZE = 1 + 16;

// The count goes first because `ReadCurve` sizes its vector from it before it reads a point.
void WriteCurve(BinaryWriter& writer, const std::vector<BankCurvePoint>& curve) {
    writer.Write(static_cast<std::uint32_t>(curve.size()));
    for (const BankCurvePoint& point : curve) {
        writer.Write(point.x);
        writer.Write(point.y);
    }
}

void WriteEvent(BinaryWriter& writer, const BankEvent& event) {
    writer.WriteString(event.path);
    writer.WriteString(event.bus);
    writer.Write(event.volume);
    writer.Write(event.pitch);
    writer.Write(static_cast<std::uint8_t>((event.loop ? LOOP : 0) | (event.is3D ? IS_3D : 0)));
    writer.Write(event.minDistance);
    writer.Write(event.maxDistance);
    writer.Write(event.fadeOut);
    writer.Write(static_cast<std::uint32_t>(event.sounds.size()));
    for (const BankSoundChoice& choice : event.sounds) {
        writer.Write(choice.sound);
        writer.Write(choice.weight);
    }
    writer.Write(static_cast<std::uint32_t>(event.parameters.size()));
    for (const BankParameter& parameter : event.parameters) {
        writer.WriteString(parameter.name);
        writer.Write(parameter.minimum);
        writer.Write(parameter.maximum);
        writer.Write(parameter.defaultValue);
        WriteCurve(writer, parameter.volumeCurve);
        WriteCurve(writer, parameter.pitchCurve);
    }
}

// Reads front to back through one `BinaryReader`, so the order of the calls is the file format and
// a `Reader` serves for a single `Read`.
class Reader {
public:
    explicit Reader(ByteView file) : m_reader(file) {}

    BankContents Read() {
        if (AsText(m_reader.ReadBytes(BankFile::MAGIC.size())) != BankFile::MAGIC)
            throw FormatException("This is no bank file.");
        if (const auto version = m_reader.Read<std::uint32_t>(); version != BankFile::VERSION)
            throw FormatException(Format("The bank file has version {0}, not {1}.", version, BankFile::VERSION));
        BankContents bank{m_reader.ReadString()};
        if (bank.name.empty())
            throw FormatException("The bank has no name.");
        bank.events.resize(Count(MIN_EVENT_SIZE));
        for (BankEvent& event : bank.events)
            event = ReadEvent();
        ReadSounds(bank);
        // Comes last because events stand before the sounds in the file: whether an event's sound
        // index exists is known only once the sound table has been read.
        Check(bank);
        return bank;
    }

private:
    // Holds the count against the bytes left before a vector is sized by it. An event takes at
    // least 31 bytes, so a count of 1000 needs 31000 more bytes; a damaged count fails here
    // instead of asking for a huge allocation.
    std::size_t Count(std::size_t itemSize) { return m_reader.CheckCount(m_reader.Read<std::uint32_t>(), itemSize); }

    // Refuses NaN and infinity at the source. The range checks later rely on it: `volume < 0` is
    // false for NaN, which would slip through them.
    float Number(const char* what) {
        const float value = m_reader.Read<float>();
        if (!std::isfinite(value))
            throw FormatException(Format("A {0} is not a number.", what));
        return value;
    }

    std::vector<BankCurvePoint> ReadCurve() {
        std::vector<BankCurvePoint> curve(Count(POINT_SIZE));
        // Braces evaluate from left to right, so x is read before y. The arguments of an ordinary
        // function call would have no such order.
        for (BankCurvePoint& point : curve)
            point = {Number("curve point"), Number("curve point")};
        return curve;
    }

    BankEvent ReadEvent() {
        // Path first, then bus, again by the order within the braces.
        BankEvent event{m_reader.ReadString(), m_reader.ReadString()};
        event.volume = Number("volume");
        event.pitch = Number("pitch");
        const auto flags = m_reader.Read<std::uint8_t>();
        // Bits other than the two known flags are ignored.
        event.loop = (flags & LOOP) != 0;
        event.is3D = (flags & IS_3D) != 0;
        event.minDistance = Number("distance");
        event.maxDistance = Number("distance");
        event.fadeOut = Number("fade-out");
        event.sounds.resize(Count(MIN_CHOICE_SIZE));
        for (BankSoundChoice& choice : event.sounds)
            choice = {m_reader.Read<std::uint32_t>(), Number("weight")};
        event.parameters.resize(Count(MIN_PARAMETER_SIZE));
        for (BankParameter& parameter : event.parameters) {
            parameter.name = m_reader.ReadString();
            parameter.minimum = Number("parameter range");
            parameter.maximum = Number("parameter range");
            parameter.defaultValue = Number("parameter default");
            parameter.volumeCurve = ReadCurve();
            parameter.pitchCurve = ReadCurve();
        }
        return event;
    }

    void ReadSounds(BankContents& bank) {
        struct Place {
            std::uint64_t offset;
            std::uint64_t size;
        };
        // The places are held back until the whole table is read, because the sound data begins
        // only after its last entry.
        std::vector<Place> places(Count(MIN_SOUND_SIZE));
        bank.sounds.resize(places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            bank.sounds[i].name = m_reader.ReadString();
            places[i] = {m_reader.Read<std::uint64_t>(), m_reader.Read<std::uint64_t>()};
        }
        // Everything that is left is sound data, so offsets count from here and not from the start
        // of the file.
        const ByteView data = m_reader.ReadBytes(m_reader.Remaining());
        for (std::size_t i = 0; i < places.size(); ++i) {
            const auto [offset, size] = places[i];
            // Subtracting after the first test can't wrap, whereas `offset + size` could for huge
            // values. With 100 bytes of data, offset 90 and size 20 fail, as 20 is more than the
            // 10 left. An empty sound is refused as well.
            if (offset > data.size() || size > data.size() - offset || size == 0)
                throw FormatException(Format("The sound '{0}' lies outside the file.", bank.sounds[i].name));
            const ByteView file = data.subspan(offset, size);
            // Copied out, so the contents don't depend on the caller's bytes staying alive.
            bank.sounds[i].file.assign(file.begin(), file.end());
        }
    }

    static void CheckCurve(const BankEvent& event, const std::vector<BankCurvePoint>& curve) {
        // Equal x values are allowed and make a step: points at 0, 1, 1 pass, while 0, 2, 1 throw.
        // An empty curve passes.
        for (std::size_t i = 0; i < curve.size(); ++i)
            if (curve[i].y < 0 || (i > 0 && curve[i].x < curve[i - 1].x))
                throw FormatException(Format("A curve of '{0}' goes back or below 0.", event.path));
    }

    static void CheckEvent(const BankContents& bank, const BankEvent& event) {
        if (!event.path.starts_with("event:/") || !event.bus.starts_with("bus:/"))
            throw FormatException(Format("The event '{0}' on '{1}' is badly named.", event.path, event.bus));
        // Pitch and minimum distance must be above 0, while volume and fade-out may be 0. The two
        // distances may be equal.
        if (event.volume < 0 || event.pitch <= 0 || event.minDistance <= 0 || event.maxDistance < event.minDistance ||
            event.fadeOut < 0)
            throw FormatException(Format("The event '{0}' has a value out of range.", event.path));
        if (event.sounds.empty())
            throw FormatException(Format("The event '{0}' has no sound.", event.path));
        float total = 0;
        for (const BankSoundChoice& choice : event.sounds) {
            // Indexes run from 0, so one equal to the number of sounds is already outside.
            if (choice.sound >= bank.sounds.size() || choice.weight < 0)
                throw FormatException(Format("The event '{0}' names a sound that isn't there.", event.path));
            total += choice.weight;
        }
        // A single weight may be 0 as long as the sum is positive: 0 and 3 pass, 0 and 0 throw,
        // since no sound could then be chosen by weight.
        if (!(total > 0))
            throw FormatException(Format("The sounds of '{0}' weigh nothing.", event.path));
        for (const BankParameter& parameter : event.parameters) {
            // The range includes both ends, and a minimum equal to the maximum is allowed; the
            // default must then be that same value.
            if (parameter.name.empty() || parameter.minimum > parameter.maximum ||
                parameter.defaultValue < parameter.minimum || parameter.defaultValue > parameter.maximum)
                throw FormatException(Format("A parameter of '{0}' has a bad range.", event.path));
            CheckCurve(event, parameter.volumeCurve);
            CheckCurve(event, parameter.pitchCurve);
        }
    }

    static void Check(const BankContents& bank) {
        // Holds views of the strings in `bank.events`, which stays unchanged while the set lives.
        std::set<std::string_view> paths;
        for (const BankEvent& event : bank.events) {
            CheckEvent(bank, event);
            if (!paths.insert(event.path).second)
                throw FormatException(Format("The event '{0}' is there twice.", event.path));
        }
    }

    BinaryReader m_reader;
};

}  // namespace

Bytes BankFile::Encode(const BankContents& contents) {
    BinaryWriter writer;
    writer.WriteBytes(AsBytes(MAGIC));
    writer.Write(VERSION);
    writer.WriteString(contents.name);
    writer.Write(static_cast<std::uint32_t>(contents.events.size()));
    for (const BankEvent& event : contents.events)
        WriteEvent(writer, event);
    writer.Write(static_cast<std::uint32_t>(contents.sounds.size()));
    // Counts from the start of the sound data. Files of 10, 20 and 5 bytes get the offsets 0, 10
    // and 30.
    std::uint64_t offset = 0;
    for (const BankSound& sound : contents.sounds) {
        writer.WriteString(sound.name);
        writer.Write(offset);
        writer.Write(static_cast<std::uint64_t>(sound.file.size()));
        offset += sound.file.size();
    }
    // Has to keep the order of the table above, or the offsets would point into the wrong files.
    for (const BankSound& sound : contents.sounds)
        writer.WriteBytes(sound.file);
    return writer.Take();
}

// Running out of bytes anywhere in the reading becomes a `FormatException` too, so a caller needs
// to handle just one type for a cut and for a damaged bank.
BankContents BankFile::Decode(ByteView file) {
    try {
        return Reader(file).Read();
    } catch (const EndOfStreamException&) {
        throw FormatException("The bank file is cut short.");
    }
}

}  // namespace velk
