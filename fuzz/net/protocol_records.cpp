/*
 * The first byte picks a record type, and the rest is read as that record, written, read and
 * written again.
 */
#include "fuzz/support/target.h"
#include "net/protocol/hero_records.h"
#include "net/protocol/key_value_records.h"
#include "net/protocol/vector_records.h"

namespace velk::ZoEGame::Message {
namespace {

template <class R>
Bytes Rewrite(ByteView bytes) {
    R record;
    CodedInputStream input(bytes);
    record.MergeFrom(input);

    // The spare byte leaves room for a record that writes one byte more than it announced, which
    // the position check then reports.
    Bytes written(record.SerializedSize() + 1);
    CodedOutputStream output(written);
    record.WriteTo(output);
    written.pop_back();
    fuzz::Expect(output.Position() == written.size());
    return written;
}

/// Whatever can be read is written in a form that reads back the same.
template <class R>
void Check(ByteView bytes) {
    // The two written forms are compared, not the input, since the input may encode the same
    // record in another way.
    const Bytes written = Rewrite<R>(bytes);
    fuzz::Expect(Rewrite<R>(written) == written);
}

constexpr void (*CHECKS[])(ByteView) = {Check<DExterior>,          Check<DExteriorColor>,    Check<DVector2>,
                                        Check<DVector3>,           Check<DIntKeyIntValue>,   Check<DIntKeyLongValue>,
                                        Check<DLongKeyIntValue>,   Check<DLongKeyLongValue>, Check<DIntKeyFloatValue>,
                                        Check<DIntKeyStringValue>, Check<DWearShowPriority>, Check<DMonthCard>};

}  // namespace

VELK_FUZZ_TARGET(input) {
    // With twelve checks, a first byte of 14 picks index 2, DVector2.
    if (!input.empty())
        CHECKS[input[0] % std::size(CHECKS)](input.subspan(1));
}

}  // namespace velk::ZoEGame::Message
