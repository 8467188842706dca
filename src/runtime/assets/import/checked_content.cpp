/*
 * Keeps one table from a reflected type to its check, which `Register` fills and `Find` reads.
 */
#include "runtime/assets/import/checked_content.h"

#include <unordered_map>

#include "base/reflection/type.h"

namespace velk {
namespace {

// Built on first call, so `Register` can run during the static initialisation of other files.
std::unordered_map<const Type*, CheckedContent::Check>& Checks() {
    static std::unordered_map<const Type*, CheckedContent::Check> checks;
    return checks;
}

}  // namespace

bool CheckedContent::Register(const Type& type, Check check) {
    Checks()[&type] = check;
    return true;
}

CheckedContent::Check CheckedContent::Find(const Type& type) {
    const auto found = Checks().find(&type);
    return found == Checks().end() ? nullptr : found->second;
}

}  // namespace velk
