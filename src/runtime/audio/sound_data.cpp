/*
 * Decodes sound files held in memory through libsndfile. `DecodeSound` opens a `SoundDecoder`,
 * which checks the format, and then either keeps the encoded file for streaming or reads it piece
 * by piece into 16-bit samples. libsndfile gets its bytes through the callbacks of `Source`, a
 * cursor over the file's view, so the bytes must stay alive as long as the decoder.
 */
#include "runtime/audio/sound_data.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "base/errors.h"
#include "base/text/format.h"

namespace velk::detail {
namespace {

/// More would be no sound that a game plays.
constexpr int MAX_CHANNELS = 8;
constexpr int MAX_FREQUENCY = 384000;
/// Ten minutes of sound at the highest rate, decoded whole.
constexpr std::int64_t MAX_FRAMES = std::int64_t{MAX_FREQUENCY} * 600;
/// Frames decoded at a time.
constexpr std::int64_t DECODE_PIECE = 65536;

}  // namespace

struct SoundDecoder::Source {
    ByteView bytes;
    sf_count_t position = 0;

    static sf_count_t Length(void* self) { return static_cast<sf_count_t>(static_cast<Source*>(self)->bytes.size()); }

    // The position is held within 0..size whatever the offset, and `Read` relies on this: the
    // bytes it counts as left can't be negative.
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        auto& source = *static_cast<Source*>(self);
        const sf_count_t size = Length(self);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source.position : size;
        source.position = std::clamp<sf_count_t>(base + offset, 0, size);
        return source.position;
    }

    static sf_count_t Read(void* out, sf_count_t count, void* self) {
        auto& source = *static_cast<Source*>(self);
        // A short count tells libsndfile that the data ended: at position 90 of 100 bytes, a
        // request for 16 gives 10.
        const sf_count_t taken = std::clamp<sf_count_t>(count, 0, Length(self) - source.position);
        if (taken > 0)
            std::memcpy(out, source.bytes.data() + source.position, static_cast<std::size_t>(taken));
        source.position += taken;
        return taken;
    }

    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return static_cast<Source*>(self)->position; }
};

// The source lives on the heap because libsndfile keeps its address as user data for every later
// callback.
SoundDecoder::SoundDecoder(ByteView file) : m_source(std::make_unique<Source>(Source{file})) {
    static SF_VIRTUAL_IO io{Source::Length, Source::Seek, Source::Read, Source::Write, Source::Tell};
    SF_INFO info{};
    m_file = sf_open_virtual(&io, SFM_READ, &info, m_source.get());
    // With no handle to ask, a null one gives the error of the open that failed.
    if (!m_file)
        throw FormatException(Format("The sound can't be read: {0}", sf_strerror(nullptr)));
    m_channels = info.channels;
    m_frequency = info.samplerate;
    m_frames = info.frames;
    // The frame limit is the same at every rate: its 230,400,000 frames last 600 seconds at 384000
    // Hz but 4800 at 48000.
    if (m_channels < 1 || m_channels > MAX_CHANNELS || m_frequency < 1 || m_frequency > MAX_FREQUENCY || m_frames < 1 ||
        m_frames > MAX_FRAMES) {
        // The destructor doesn't run when the constructor throws, so the handle must be closed
        // here.
        sf_close(static_cast<SNDFILE*>(m_file));
        throw FormatException(Format("The sound has {0} channels at {1} Hz and {2} frames, which can't be played.",
                                     m_channels, m_frequency, m_frames));
    }
}

SoundDecoder::~SoundDecoder() {
    // `m_source` is destroyed only after this body, so the callbacks still have their source
    // during the close.
    sf_close(static_cast<SNDFILE*>(m_file));
}

std::int64_t SoundDecoder::Read(std::int16_t* out, std::int64_t frames) {
    return sf_readf_short(static_cast<SNDFILE*>(m_file), out, frames);
}

void SoundDecoder::Seek(std::int64_t frame) {
    sf_seek(static_cast<SNDFILE*>(m_file), std::clamp<std::int64_t>(frame, 0, m_frames), SEEK_SET);
}

std::shared_ptr<const SoundData> DecodeSound(std::shared_ptr<const Bytes> file, float streamSeconds) {
    SoundDecoder decoder(*file);
    auto sound = std::make_shared<SoundData>();
    sound->channels = decoder.Channels();
    sound->frequency = decoder.Frequency();
    sound->frames = decoder.Frames();
    if (sound->Length() > streamSeconds) {
        // Nothing is decoded for a streamed sound. Its frame count is the one the file states, and
        // the shared file keeps the bytes alive for later decoding.
        sound->encoded = std::move(file);
        return sound;
    }
    // A file may promise far more frames than it holds, so it grows by what it gives and not by what it says.
    std::int64_t read = 0;
    while (read < sound->frames) {
        const std::int64_t piece = std::min(DECODE_PIECE, sound->frames - read);
        // Room is made before each read: 100,000 stereo frames come as 65,536 and 34,464, with the
        // vector growing to 131,072 and then 200,000 samples.
        sound->samples.resize(static_cast<std::size_t>((read + piece) * sound->channels));
        const std::int64_t got = decoder.Read(sound->samples.data() + read * sound->channels, piece);
        if (got < 1)
            break;
        read += got;
    }
    if (read < 1)
        throw FormatException("The sound holds no samples.");
    // The count is set to what was read, so that `samples` holds exactly `frames * channels`
    // values even when the file ends early.
    sound->frames = read;
    sound->samples.resize(static_cast<std::size_t>(read * sound->channels));
    sound->samples.shrink_to_fit();
    return sound;
}

}  // namespace velk::detail
