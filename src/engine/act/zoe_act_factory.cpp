#include <array>
#include <memory>

#include "base/errors.h"
#include "base/text/format.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {
namespace {

using Create = std::shared_ptr<ZoEActComponent> (*)();

template <class Component>
std::shared_ptr<ZoEActComponent> Make() {
    return std::make_shared<Component>();
}

/// The class of each record type, by number. `ActorShake` has none: the factory refuses it.
constexpr std::array<Create, 34> CLASSES = [] {
    std::array<Create, 34> classes{};
    return classes;
}();

[[noreturn]] void Refuse(ActType type) {
    throw ArgumentOutOfRangeException(Format("No act component has the type {0}.", static_cast<std::int32_t>(type)),
                                      "type");
}

}  // namespace

std::shared_ptr<ZoEActComponent> ZoEActComponent::GetZoeAct(ActType type) {
    const auto number = static_cast<std::int32_t>(type);
    if (number < 1 || number >= static_cast<std::int32_t>(CLASSES.size()) || type == ActType::ActorShake)
        Refuse(type);
    const Create create = CLASSES[static_cast<std::size_t>(number)];
    if (!create)
        throw NotSupportedException(Format("The act component of type {0} is not built yet.", ActTypeName(type)));
    return create();
}

}  // namespace velk::ZoEngine::Implement
