/*
 * Enciphers the input, opens it as a GameStream and checks that reads at scripted positions give
 * back the matching plain bytes.
 */
#include "app/storage/streams/game_stream.h"

#include "base/crypto/md5.h"
#include "base/io/binary.h"
#include "fuzz/support/target.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/settings.h"

namespace velk {

/// The input is both the plain content and a list of (position, count) pairs to read.
VELK_FUZZ_TARGET(input) {
    Settings::Set("stream.aes_key", "k");
    Settings::Set("stream.length_multiplier", "0");
    Bytes enciphered(input.begin(), input.end());
    // AES-ECB takes whole blocks only: of a 20-byte input the first 16 bytes are enciphered and
    // the last 4 stay plain.
    const ByteView blocks = input.first(input.size() - input.size() % AesEcb::BLOCK_SIZE);
    std::ranges::copy(AesEcb::Encrypt(Md5::Of(AsBytes("k0")), blocks), enciphered.begin());

    static const Ref<Transform> host = SceneObject::Create()->GetTransform();
    const auto stream = std::make_shared<GameStream>(enciphered, nullptr);
    for (const RoutineHandle run = host->StartRoutine(stream->Initialize()); run.IsRunning();)
        FrameLoop::RunFrame();

    // The loop has no condition, so only an exception leaves it. A turn takes four of the at most
    // 32 script bytes.
    for (BinaryReader script(input.first(std::min<std::size_t>(input.size(), 32)));;) {
        // The divisions keep positions within -4096 to 4095, negative ones included, and counts
        // within 0 to 4095.
        const std::int64_t from = script.Read<std::int16_t>() / 8;
        Bytes read(script.Read<std::uint16_t>() / 16);
        stream->SetPosition(from);
        read.resize(stream->Read(read));
        fuzz::Expect(read.empty() ||
                     std::ranges::equal(read, input.subspan(static_cast<std::size_t>(from), read.size())));
    }
}

}  // namespace velk
