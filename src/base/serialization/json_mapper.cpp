/*
 * Converts between JSON trees and described values by following a `Type` beside the data.
 * `JsonMapper` hands each call to a short-lived `Reader` or `Writer`, which asks for a converter
 * first, then switches on the kind and calls itself for fields, items and pointees. The reader
 * fills objects in place, so whatever was read before a fault stays written. `AtJsonPlace` wraps
 * the steps into members and items, so that a fault leaves with its whole path. The writer instead
 * counts its depth, which also ends cycles.
 */
#include "base/serialization/json_mapper.h"

#include <charconv>

#include "base/math/color.h"
#include "base/math/matrix4.h"
#include "base/math/quaternion.h"
#include "base/math/shapes.h"
#include "base/text/format.h"

namespace velk {
namespace {

/// Beside `TYPE_KEY`, holds a boxed value that is no object.
constexpr std::string_view VALUE_KEY = "$value";

/// Whether the type may stand as an array of its fields.
bool IsCompact(const Type& type) {
    static const std::array types{&TypeOf<Vector2>(), &TypeOf<Vector2Int>(), &TypeOf<Vector3>(),
                                  &TypeOf<Vector4>(), &TypeOf<Quaternion>(), &TypeOf<Rect>(),
                                  &TypeOf<Color>(),   &TypeOf<Color32>(),    &TypeOf<Matrix4>()};
    return std::ranges::find(types, &type) != types.end();
}

void Expect(bool found, std::string_view what) {
    if (!found)
        throw FormatException(Format("Expected {0}.", what));
}

// Finds the type by name only. Whether it can be created, or suits the place it is meant for, is
// checked by the callers.
const Type& TypeNamedBy(const Json& json) {
    const Json* name = json.Find(JsonMapper::TYPE_KEY);
    Expect(name && name->IsString(), "an object with a \"$type\"");
    const Type* type = Type::Find(name->ToString());
    if (!type)
        throw FormatException(Format("Unknown type '{0}'.", *name));
    return *type;
}

Color32 ParseColor(std::string_view text) {
    const bool hasAlpha = text.size() == 9;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // The length is tested first, so that `from_chars` has digits to look at. It stops at the
    // first character that is no hex digit, so comparing its end with the text's end rejects
    // "#12G456".
    Expect(text.starts_with('#') && (hasAlpha || text.size() == 7) &&
               std::from_chars(text.data() + 1, end, bits, 16).ptr == end,
           "a colour as #RRGGBB or #RRGGBBAA");
    // Six digits are moved up to make room for a full alpha: "#FF8000" gives 0xFF8000, then
    // 0xFF8000FF, and so the channels 255, 128, 0 and 255.
    if (!hasAlpha)
        bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
    return {channel(24), channel(16), channel(8), channel(0)};
}

void ReadInteger(const Json& json, const Type& type, void* object) {
    std::int64_t number;
    // Names are tried before numbers. An enum also takes a number that none of its enumerators
    // has, so only text that is neither a name nor an integer is refused as an unknown value.
    if (const Enumerator* named = type.FindEnumerator(json.ToString()))
        number = named->value;
    else if (type.Kind() == TypeKind::Enum && !TryParse<std::int64_t>(json.ToString()))
        throw FormatException(Format("{0} has no value '{1}'.", type.Name(), json));
    else if (type.Kind() == TypeKind::Unsigned)
        number = static_cast<std::int64_t>(json.As<std::uint64_t>());
    else
        number = json.As<std::int64_t>();
    // An unsigned number above the signed range arrives here as a negative one. The range check
    // accepts that for a 64-bit field and refuses it for a narrower one.
    if (!type.GetShape().writeInteger(object, number))
        throw FormatException(Format("{0} does not fit {1}.", json, type.Name()));
}

// If two enumerators share a number, the first one listed gives the name. A number without a name
// is written as it is, and `ReadInteger` takes both forms.
Json WriteInteger(const Type& type, const void* object) {
    const std::int64_t number = type.GetShape().readInteger(object);
    for (const Enumerator& named : type.Enumerators())
        if (named.value == number)
            return named.name;
    // The cast undoes the wrap in `readInteger`, so the largest `std::uint64_t` is not written as
    // -1.
    return type.Kind() == TypeKind::Unsigned ? Json(static_cast<std::uint64_t>(number)) : Json(number);
}

/// JSON has no number for an infinity, which a curve's tangent may be.
template <class Real>
Json WriteReal(const void* object) {
    const Real number = *static_cast<const Real*>(object);
    return std::isfinite(number) ? Json(number) : Json(ToText(number));
}

// Picks the first type that holds the number: 5 becomes an `std::int32_t`, 5000000000 an
// `std::int64_t` and 2.5 a `double`. `WriteBoxed` counts on the first case when it leaves an
// `std::int32_t` without a type name.
Value BoxNumber(const Json& json) {
    if (const auto small = TryParse<std::int32_t>(json.ToString()))
        return *small;
    if (const auto large = TryParse<std::int64_t>(json.ToString()))
        return *large;
    return json.As<double>();
}

}  // namespace

// The base is initialised before the members, so the message is composed while both strings are
// still whole. Only then are they moved.
JsonPlaceException::JsonPlaceException(std::string where, std::string why)
    : FormatException(where + ": " + why), place(std::move(where)), reason(std::move(why)) {}

void AtJsonPlace(std::string_view step, FunctionRef<void()> work) {
    try {
        work();
    } catch (const JsonPlaceException& error) {
        // Each level puts its step in front while the fault travels outwards. "speed" becomes
        // "[2].speed" with a dot, then "children[2].speed" without one, because the place already
        // starts with a bracket. This handler has to come before the general one, which would take
        // the whole message for the reason.
        const std::string_view joint = error.place.starts_with('[') ? "" : ".";
        throw JsonPlaceException(Format("{0}{1}{2}", step, joint, error.place), error.reason);
    } catch (const Exception& error) {
        throw JsonPlaceException(std::string(step), error.Message());
    }
}

void AtJsonPlace(std::size_t index, FunctionRef<void()> work) {
    AtJsonPlace("[" + std::to_string(index) + "]", work);
}

class JsonMapper::Reader {
public:
    explicit Reader(const JsonMapper& mapper) : m_mapper(mapper) {}

