#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "base/function_ref.h"
#include "base/reflection/fwd.h"
#include "base/value.h"

namespace velk {

enum class TypeKind {
    Bool,
    Signed,
    Unsigned,
    Enum,
    Float,
    Double,
    Text,
    /// A class, with the fields that it registered.
    Record,
    List,
    Map,
    /// A list of at most one item.
    Optional,
    /// A `shared_ptr`.
    Pointer,
    /// A `Ref`.
    Handle,
    /// A `Value`.
    Boxed,
};

/// A stored data member: what content sets, instantiation copies and serialisers write.
struct FieldInfo {
    std::string name;
    const Type* type;
    /// From the address of the class that declared the field.
    Delegate<void*(void*)> locate;
};

/// A getter and a setter, reached only by name; never stored or copied.
struct PropertyInfo {
    std::string name;
    const Type* type;
    Delegate<Value(void*)> get;
    /// Empty for a read-only property.
    Delegate<void(void*, const Value&)> set;
};

struct MethodInfo {
    std::string name;
    bool isStatic;
    /// Null when there is no result.
    const Type* result;
    std::vector<const Type*> parameters;
    Delegate<Value(void*, std::span<const Value>)> call;

    /// `object` is ignored by a static method. A wrong number of arguments throws `ArgumentException`, a wrong type
    /// `InvalidCastException`.
    Value Invoke(ObjectView object, std::span<const Value> arguments = {}) const;

    const Type* declaringType;
};

struct Enumerator {
    std::string name;
    std::int64_t value;
};

/// What is known of one C++ type at run time. `TypeOf<T>()` gives the shape of any type; a name, bases, members and
/// a factory are added by `VELK_REGISTER_TYPE` (both in describe.h).
///
/// Types live for the whole run and are compared by address. Registration is over by the time a library has been
/// loaded; after that every operation is safe on any thread. A `void*` here points at an object of exactly this type.
class Type {
public:
    /// What `TypeOf` works out from the C++ type. An operation that the kind lacks is null.
    struct Shape {
        TypeKind kind = TypeKind::Record;
        const std::type_info* id = nullptr;
        bool isAbstract = false;
        /// Holds no pointer or handle at any depth, so that `assign` is a whole copy.
        bool isPlainData = false;
        /// The items of a container, or what a pointer or handle leads to.
        const Type* element = nullptr;
        const Type* key = nullptr;

        // Every type that can be copied, which polymorphic classes are taken not to be.
        Value (*box)(const void*) = nullptr;
        void (*unbox)(void*, const Value&) = nullptr;
        void (*assign)(void* to, const void* from) = nullptr;
        Value (*makeDefault)() = nullptr;

        // Signed, Unsigned and Enum. A uint64 travels as its bits. A write that does not fit gives false.
        std::int64_t (*readInteger)(const void*) = nullptr;
        bool (*writeInteger)(void*, std::int64_t) = nullptr;

        // List, Map and Optional; only a map has keys. `append` adds the default item that `fill` has filled in.
        std::size_t (*count)(const void*) = nullptr;
        void (*forEach)(const void*, FunctionRef<void(const void* key, const void* item)> visit) = nullptr;
        void (*clear)(void*) = nullptr;
        void (*append)(void*, FunctionRef<void(void* key, void* item)> fill) = nullptr;
    };

    /// Only `TypeOf` makes types.
    static Type& Add(const Shape& shape);

    /// Null when no type was registered under the name.
    static const Type* Find(std::string_view name);
    /// Null when the type was neither registered nor used with `TypeOf`.
    static const Type* Find(const std::type_info& id);
    static std::string NameOf(const std::type_info& id);

    /// The registered, dotted name; else one made from the C++ name.
    const std::string& Name() const { return m_name; }
    /// The name without its namespaces.
    std::string_view ShortName() const;
    bool IsRegistered() const { return m_registered; }
    TypeKind Kind() const { return m_shape.kind; }
    const std::type_info& Id() const { return *m_shape.id; }
    const Shape& GetShape() const { return m_shape; }

    /// Whether this is `base` or has it among its registered bases.
    bool IsA(const std::type_info& base) const;
    bool IsA(const Type& base) const { return IsA(base.Id()); }
    /// The `base` part of `object`; null when this is no such thing.
    void* Cast(void* object, const std::type_info& base) const;

    bool CanCreate() const { return static_cast<bool>(m_create); }
    /// A new object: a `Ref` for runtime objects, else a `shared_ptr`. Throws `InvalidOperationException` for a type
    /// that is unregistered, abstract or needs arguments.
    Value Create() const;

    /// Visits the fields of `object` with their addresses, those of its bases first.
    void ForEachField(void* object, FunctionRef<void(const FieldInfo&, void* address)> visit) const;
    /// Looks in the bases too, as do the other `Find`s. Null when there is none.
    const FieldInfo* FindField(std::string_view name) const;
    /// Null when there is no such field.
    void* FieldAddress(void* object, std::string_view name) const;
    const PropertyInfo* FindProperty(std::string_view name) const;
    /// Its own, then those of its bases.
    std::vector<const PropertyInfo*> Properties() const;
    /// A negative `parameterCount` matches any.
    const MethodInfo* FindMethod(std::string_view name, int parameterCount = -1) const;

    /// Reads a property or field. Throws `ArgumentException` when there is none.
    Value GetMember(void* object, std::string_view name) const;
    /// Writes a property or field. Throws `ArgumentException` when there is none that can be written.
    void SetMember(void* object, std::string_view name, const Value& value) const;

    std::span<const Enumerator> Enumerators() const { return m_enumerators; }
    const Enumerator* FindEnumerator(std::string_view name) const;

private:
    template <class T>
    friend class TypeBuilder;

    struct BaseInfo {
        const Type* type;
        void* (*cast)(void*);
    };

    explicit Type(const Shape& shape);
    void Register(std::string name);

    /// Asks this type and then its bases, depth first, until `match` accepts one. `object` may be null.
    bool Search(void* object, FunctionRef<bool(const Type&, void* part)> match) const;

    Shape m_shape;
    std::string m_name;
    bool m_registered = false;
    Delegate<Value()> m_create;
    std::vector<BaseInfo> m_bases;
    std::vector<FieldInfo> m_fields;
    std::vector<PropertyInfo> m_properties;
    std::vector<MethodInfo> m_methods;
    std::vector<Enumerator> m_enumerators;
};

}  // namespace velk
