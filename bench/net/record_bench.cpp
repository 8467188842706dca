/*
 * Times a decode and re-encode of one costume record by DExterior against the generated protobuf
 * class. Both start from the same serialized bytes, made once outside the timing, and write into
 * the same buffer.
 */
#include "bench/support/comparison.h"
#include "net/protocol/hero_records.h"
#include "records.pb.h"

namespace velk::bench {
namespace {

using ZoEGame::Message::DExterior;

generated::Exterior Costume() {
    generated::Exterior costume;
    costume.set_sn(10'234);
    costume.set_wear(true);
    costume.set_expired_time(1'700'000'000'000);
    costume.set_award_level(3);
    costume.set_red_point(false);
    for (int pos = 0; pos < 4; ++pos) {
        generated::ExteriorColor& color = *costume.add_color_data();
        color.set_pos(pos);
        // As varints these take one, two and three bytes, so the decoder meets different lengths.
        for (const int sn : {7, 301, 20'002})
            color.add_color_sns(sn);
        color.set_color_use(301);
    }
    return costume;
}

}  // namespace

// Each side reads a new record and writes it out again, so that no size is remembered from the last turn.
VELK_BENCHMARK(RecordCodec) {
    const std::string wire = Costume().SerializeAsString();
    Bytes buffer(1024);
    CodedInputStream input;

    Compare(
        {.target = 1.5},
        [&] {
            DExterior costume;
            // The stream is shared by all turns and stands at its end after one, so it must be
            // pointed at the start again.
            input.Reset(AsBytes(wire));
            costume.MergeFrom(input);
            CodedOutputStream output(buffer);
            costume.WriteTo(output);
        },
        [&] {
            generated::Exterior costume;
            costume.ParseFromString(wire);
            costume.SerializeToArray(buffer.data(), static_cast<int>(buffer.size()));
        });
}

}  // namespace velk::bench