    void Read(const Json& json, const Type& type, void* object) const {
        const Type::Shape& shape = type.GetShape();
        // A converter goes before the kind, at each depth, since nested values pass through here
        // too. It needs a type whose shape has `unbox`, and for writing `box`, which `AddCopying`
        // sets only for copyable types.
        if (const Converter* converter = m_mapper.ConverterOf(type))
            return shape.unbox(object, converter->read(json));

        switch (shape.kind) {
            case TypeKind::Bool: return Store(object, json.As<bool>());
            case TypeKind::Signed:
            case TypeKind::Unsigned:
            case TypeKind::Enum: return ReadInteger(json, type, object);
            case TypeKind::Float: return Store(object, json.As<float>());
            case TypeKind::Double: return Store(object, json.As<double>());
            case TypeKind::Text:
                Expect(json.IsString() || json.IsNull(), "a text");
                return Store(object, json.ToString());
            case TypeKind::Record: return ReadRecord(json, type, object);
            case TypeKind::List: return ReadList(json, shape, object);
            case TypeKind::Map: return ReadMap(json, shape, object);
            // The old value goes first, so null simply leaves the optional empty.
            case TypeKind::Optional: shape.clear(object); return json.IsNull() ? void() : Append(json, shape, object);
            case TypeKind::Pointer: return shape.unbox(object, ReadPointer(json, *shape.element));
            case TypeKind::Handle: return shape.unbox(object, ReadHandle(json, *shape.element));
            case TypeKind::Boxed: return Store(object, ReadBoxed(json));
        }
    }

