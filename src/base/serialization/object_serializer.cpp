/*
 * Stores a boxed value and all that it reaches as bytes, and builds it again from them. `Writer`
 * and `Reader` mirror each other step by step: a tag and a type name go before each boxed value or
 * new object, a name before each field and a count before items. Shared objects are numbered in
 * the order in which they are first met, so later references are only a number, and both sharing
 * and cycles survive. A change to one side's order, widths or depth counting needs the same change
 * on the other.
 */
#include "base/serialization/object_serializer.h"

#include <map>
#include <typeindex>

#include "base/io/binary.h"
#include "base/reflection/type.h"
#include "base/text/format.h"

namespace velk {
namespace {

constexpr std::string_view MAGIC = "VOB1";
// Both sides raise the depth at the same steps, so what the writer lets through is not too deep
// for the reader.
constexpr int MAX_DEPTH = 512;

/// What precedes the content of a `Value` or a pointer.
enum class Tag : std::uint8_t { Empty, Plain, NewObject, KnownObject };

class Writer {
public:
    Bytes Write(const Value& root) {
        m_out.WriteBytes(AsBytes(MAGIC));
        WriteBoxed(root, 0);
        return m_out.Take();
    }

private:
    void WriteTag(Tag tag) { m_out.Write(static_cast<std::uint8_t>(tag)); }

    void WriteBoxed(const Value& value, int depth) {
        const ObjectView target = value.Target();
        if (!target)
            return WriteTag(Tag::Empty);
        const Type* type = Type::Find(*target.type);
        const bool shared = value.Peek<detail::SharedBox>();
        // Refuses at once what `ReadBoxed` could not make: a shared object needs a factory, and a
        // plain value needs a default to start from.
        if (!type || !type->IsRegistered() || !(shared ? type->CanCreate() : type->GetShape().makeDefault != nullptr))
            throw NotSupportedException(Format("The type {0} cannot be serialised.", value.TypeName()));

        if (shared) {
            // The type belongs to the key because an object and its first field can have the same
            // address. The size is taken before the insertion, so numbers start at 0. The entry is
            // made before the content is written: if A points to B and B back to A, they get 0 and
            // 1, and the way back is just the number 0.
            const auto [entry, isNew] = m_numbers.try_emplace({target.address, *target.type}, m_numbers.size());
            if (!isNew) {
                WriteTag(Tag::KnownObject);
                return m_out.Write7BitEncoded(entry->second);
            }
        }
        WriteTag(shared ? Tag::NewObject : Tag::Plain);
        m_out.WriteString(type->Name());
        WriteValue(*type, target.address, depth + 1);
    }

    void WriteValue(const Type& type, const void* value, int depth) {
        if (depth > MAX_DEPTH)
            throw NotSupportedException("The objects are nested too deeply to be serialised.");
        const Type::Shape& shape = type.GetShape();
        switch (shape.kind) {
            case TypeKind::Bool: return m_out.Write(*static_cast<const bool*>(value));
            case TypeKind::Signed:
            case TypeKind::Unsigned:
            // Each integer takes 64 bits whatever the field's width, so a field can be widened and
            // still read older bytes.
            case TypeKind::Enum: return m_out.Write(shape.readInteger(value));
            case TypeKind::Float: return m_out.Write(*static_cast<const float*>(value));
            case TypeKind::Double: return m_out.Write(*static_cast<const double*>(value));
            case TypeKind::Text: return m_out.WriteString(*static_cast<const std::string*>(value));
            case TypeKind::Record: return WriteFields(type, value, depth);
            case TypeKind::List:
            case TypeKind::Map:
            case TypeKind::Optional: return WriteItems(shape, value, depth);
            case TypeKind::Pointer:
            case TypeKind::Boxed: return WriteBoxed(shape.box(value), depth);
            // This applies to an empty handle too, since the kind alone decides.
            case TypeKind::Handle: throw NotSupportedException("A Ref cannot be serialised.");
        }
    }

    void WriteFields(const Type& type, const void* object, int depth) {
        // Writing no fields for it would lose its content without a word.
        if (!type.IsRegistered())
            throw NotSupportedException(Format("The type {0} cannot be serialised.", type.Name()));
        type.ForEachField(const_cast<void*>(object), [&](const FieldInfo& field, void* address) {
            m_out.WriteString(field.name);
            WriteValue(*field.type, address, depth + 1);
        });
        m_out.WriteString("");
    }

    void WriteItems(const Type::Shape& shape, const void* container, int depth) {
        // The count has to equal the number of visits, as the reader takes exactly that many
        // items. For an optional it is 0 or 1.
        m_out.Write7BitEncoded(shape.count(container));
        shape.forEach(container, [&](const void* key, const void* item) {
            // Only maps pass a key. Lists and optionals pass null, and the reader makes the same
            // test.
            if (key)
                WriteValue(*shape.key, key, depth + 1);
            WriteValue(*shape.element, item, depth + 1);
        });
    }

