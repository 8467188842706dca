#pragma once

#include <array>
#include <memory>
#include <optional>

#include "base/crypto/aes.h"
#include "base/io/stream.h"
#include "runtime/scene/routine.h"

namespace velk {

/// Shows an enciphered buffer as plain bytes, deciphering only the blocks that are read. Held by `shared_ptr`.
///
/// The buffer's whole 16-byte blocks are AES-128 in ECB mode, and a shorter tail is plain. The key is the MD5 digest
/// of the setting "stream.aes_key" followed by the buffer's length times the setting "stream.length_multiplier".
class GameStream final : public Stream, public std::enable_shared_from_this<GameStream> {
public:
    using ReadyCallback = Action<const std::shared_ptr<GameStream>&>;

    static constexpr std::size_t DECODE_BUFFER_SIZE = 1024;

    GameStream(Bytes buffer, ReadyCallback onReady) : buffer(std::move(buffer)), onReady(std::move(onReady)) {}

    /// Derives the key over five frames and then calls `onReady`. The routine keeps the stream alive, and fails with
    /// `InvalidOperationException` when a setting is missing.
    Routine Initialize() { return Prepare(shared_from_this()); }
    /// Drops the content; any later read throws.
    void Close();

    bool CanWrite() const override { return false; }
    std::int64_t Length() const override;
    /// Throws for enciphered bytes before `onReady`, and leaves the position where it was.
    std::size_t Read(std::span<std::uint8_t> output) override;
    int Read(std::span<std::uint8_t> output, int offset, int count);

    void SetLength(std::int64_t length) override;
    void Write(ByteView bytes) override;
    void Flush() override;

private:
    static Routine Prepare(std::shared_ptr<GameStream> self);

    ByteView Content() const { return Require(buffer, "The stream's content"); }
    /// The plain bytes from `position` to the end of the piece that holds it, or to `end` if that comes first.
    ByteView PlainPiece(std::size_t position, std::size_t end);

    std::optional<Bytes> buffer;
    ReadyCallback onReady;
    std::optional<AesEcb> dec;
    std::array<std::uint8_t, DECODE_BUFFER_SIZE> decBuffer{};
};

}  // namespace velk
