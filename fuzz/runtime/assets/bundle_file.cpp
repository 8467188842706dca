#include "runtime/assets/bundle_file.h"

#include <zlib.h>

#include "base/io/binary.h"
#include "fuzz/support/target.h"
#include "tests/support/temp_folder.h"

namespace velk {
namespace {

/// `input` as a bundle's index and entries behind a header that vouches for it, or the index would never be reached.
Bytes BehindSoundHeader(ByteView input) {
    const std::size_t indexSize = std::min<std::size_t>(BinaryReader(input).Read<std::uint8_t>(), input.size() - 1);
    input = input.subspan(1);
    BinaryWriter file;
    file.WriteBytes(AsBytes("VELKBNDL"));
    file.Write(BundleFile::VERSION);
    file.Write<std::uint64_t>(28 + input.size());
    file.Write(static_cast<std::uint32_t>(indexSize));
    file.Write(static_cast<std::uint32_t>(crc32_z(0, input.data(), indexSize)));
    file.WriteBytes(input);
    return file.Take();
}

}  // namespace

VELK_FUZZ_TARGET(input) {
    static const test::TempFolder folder;
    const bool asItIs = AsText(input).starts_with('V');
    const Bytes file = asItIs ? Bytes(input.begin(), input.end()) : BehindSoundHeader(input);
    const BundleFile bundle(folder.Write("fuzzed.bundle", AsText(file)));
    for (const char* name : {"a", "b", ""})
        if (bundle.Contains(name))
            fuzz::Expect(bundle.Read(name).content.size() < file.size());
}

}  // namespace velk
