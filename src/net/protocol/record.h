#pragma once

#include "base/wire/field_table.h"
#include "net/protocol/message.h"

namespace velk::ZoEGame::Message {

/// The base of the small records that messages nest. All it does follows from the table `Derived::FIELDS`; its
/// members are defined, and instantiated for each record, in records.cpp.
///
/// The size is remembered until `Reset`, whatever is set meanwhile: measure a record, or write it inside another,
/// only after its last change.
template <class Derived>
class Record : public IMessage {
public:
    bool IsInitialized() const { return true; }
    int SerializedSize() const { return CalcSerializedSize(); }
    int CalcSerializedSize() const;

    void WriteTo(CodedOutputStream& output) const final;
    void MergeFrom(CodedInputStream& input) final;
    /// Clears the presence flags and the lists. The other values stay.
    void Reset() final;
    void VisitFields(FunctionRef<void(const FieldView&)> visit) const final;

protected:
    /// A size below this is worked out again each time.
    static constexpr int SMALLEST_KEPT_SIZE = 0;

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    Derived& Self() { return static_cast<Derived&>(*this); }

    mutable int memoizedSerializedSize = -1;
};

}  // namespace velk::ZoEGame::Message
