#pragma once

#include <memory>
#include <string>

#include "base/bytes.h"
#include "base/containers/ordered_map.h"
#include "base/reflection/fwd.h"

namespace velk {

/// Loaded game logic: the types that it has made known by name. Its code stays until the program ends.
class Package {
public:
    /// Checks the container's signature, and only then loads those very bytes, from memory, and runs their entry.
    /// Throws when any of that fails. Safe on any thread.
    static std::shared_ptr<const Package> Load(ByteView container, std::string_view publicKey);

    /// Records the metadata that comes with one of the client's own libraries. Native code needs none, so it is only
    /// kept. Main thread only.
    static void RegisterMetadata(std::string_view library, Bytes metadata);
    static const OrderedMap<std::string, Bytes>& Metadata();

    /// Makes `T` known by its dotted name. Add its static methods to what this returns.
    template <class T>
    TypeBuilder<T> Add(const std::string& name) {
        TypeBuilder<T> builder(name);
        Export(name);
        return builder;
    }

    /// Null for a name that this package did not add.
    const Type* FindType(std::string_view name) const { return m_types.GetOrDefault(name); }

private:
    void Export(const std::string& name);

    OrderedMap<std::string, const Type*> m_types;
};

}  // namespace velk
