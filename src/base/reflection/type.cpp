#include "base/reflection/type.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <typeindex>
#include <unordered_map>

#include "base/immortal.h"
#include "base/text/format.h"

namespace velk {
namespace {

struct Registry {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<Type>> byId;
    std::map<std::string, const Type*, std::less<>> byName;
};

Registry& TheRegistry() {
    static Immortal<Registry> registry;
    return *registry;
}

template <class Member>
const Member* Named(const std::vector<Member>& members, std::string_view name) {
    const auto found = std::ranges::find(members, name, &Member::name);
    return found == members.end() ? nullptr : &*found;
}

}  // namespace

Value MethodInfo::Invoke(ObjectView object, std::span<const Value> arguments) const {
    if (arguments.size() != parameters.size())
        throw ArgumentException(Format("{0} takes {1} arguments, not {2}.", name, parameters.size(), arguments.size()));
    if (isStatic)
        return call.CallInPlace(nullptr, arguments);

    void* self = object.CastTo(declaringType->Id());
    if (!self)
        throw ArgumentException(Format("{0} needs an object of type {1}.", name, declaringType->Name()));
    return call.CallInPlace(self, arguments);
}

Type::Type(const Shape& shape) : m_shape(shape), m_name(DottedName(*shape.id)) {}

Type& Type::Add(const Shape& shape) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    std::unique_ptr<Type>& type = registry.byId[*shape.id];
    if (!type)
        type.reset(new Type(shape));
    return *type;
}

void Type::Register(std::string name) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    m_name = std::move(name);
    m_registered = true;
    registry.byName[m_name] = this;
}

const Type* Type::Find(std::string_view name) {
    Registry& registry = TheRegistry();
    const std::shared_lock lock(registry.mutex);
    const auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second;
}

const Type* Type::Find(const std::type_info& id) {
    Registry& registry = TheRegistry();
    const std::shared_lock lock(registry.mutex);
    const auto found = registry.byId.find(id);
    return found == registry.byId.end() ? nullptr : found->second.get();
}

std::string Type::NameOf(const std::type_info& id) {
    const Type* type = Find(id);
    return type ? type->Name() : DottedName(id);
}

std::string_view Type::ShortName() const {
    return std::string_view(m_name).substr(m_name.rfind('.', m_name.find('<')) + 1);
}

bool Type::Search(void* object, FunctionRef<bool(const Type&, void*)> match) const {
    return match(*this, object) || std::ranges::any_of(m_bases, [&](const BaseInfo& base) {
               return base.type->Search(object ? base.cast(object) : nullptr, match);
           });
}

bool Type::IsA(const std::type_info& base) const {
    return Search(nullptr, [&](const Type& type, void*) { return type.Id() == base; });
}

void* Type::Cast(void* object, const std::type_info& base) const {
    void* found = nullptr;
    Search(object, [&](const Type& type, void* part) { return type.Id() == base && (found = part); });
    return found;
}

Value Type::Create() const {
    if (!m_create)
        throw InvalidOperationException(Format("An object of type {0} cannot be created.", m_name));
    return m_create.CallInPlace();
}

void Type::ForEachField(void* object, FunctionRef<void(const FieldInfo&, void*)> visit) const {
    for (const BaseInfo& base : m_bases)
        base.type->ForEachField(base.cast(object), visit);
    for (const FieldInfo& field : m_fields)
        visit(field, field.locate.CallInPlace(object));
}

const FieldInfo* Type::FindField(std::string_view name) const {
    const FieldInfo* found = nullptr;
    Search(nullptr, [&](const Type& type, void*) { return (found = Named(type.m_fields, name)) != nullptr; });
    return found;
}

void* Type::FieldAddress(void* object, std::string_view name) const {
    void* address = nullptr;
    Search(object, [&](const Type& type, void* part) {
        const FieldInfo* field = Named(type.m_fields, name);
        return field && (address = field->locate.CallInPlace(part));
    });
    return address;
}

const PropertyInfo* Type::FindProperty(std::string_view name) const {
    const PropertyInfo* found = nullptr;
    Search(nullptr, [&](const Type& type, void*) { return (found = Named(type.m_properties, name)) != nullptr; });
    return found;
}

std::vector<const PropertyInfo*> Type::Properties() const {
    std::vector<const PropertyInfo*> properties;
    Search(nullptr, [&](const Type& type, void*) {
        for (const PropertyInfo& property : type.m_properties)
            properties.push_back(&property);
        return false;
    });
    return properties;
}

const MethodInfo* Type::FindMethod(std::string_view name, int parameterCount) const {
    const MethodInfo* found = nullptr;
    Search(nullptr, [&](const Type& type, void*) {
        const auto method = std::ranges::find_if(type.m_methods, [&](const MethodInfo& candidate) {
            return candidate.name == name && (parameterCount < 0 || std::ssize(candidate.parameters) == parameterCount);
        });
        return method != type.m_methods.end() && (found = &*method);
    });
    return found;
}

Value Type::GetMember(void* object, std::string_view name) const {
    Value value;
    const bool found = Search(&Require(static_cast<char*>(object), "The object"), [&](const Type& type, void* part) {
        if (const PropertyInfo* property = Named(type.m_properties, name))
            value = property->get.CallInPlace(part);
        else if (const FieldInfo* field = Named(type.m_fields, name))
            value = field->type->m_shape.box(field->locate.CallInPlace(part));
        else
            return false;
        return true;
    });
    if (!found)
        throw ArgumentException(Format("{0} has no member {1}.", m_name, name));
    return value;
}

void Type::SetMember(void* object, std::string_view name, const Value& value) const {
    const bool found = Search(&Require(static_cast<char*>(object), "The object"), [&](const Type& type, void* part) {
        if (const PropertyInfo* property = Named(type.m_properties, name); property && property->set)
            property->set.CallInPlace(part, value);
        else if (const FieldInfo* field = Named(type.m_fields, name))
            field->type->m_shape.unbox(field->locate.CallInPlace(part), value);
        else
            return false;
        return true;
    });
    if (!found)
        throw ArgumentException(Format("{0} has no writable member {1}.", m_name, name));
}

const Enumerator* Type::FindEnumerator(std::string_view name) const {
    return Named(m_enumerators, name);
}

std::string EnumName(const std::type_info& type, std::int64_t value) {
    if (const Type* described = Type::Find(type))
        for (const Enumerator& enumerator : described->Enumerators())
            if (enumerator.value == value)
                return enumerator.name;
    return std::to_string(value);
}

}  // namespace velk
