/*
 * Serves plain bytes from an enciphered buffer without ever holding the whole of it deciphered.
 * `Prepare` derives the key from the settings and the buffer's length, sets up `dec` and reports
 * that the stream is ready. `Read` then collects pieces from `PlainPiece`, which deciphers into
 * the one shared `decBuffer`.
 */
#include "app/storage/streams/game_stream.h"

#include <algorithm>

#include "app/support/d.h"
#include "base/crypto/md5.h"
#include "base/slice.h"
#include "base/text/parse.h"
#include "runtime/system/settings.h"

namespace velk {
namespace {

constexpr int FRAMES_TO_PREPARE = 5;

// Both the length and the multiplier shape the key, so a buffer cut short by one byte gets a wrong
// one. A length of 10 and a multiplier of 3 would append "30". The product is formed unsigned
// because signed overflow is undefined, and turned back so that a negative one keeps its minus
// sign.
std::string KeyText(std::int64_t length) {
    const std::string AES_KEY = Settings::Get("stream.aes_key");
    const auto multiplier = TryParse<std::int64_t>(Settings::Get("stream.length_multiplier"));
    if (AES_KEY.empty() || !multiplier)
        throw InvalidOperationException("The settings stream.aes_key and stream.length_multiplier are needed.");
    // The product wraps round.
    const std::uint64_t product = static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(*multiplier);
    return AES_KEY + ToText(static_cast<std::int64_t>(product));
}

std::size_t BlockStart(std::size_t position) {
    return position - position % AesEcb::BLOCK_SIZE;
}

[[noreturn]] void RefuseChange() {
    throw NotSupportedException("The stream can only be read.");
}

}  // namespace

Routine GameStream::Prepare(std::shared_ptr<GameStream> self) {
    // Four waits here and one after the digest make the five frames.
    for (int frame = 1; frame < FRAMES_TO_PREPARE; ++frame)
        co_await Wait::EndOfFrame();
    const Md5::Digest key = Md5::Of(AsBytes(KeyText(self->Length())));
    co_await Wait::EndOfFrame();
    self->dec.emplace(key, AesEcb::Direction::Decrypt);
    EventExtension::SafeInvoke(self->onReady, self);
}

void GameStream::Close() {
    buffer.reset();
    dec.reset();
}

std::int64_t GameStream::Length() const {
    return std::ssize(Content());
}

std::size_t GameStream::Read(std::span<std::uint8_t> output) {
    D::error("read");
    if (output.empty()) {
        D::error("count is 0");
        return 0;
    }
    const std::size_t start = Start();
    const std::size_t count = Available(output.size());
    for (std::size_t done = 0; done < count;) {
        const ByteView piece = PlainPiece(start + done, start + count);
        // The piece may lie in `decBuffer`, which the next call overwrites, so it is copied at
        // once.
        std::ranges::copy(piece, &output[done]);
        done += piece.size();
    }
    // The position moves only when all pieces have succeeded.
    Advance(count);
    return count;
}

int GameStream::Read(std::span<std::uint8_t> output, int offset, int count) {
    return static_cast<int>(Read(Slice(output, offset, count)));
}

// ECB blocks don't depend on each other, so deciphering can start at any block edge. With 100
// bytes of content, a position of 20 and an end of 50, the blocks from 16 to 64 are deciphered and
// the 30 bytes from 20 to 50 returned.
ByteView GameStream::PlainPiece(std::size_t position, std::size_t end) {
    const std::size_t encipheredEnd = BlockStart(Content().size());
    // The plain tail is returned straight from the content and needs no key.
    if (position >= encipheredEnd)
        return Content().subspan(position, end - position);

    const std::size_t from = BlockStart(position);
    // The nearest limit wins: a full `decBuffer`, the end of the block that holds the last wanted
    // byte, or the end of the enciphered part.
    const std::size_t to =
        std::min({from + DECODE_BUFFER_SIZE, BlockStart(end + AesEcb::BLOCK_SIZE - 1), encipheredEnd});
    try {
        Require(dec, "The stream's key").Apply(Content().subspan(from, to - from), decBuffer);
    } catch (const Exception& error) {
        D::error(error);
        throw;
    }
    return ByteView(decBuffer).subspan(position - from, std::min(to, end) - position);
}

void GameStream::SetLength(std::int64_t /*length*/) {
    RefuseChange();
}

void GameStream::Write(ByteView /*bytes*/) {
    RefuseChange();
}

void GameStream::Flush() {
    RefuseChange();
}

}  // namespace velk
