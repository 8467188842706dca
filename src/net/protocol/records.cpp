/*
 * Sizes, writes, merges, clears and walks records through one generic base: each method passes the
 * record to its type's static table of fields, which does the work field by field. The methods are
 * templates defined in a source file, so the explicit instantiations at the end are what give a
 * record type its code. A new record type needs its own line there.
 */
#include "base/reflection/describe.h"
#include "net/protocol/field_view.h"
#include "net/protocol/hero_records.h"
#include "net/protocol/key_value_records.h"
#include "net/protocol/vector_records.h"

namespace velk::ZoEGame::Message {

VELK_REGISTER_ENUM(EWearShowPriority, "ZoEGame.Message.EWearShowPriority",
                   {{"WEAR_FASHION", EWearShowPriority::WEAR_FASHION},
                    {"WEAR_GOD_WEAPON", EWearShowPriority::WEAR_GOD_WEAPON},
                    {"WEAR_EQUIP", EWearShowPriority::WEAR_EQUIP}});

template <class Derived>
int Record<Derived>::CalcSerializedSize() const {
    // A kept size below the type's threshold counts as not measured. For `DVector3` the threshold
    // is 1, so both -1 and 0 are measured again, while a positive size is returned as it is.
    if (memoizedSerializedSize < Derived::SMALLEST_KEPT_SIZE)
        memoizedSerializedSize = Derived::FIELDS.Size(Self());
    return memoizedSerializedSize;
}

template <class Derived>
void Record<Derived>::WriteTo(CodedOutputStream& output) const {
    Derived::FIELDS.Write(Self(), output);
}

template <class Derived>
void Record<Derived>::MergeFrom(CodedInputStream& input) {
    Derived::FIELDS.Merge(Self(), input);
}

template <class Derived>
void Record<Derived>::Reset() {
    Derived::FIELDS.UnsetAll(Self());
    memoizedSerializedSize = -1;
}

template <class Derived>
void Record<Derived>::VisitFields(FunctionRef<void(const FieldView&)> visit) const {
    // The view is a temporary that lives only for this call of `visit`, so a visitor must not keep
    // a reference to it.
    Derived::FIELDS.ForEach([&](const auto& field) { visit(FieldView(field.name, Self().*field.member)); });
}

template class Record<DVector2>;
template class Record<DVector3>;
template class Record<DWearShowPriority>;
template class Record<DExteriorColor>;
template class Record<DExterior>;
template class Record<DMonthCard>;
template class Record<KeyValueRecord<int, int>>;
template class Record<KeyValueRecord<int, std::int64_t>>;
template class Record<KeyValueRecord<std::int64_t, int>>;
template class Record<KeyValueRecord<std::int64_t, std::int64_t>>;
template class Record<KeyValueRecord<int, float>>;
template class Record<KeyValueRecord<int, std::string>>;

}  // namespace velk::ZoEGame::Message
