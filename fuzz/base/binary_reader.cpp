#include "base/io/binary.h"
#include "fuzz/support/target.h"

namespace velk {

// The input is its own script: each byte picks the next read.
VELK_FUZZ_TARGET(input) {
    for (BinaryReader reader(input);; fuzz::Expect(reader.Position() + reader.Remaining() == input.size())) {
        switch (reader.Read<std::uint8_t>() % 5) {
            case 0: reader.Read<double>(); break;
            case 1: reader.ReadBigEndian<std::int32_t>(); break;
            case 2: reader.ReadString(); break;
            case 3: reader.ReadBytes(reader.Read<std::size_t>()); break;
            default: fuzz::Expect(reader.CheckCount(reader.Read<std::int64_t>(), 4) * 4 <= reader.Remaining());
        }
    }
}

}  // namespace velk