    void ReadFields(const Json& json, const Type& type, void* object) const {
        Expect(json.IsObject(), "an object");
        for (const Json::Member& member : json.Members())
            AtJsonPlace(member.key, [&] {
                // A field is looked up before the key is compared with `TYPE_KEY`. That key has to
                // pass without a field, because `ReadPointer` hands over the object with its type
                // name still inside.
                if (const FieldInfo* field = type.FindField(member.key))
                    Read(member.value, *field->type, type.FieldAddress(object, member.key));
                else if (member.key != TYPE_KEY && !m_mapper.skipUnknownFields)
                    throw FormatException(type.Name() + " has no such field.");
            });
    }

private:
    template <class T>
    static void Store(void* object, T value) {
        *static_cast<T*>(object) = std::move(value);
    }

    // The short forms are extras: each of these types can also be read from an object with named
    // fields. A text for any other record ends in `ReadFields`, which asks for an object.
    void ReadRecord(const Json& json, const Type& type, void* object) const {
        if (json.IsString() && type.Id() == typeid(Color32))
            Store(object, ParseColor(json.ToString()));
        else if (json.IsString() && type.Id() == typeid(Color))
            Store(object, ParseColor(json.ToString()).ToColor());
        else if (json.IsArray() && IsCompact(type))
            ReadCompact(json.Items(), type, object);
        else
            ReadFields(json, type, object);
    }

    void ReadCompact(const Json::Array& items, const Type& type, void* object) const {
        // Counts all fields, even past the last item, so that one comparison finds both too few
        // and too many. With three fields and two items, two are read, the count reaches 3 and the
        // call throws. With four items, three are read before it throws.
        std::size_t count = 0;
        type.ForEachField(object, [&](const FieldInfo& field, void* address) {
            if (count < items.size())
                AtJsonPlace(count, [&] { Read(items[count], *field.type, address); });
            ++count;
        });
        if (count != items.size())
            throw FormatException(Format("Expected {0} numbers.", count));
    }

    void Append(const Json& json, const Type::Shape& shape, void* container) const {
        shape.append(container, [&](void*, void* item) { Read(json, *shape.element, item); });
    }

    void ReadList(const Json& json, const Type::Shape& shape, void* list) const {
        Expect(json.IsArray(), "an array");
        // Cleared only after the form is checked, so a value that is no array leaves the old list
        // alone. A fault in a later item leaves the list with the items before it.
        shape.clear(list);
        for (std::size_t i = 0; i < json.Items().size(); ++i)
            AtJsonPlace(i, [&] { Append(json.Items()[i], shape, list); });
    }

    void ReadMap(const Json& json, const Type::Shape& shape, void* map) const {
        Expect(json.IsObject(), "an object");
        shape.clear(map);
        for (const Json::Member& member : json.Members())
            AtJsonPlace(member.key, [&] {
                shape.append(map, [&](void* key, void* item) {
                    // The member's name is read as a JSON text through the key's own type, so a
                    // map keyed by an enum accepts enumerator names.
                    Read(member.key, *shape.key, key);
                    Read(member.value, *shape.element, item);
                });
            });
    }

    Value ReadPointer(const Json& json, const Type& declared) const {
        if (json.IsNull())
            return {};
        // Without a type name the declared type is made. `NamedType` makes sure that a named one
        // is of the declared type, so the pointer can hold it.
        const Type& type = json.Has(TYPE_KEY) ? NamedType(json, declared) : declared;
        Value pointer = type.Create();
        Expect(pointer.Peek<detail::SharedBox>(), "a plain class, not a component or an asset");
        // The new object is filled through its address while `pointer` holds it. Fields that the
        // JSON leaves out keep what the factory gave them.
        ReadFields(json, type, pointer.Target().address);
        return pointer;
    }

    Value ReadHandle(const Json& json, const Type& target) const {
        if (json.IsNull())
            return {};
        Expect(static_cast<bool>(m_mapper.readReference), "null, since no reference can be followed here");
        return m_mapper.readReference(json, target);
    }