    BinaryWriter m_out;
    std::map<std::pair<const void*, std::type_index>, std::size_t> m_numbers;
};

class Reader {
public:
    explicit Reader(ByteView bytes) : m_in(bytes) {}

    Value Read() {
        if (AsText(m_in.ReadBytes(MAGIC.size())) != MAGIC)
            Fail("it does not begin like one");
        Value root = ReadBoxed(0);
        if (m_in.Remaining() > 0)
            Fail("bytes follow its end");
        return root;
    }

private:
    [[noreturn]] static void Fail(std::string_view reason) {
        throw FormatException(Format("The serialised object cannot be read: {0}.", reason));
    }

    Value ReadBoxed(int depth) {
        const auto tag = static_cast<Tag>(m_in.Read<std::uint8_t>());
        if (tag == Tag::Empty)
            return {};
        if (tag == Tag::KnownObject) {
            const std::size_t number = m_in.Read7BitEncoded();
            // With two objects read so far, only 0 and 1 are valid.
            if (number >= m_objects.size())
                Fail("it refers to an object that it lacks");
            // In a cycle this object may still be in the middle of being read. The caller gets its
            // handle now, and the fields are filled in later.
            return m_objects[number];
        }

        const Type* type = Type::Find(m_in.ReadString());
        // A copy and not a reference into `m_objects`, because reading the content can add objects
        // and move the vector's elements.
        Value value;
        if (type && tag == Tag::Plain && type->GetShape().makeDefault)
            value = type->GetShape().makeDefault();
        else if (type && tag == Tag::NewObject && type->CanCreate())
            value = m_objects.emplace_back(type->Create());
        // Gathers several faults: an unknown name, a type that cannot be made and a byte that is
        // no `Tag`, all of which leave `value` empty. Past this point `type` cannot be null. A new
        // object must also be a shared one, as the writer numbers no others.
        if (value.IsEmpty() || (tag == Tag::NewObject && !value.Peek<detail::SharedBox>()))
            Fail("it names a type that cannot be made");
        ReadValue(*type, value.Target().address, depth + 1);
        return value;
    }

    void ReadValue(const Type& type, void* value, int depth) {
        if (depth > MAX_DEPTH)
            Fail("it is nested too deeply");
        const Type::Shape& shape = type.GetShape();
        switch (shape.kind) {
            case TypeKind::Bool: *static_cast<bool*>(value) = m_in.Read<bool>(); break;
            case TypeKind::Signed:
            case TypeKind::Unsigned:
            case TypeKind::Enum:
                // The field may be narrower than the stored 64 bits: 300 for a `std::uint8_t`
                // fails here and is not cut down to 44.
                if (!shape.writeInteger(value, m_in.Read<std::int64_t>()))
                    Fail("a number does not fit its field");
                break;
            case TypeKind::Float: *static_cast<float*>(value) = m_in.Read<float>(); break;
            case TypeKind::Double: *static_cast<double*>(value) = m_in.Read<double>(); break;
            case TypeKind::Text: *static_cast<std::string*>(value) = m_in.ReadString(); break;
            case TypeKind::Record: return ReadFields(type, value, depth);
            case TypeKind::List:
            case TypeKind::Map:
            case TypeKind::Optional: return ReadItems(shape, value, depth);
            case TypeKind::Pointer:
            case TypeKind::Boxed: return shape.unbox(value, ReadBoxed(depth));
            case TypeKind::Handle: Fail("it holds a Ref");
        }
    }

    void ReadFields(const Type& type, void* object, int depth) {
        // Ends at the first empty name. Fields are found by name, so their order does not matter,
        // and one that is absent keeps its default. A name that the type lacks is a fault.
        for (std::string name; !(name = m_in.ReadString()).empty();) {
            const FieldInfo* field = type.FindField(name);
            if (!field)
                Fail(Format("{0} has no field {1}", type.Name(), name));
            ReadValue(*field->type, type.FieldAddress(object, name), depth + 1);
        }
    }

    void ReadItems(const Type::Shape& shape, void* container, int depth) {
        // A default value or a factory may have put items in already, and these must not mix with
        // the stored ones.
        shape.clear(container);
        for (std::size_t count = m_in.CheckCount(m_in.Read7BitEncoded()); count > 0; --count)
            shape.append(container, [&](void* key, void* item) {
                if (key)
                    ReadValue(*shape.key, key, depth + 1);
                ReadValue(*shape.element, item, depth + 1);
            });
    }

    BinaryReader m_in;
    // Objects in the order of their first appearance, so that an index here equals the number the
    // writer gave.
    std::vector<Value> m_objects;
};

}  // namespace

Bytes ObjectSerializer::Serialize(const Value& root) {
    // A fresh writer for each call, so the numbering starts again at 0 and each result can be read
    // by itself.
    return Writer().Write(root);
}

Value ObjectSerializer::Deserialize(ByteView bytes) {
    return Reader(bytes).Read();
}

}  // namespace velk
