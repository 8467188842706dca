/*
 * Builds an act file in memory. `Add` serialises a component and passes it to `AddRaw`, which
 * appends it to the record buffer; `Finish` puts the three-number header in front of that buffer.
 */
#include "engine/act/act_file_writer.h"

#include "base/errors.h"
#include "base/math/scalar.h"
#include "base/text/format.h"
#include "base/wire/coded_stream.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {
namespace {

void AppendInt32(Bytes& bytes, std::int32_t value) {
    // Lowest byte first, whatever the machine: 1000 becomes E8 03 00 00. The unsigned copy keeps
    // the shifts free of sign bits.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

std::int32_t Milliseconds(float seconds) {
    // Widened before multiplying, to keep precision: 1.5 becomes 1500, and -1 becomes -1000, still
    // negative.
    return Math::ToInt<std::int32_t>(Math::Round(static_cast<double>(seconds) * 1000));
}

}  // namespace

ActFileWriter::ActFileWriter(float lifeTime, float endOffsetTime)
    : m_lifeTime(Milliseconds(lifeTime)), m_endOffsetTime(Milliseconds(endOffsetTime)) {}

ActFileWriter& ActFileWriter::Add(ZoEActComponent& component) {
    // Drops the remembered size, since fields may have changed since it was worked out and the
    // buffer is allocated from it.
    component.memoizedSerializedSize = -1;
    Bytes message(static_cast<std::size_t>(component.SerializedSize()));
    CodedOutputStream output(message);
    component.WriteTo(output);
    // The record's length prefix comes from the buffer's size, so a shorter write would leave
    // stray zero bytes inside the record.
    if (output.Position() != message.size())
        throw InvalidOperationException(Format("A {0} record wrote {1} bytes of the {2} it sized.",
                                               ActTypeName(component.GetActType()), output.Position(), message.size()));
    return AddRaw(static_cast<std::int32_t>(component.GetActType()), message);
}

ActFileWriter& ActFileWriter::AddRaw(std::int32_t type, ByteView message) {
    AppendInt32(m_records, type);
    AppendInt32(m_records, static_cast<std::int32_t>(message.size()));
    m_records.insert(m_records.end(), message.begin(), message.end());
    ++m_added;
    return *this;
}

ActFileWriter& ActFileWriter::SetCount(std::int32_t count) {
    m_count = count;
    return *this;
}

Bytes ActFileWriter::Finish() const {
    Bytes file;
    AppendInt32(file, m_lifeTime);
    AppendInt32(file, m_endOffsetTime);
    // The count is settled only here, so a number from `SetCount` holds even when records are
    // added after it.
    AppendInt32(file, m_count.value_or(m_added));
    file.insert(file.end(), m_records.begin(), m_records.end());
    return file;
}

}  // namespace velk::ZoEngine::Implement