    Value ReadBoxed(const Json& json) const {
        if (json.IsNull())
            return {};
        if (json.IsBool())
            return json.As<bool>();
        if (json.IsString())
            return json.ToString();
        if (json.IsNumber())
            return BoxNumber(json);

        // An array gets this far too and fails here, since only an object can carry a type name.
        const Type& type = TypeNamedBy(json);
        // `ReadPointer` looks the name up again through `NamedType`, which adds the test for a
        // factory that is missing above.
        if (!json.Has(VALUE_KEY))
            return ReadPointer(json, type);
        // Starts from a default value and reads over it in place. Members besides the type name
        // and `VALUE_KEY` are not looked at in this form.
        Value boxed = type.GetShape().makeDefault ? type.GetShape().makeDefault() : Value();
        Expect(!boxed.IsEmpty(), "a type that is held by value");
        AtJsonPlace(VALUE_KEY, [&] { Read(json[VALUE_KEY], type, boxed.Target().address); });
        return boxed;
    }

    const JsonMapper& m_mapper;
};

class JsonMapper::Writer {
public:
    explicit Writer(const JsonMapper& mapper, int depth = 0) : m_mapper(mapper), m_depth(depth) {
        // Each step inwards makes a new writer through `Inner`, so the limit is tested here alone.
        // An object that points back to itself gets deeper with each round until this throws.
        if (depth >= Json::MAX_DEPTH)
            throw NotSupportedException("The object is nested too deeply for JSON, or refers to itself.");
    }

    Json Write(const Type& type, const void* object) const {
        const Type::Shape& shape = type.GetShape();
        if (const Converter* converter = m_mapper.ConverterOf(type))
            return converter->write(shape.box(object));

        switch (shape.kind) {
            case TypeKind::Bool: return *static_cast<const bool*>(object);
            case TypeKind::Signed:
            case TypeKind::Unsigned:
            case TypeKind::Enum: return WriteInteger(type, object);
            case TypeKind::Float: return WriteReal<float>(object);
            case TypeKind::Double: return WriteReal<double>(object);
            case TypeKind::Text: return *static_cast<const std::string*>(object);
            case TypeKind::Record: return WriteRecord(type, object);
            case TypeKind::List: return Items(shape, object);
            case TypeKind::Map: return Entries(shape, object);
            // An optional is walked like a list of at most one item, and that item is written
            // without the array around it.
            case TypeKind::Optional: return shape.count(object) ? Items(shape, object).front() : Json();
            case TypeKind::Pointer: return WritePointer(shape.box(object), shape.element);
            case TypeKind::Handle: return WriteHandle(shape.box(object));
            case TypeKind::Boxed: return WriteBoxed(*static_cast<const Value*>(object));
        }
        return {};
    }

private:
    // The type must be registered because its name goes into the JSON, from which a reader finds
    // it by `Type::Find`.
    static const Type& RegisteredTypeOf(const Value& value) {
        const Type* type = value.Target() ? Type::Find(*value.Target().type) : nullptr;
        if (!type || !type->IsRegistered())
            throw NotSupportedException(value.TypeName() + " is not a registered type.");
        return *type;
    }

    Writer Inner() const { return Writer(m_mapper, m_depth + 1); }

    Json::Object Fields(const Type& type, const void* object) const {
        Json::Object members;
        // The cast only satisfies `ForEachField`, which hands out writable addresses. Nothing is
        // changed through them. Members come out in the order of the walk, on which the compact
        // form depends.
        type.ForEachField(const_cast<void*>(object), [&](const FieldInfo& field, void* address) {
            members.push_back({field.name, Inner().Write(*field.type, address)});
        });
        return members;
    }

    Json::Array Items(const Type::Shape& shape, const void* list) const {
        Json::Array items;
        shape.forEach(list,
                      [&](const void*, const void* item) { items.push_back(Inner().Write(*shape.element, item)); });
        return items;
    }

    Json::Object Entries(const Type::Shape& shape, const void* map) const {
        Json::Object members;
        shape.forEach(map, [&](const void* key, const void* item) {
            // A key is written like any value and then turned into text, so the number 5 becomes
            // the member "5", which `ReadMap` parses again.
            members.push_back({Write(*shape.key, key).ToString(), Inner().Write(*shape.element, item)});
        });
        return members;
    }

