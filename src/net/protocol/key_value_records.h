/*
 * Gives key and value pairs one shared implementation, with a named class for each pair of types.
 * The key is field 1 and the value field 2, whatever their types.
 */
#pragma once

#include "net/protocol/record.h"

namespace velk::ZoEGame::Message {

template <class K, class V>
class KeyValueRecord : public Record<KeyValueRecord<K, V>> {
public:
    K Key() const { return key_.value; }
    bool HasKey() const { return key_.present; }
    void SetKey(K value) { key_.Set(value); }

    // By reference, so that reading a string value copies nothing.
    const V& Value() const { return value_.value; }
    bool HasValue() const { return value_.present; }
    void SetValue(V value) { value_.Set(std::move(value)); }

private:
    // Names this template's instance, not the final class, so Record casts to KeyValueRecord and
    // finds FIELDS there.
    friend Record<KeyValueRecord>;

    Flagged<K> key_;
    Flagged<V> value_;

    static constexpr FieldTable FIELDS{
        WireField(1, "key_", &KeyValueRecord::key_),
        WireField(2, "value_", &KeyValueRecord::value_),
    };
};

class DIntKeyIntValue final : public KeyValueRecord<int, int> {};
class DIntKeyLongValue final : public KeyValueRecord<int, std::int64_t> {};
class DLongKeyIntValue final : public KeyValueRecord<std::int64_t, int> {};
class DLongKeyLongValue final : public KeyValueRecord<std::int64_t, std::int64_t> {};
class DIntKeyFloatValue final : public KeyValueRecord<int, float> {};
class DIntKeyStringValue final : public KeyValueRecord<int, std::string> {};

}  // namespace velk::ZoEGame::Message
