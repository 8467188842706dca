/*
 * Serialises the vector and colour messages nested in act records. A constant field table for each
 * message drives its reading, writing and sizing, so the three agree. `SerializedSize` goes
 * through `Memoised`, which reuses a size already worked out.
 */
#include "engine/act/act_messages.h"

#include "base/wire/field_table.h"

namespace velk::ZoEngine::Implement {
namespace {

// The numbers identify the fields in stored data. Renumbering one would make existing acts read
// wrongly, while the order of the entries follows the numbers.
constexpr FieldTable PVECTOR3_FIELDS{WireField(1, "X", &PVector3::X), WireField(2, "Y", &PVector3::Y),
                                     WireField(3, "Z", &PVector3::Z)};
constexpr FieldTable PVECTOR4_FIELDS{WireField(1, "X", &PVector4::X), WireField(2, "Y", &PVector4::Y),
                                     WireField(3, "Z", &PVector4::Z), WireField(4, "W", &PVector4::W)};
constexpr FieldTable PCOLOR_FIELDS{WireField(1, "R", &PColor::R), WireField(2, "G", &PColor::G),
                                   WireField(3, "B", &PColor::B), WireField(4, "A", &PColor::A)};

template <class Message>
int Memoised(Message& message) {
    // Only a positive size is reused; 0 or -1 leads to a new calculation. Change the fields before
    // asking for the size, because a remembered one does not follow later changes.
    return message.memoizedSerializedSize > 0 ? message.memoizedSerializedSize : message.CalcSerializedSize();
}

}  // namespace

void PVector3::MergeFrom(CodedInputStream& input) {
    PVECTOR3_FIELDS.Merge(*this, input);
}

void PVector3::WriteTo(CodedOutputStream& output) const {
    // Writes the fields alone. The length in front comes from the caller, as in
    // `ActNestedCodec::Write`, which passes `SerializedSize` to `BeginNested` first.
    PVECTOR3_FIELDS.Write(*this, output);
}

int PVector3::SerializedSize() {
    return Memoised(*this);
}

int PVector3::CalcSerializedSize() {
    // Calculates afresh on every call and stores the result for `Memoised` to find.
    return memoizedSerializedSize = PVECTOR3_FIELDS.Size(*this);
}

void PVector4::MergeFrom(CodedInputStream& input) {
    PVECTOR4_FIELDS.Merge(*this, input);
}

void PVector4::WriteTo(CodedOutputStream& output) const {
    PVECTOR4_FIELDS.Write(*this, output);
}

int PVector4::SerializedSize() {
    return Memoised(*this);
}

int PVector4::CalcSerializedSize() {
    return memoizedSerializedSize = PVECTOR4_FIELDS.Size(*this);
}

void PColor::MergeFrom(CodedInputStream& input) {
    PCOLOR_FIELDS.Merge(*this, input);
}

void PColor::WriteTo(CodedOutputStream& output) const {
    PCOLOR_FIELDS.Write(*this, output);
}

int PColor::SerializedSize() {
    return Memoised(*this);
}

int PColor::CalcSerializedSize() {
    return memoizedSerializedSize = PCOLOR_FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