    Json WriteRecord(const Type& type, const void* object) const {
        // Alpha is always written, so 255, 128, 0 and 255 give "#FF8000FF". A `Color` can be read
        // from such text but is written as an array.
        if (type.Id() == typeid(Color32)) {
            const auto [r, g, b, a] = *static_cast<const Color32*>(object);
            return Format("#{0:X2}{1:X2}{2:X2}{3:X2}", r, g, b, a);
        }
        if (!IsCompact(type))
            return Fields(type, object);
        Json::Array items;
        for (Json::Member& member : Fields(type, object))
            items.push_back(std::move(member.value));
        return items;
    }

    Json WritePointer(const Value& pointer, const Type* declared) const {
        if (pointer.IsEmpty())
            return {};
        const Type& type = RegisteredTypeOf(pointer);
        Json::Object members = Fields(type, pointer.Target().address);
        // The name is left out when the object is exactly of the declared type, which
        // `ReadPointer` then assumes. `WriteBoxed` passes null as the declared type, so there the
        // name is always written. An object reached through two pointers is written twice and
        // reads back as two objects.
        if (&type != declared)
            members.insert(members.begin(), {std::string(TYPE_KEY), type.Name()});
        return members;
    }

    Json WriteHandle(const Value& handle) const {
        if (!handle.Target())
            return {};
        if (!m_mapper.writeReference)
            throw NotSupportedException("A reference to a " + handle.TypeName() + " cannot be written here.");
        return m_mapper.writeReference(handle);
    }

    Json WriteBoxed(const Value& value) const {
        if (value.IsEmpty() || value.Peek<detail::SharedBox>())
            return WritePointer(value, nullptr);
        const Type& type = RegisteredTypeOf(value);
        // `ReadBoxed` starts from the default value, so a type without one could be written but
        // not read.
        if (!type.GetShape().makeDefault)
            throw NotSupportedException("A boxed " + type.Name() + " has no JSON form.");
        Json json = Inner().Write(type, value.Target().address);
        // These three read back as themselves.
        if (value.Peek<bool>() || value.Peek<std::int32_t>() || value.Peek<std::string>())
            return json;
        // Without the wrapper an `std::int64_t` of 7 would come back as an `std::int32_t`, and a
        // `float` as a number of another type.
        return Json::Object{{std::string(TYPE_KEY), type.Name()}, {std::string(VALUE_KEY), std::move(json)}};
    }

    const JsonMapper& m_mapper;
    int m_depth;
};

void JsonMapper::Read(const Json& json, const Type& type, void* object) const {
    try {
        Reader(*this).Read(json, type, object);
    } catch (const FormatException&) {
        // Rethrown as it is, so that a `JsonPlaceException` keeps its place. Other exceptions
        // become a `FormatException` below, as callers are promised.
        throw;
    } catch (const Exception& error) {
        throw FormatException(error.Message());
    }
}

void JsonMapper::ReadFields(const Json& json, ObjectView object) const {
    // Goes straight to the fields, so neither a converter for the object's own type nor a short
    // form such as an array applies. Its fields still get both.
    Reader(*this).ReadFields(json, Require(Type::Find(*object.type), "The object's description"), object.address);
}

Json JsonMapper::Write(const Type& type, const void* object) const {
    return Writer(*this).Write(type, object);
}

const Type& JsonMapper::NamedType(const Json& json, const Type& base) {
    const Type& type = TypeNamedBy(json);
    if (!type.IsA(base) || !type.CanCreate())
        throw FormatException(Format("{0} cannot be made as a {1}.", type.Name(), base.Name()));
    return type;
}

// Looked up by the address of the type, which works because `TypeOf` gives one object per type.
// The result points into the map and lasts until that entry is removed.
const JsonMapper::Converter* JsonMapper::ConverterOf(const Type& type) const {
    const auto found = m_converters.find(&type);
    return found == m_converters.end() ? nullptr : &found->second;
}

}  // namespace velk
